#!/usr/bin/env bash
# Makes the Debian package from a build folder (default: build), checks what
# it holds and declares, runs lintian on it (any tag but the accepted ones
# below fails), installs it with apt and runs a headless installation from
# A: with the installed /usr/bin/zorpc, which must end on the main menu.
# Installs into the system: CI's, or a machine of your own.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
rm -f "$dir"/zorpc_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
fail() { echo "package: $*" >&2; exit 1; }
debs=("$dir"/zorpc_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] || fail "cpack made no zorpc_VERSION_ARCH.deb in $dir"
deb=$(realpath "${debs[0]}")

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/zorpc ./usr/share/zorpc/dist/ZORVANT.EXE ./usr/share/zorpc/dist/ZOR.EXE \
            ./usr/share/zorpc/dist/ZORSAV.EXE ./usr/share/man/man1/zorpc.1.gz \
            ./usr/share/doc/zorpc/copyright ./usr/share/doc/zorpc/changelog.gz; do
    grep -q " $file\$" <<<"$contents" || fail "$deb lacks $file"
done
# Every shared library the packaged program needs must come from a package
# it depends on (the libraries linked in statically need none).
depends=$(dpkg-deb -f "$deb" Depends)
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
while read -r soname path; do
    # dpkg may know the file under /usr (merged /usr) or by its real name.
    owner=$({ dpkg -S "$path" "/usr$path" "$(realpath "$path")" 2>/dev/null || true; } |
            awk -F: 'NR == 1 {print $1}')
    [ -n "$owner" ] || fail "no package holds $path ($soname), which zorpc needs"
    grep -q "$owner" <<<"$depends" || fail "$deb does not depend on $owner ($soname): $depends"
done < <(ldd "$unpacked/usr/bin/zorpc" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')
rm -rf "$unpacked"

# lintian's errors, warnings and notes, each tag of them failing unless it
# is one of these, for the reason given.
accepted=(
    # zorpc links ncurses, libpng and zlib statically (ZV_STATIC_LIBS), so
    # that the dynamic loader need not map and relocate them at every start:
    # half the CPU of a start (docs/benchmarks.md, "Start-up"). A security
    # fix in one of them needs a new build of zorpc.
    embedded-library
)
hints=$(lintian --fail-on none --display-info --tag-display-limit 0 "$deb" 2>/dev/null |
        grep -E '^[EWI]: ' || true)
unexpected=$(awk '{print $3}' <<<"$hints" | grep -vxF -f <(printf '%s\n' "${accepted[@]}") || true)
[ -z "$unexpected" ] || fail "lintian: $(grep -wF -f <(printf '%s\n' $unexpected) <<<"$hints")"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 "$deb" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
printf 'type A:\nkey Enter\ntype ZORVANT\nkey Enter\nwait 1\nkey Space\nwait 3\n' >"$work/install.zs"
/usr/bin/zorpc --headless --drive C="$work/c" --script "$work/install.zs" --screen-out "$work/screen.txt"
expected=$(printf '%-80s' ' GAMES     GO        ZORVANT')
[ "$(sed -n 3p "$work/screen.txt")" = "$expected" ] ||
    fail "the installed zorpc did not end on the main menu:$(printf '\n')$(cat "$work/screen.txt")"
[ -f "$work/c/ZORVANT/ZOR.CFG" ] || fail "the installation left no C:\\ZORVANT\\ZOR.CFG"
echo "package: $(basename "$deb") installed; its zorpc installs Zorvant from A: and shows the menu"
