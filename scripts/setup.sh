#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian machine.
set -euo pipefail
packages=(cmake g++ g++-multilib make libgtest-dev libgmock-dev libncurses-dev libcli11-dev
          tmux ncurses-term clang-format dosbox mtools libpng-dev zlib1g-dev console-data
          libvterm-dev pkg-config clang-14 libclang-rt-14-dev xvfb xdotool man-db
          dpkg-dev file libsdl2-2.0-0 libbenchmark-dev dialog whiptail lintian)
# The browser page (web/): its bundle, and its test in headless Chromium
# with the page served as README says.
packages+=(chromium zip python3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node.js and npm run DOSBox-X for its tests (the build installs the pinned
# emulators package with npm ci) and build and test the browser page (web/).
# Debian's packages come only where a command is missing: a Node of another
# source stays, and its nodejs package may carry npm itself and refuse
# Debian's.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
if ! command -v npm >/dev/null 2>&1; then
    if command -v node >/dev/null 2>&1 &&
        dpkg-query -W -f='${Conflicts}' nodejs 2>/dev/null | grep -qw npm; then
        echo "setup: npm is missing beside a Node.js whose package refuses Debian's npm;" \
             "install the npm of that Node.js" >&2
        exit 1
    fi
    missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
    echo "setup: the DOSBox-X and browser tests need Node.js 18 or later; this is $(node --version)" >&2
    exit 1
fi
