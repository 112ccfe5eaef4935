#!/usr/bin/env bash
# Builds the browser page into BUILD/web (default: build/web), a folder to
# serve as it is: the page, the player (js-dos, with the files of emulators
# as its path prefix, both as web/package-lock.json pins them), the bundle
# with the PC's settings and drives (A: the distribution disk of the DOS
# build, C: empty, D: the program to try), and the licences.
# Usage: scripts/build-web.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$build/web
npm_dir=$build/web-npm
stage=$build/web-bundle

# The DOS build (the host build makes it too; this builds what changed).
cmake -S "$root/dos" -B "$build/dos" >/dev/null
cmake --build "$build/dos" -j"$(nproc)" >/dev/null

# The packages, with npm's cache beside them rather than in the home folder.
mkdir -p "$npm_dir"
cp "$root/web/package.json" "$root/web/package-lock.json" "$npm_dir/"
(cd "$npm_dir" && npm ci --cache "$npm_dir/cache" --no-audit --no-fund --no-update-notifier \
    --loglevel=error >/dev/null)
modules=$npm_dir/node_modules

rm -rf "$stage" "$out"
mkdir -p "$stage/.jsdos" "$stage/A" "$stage/C" "$stage/D" "$out/js-dos" "$out/emulators"
cp "$root/web/dosbox.conf" "$stage/.jsdos/dosbox.conf"
cp "$build/dos/dist-dos/"*.EXE "$stage/A/"
cp -r "$root/web/disk-d/." "$stage/D/"
# Named after what it holds; the empty C keeps its folder entry.
hash=$(cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-12)
bundle=zorvant-$hash.jsdos
(cd "$stage" && TZ=UTC zip -q -X -r "$out/$bundle" .jsdos A C D)

cp "$root/web/index.html" "$root/web/zorvant.css" "$out/"
sed "s/@BUNDLE@/$bundle/" "$root/web/zorvant.js" >"$out/zorvant.js"
cp "$modules/js-dos/dist/js-dos.js" "$modules/js-dos/dist/js-dos.css" "$out/js-dos/"
# The back ends of web/zorvant.js (DOSBox, and DOSBox-X's JSPI build for its
# other choice), without their debugging symbols, and the player's own file
# explorer.
for file in emulators.js wlibzip.js wlibzip.wasm wdosbox.js wdosbox.wasm wdosbox-x-jspi.js \
    wdosbox-x-jspi.wasm; do
    cp "$modules/emulators/dist/$file" "$out/emulators/"
done
for file in file-explorer.js file-explorer.css fileexplorer_actions.woff fileexplorer_sprites.png; do
    cp "$modules/js-dos/dist/emulators/$file" "$out/emulators/"
done
cp "$modules/emulators/LICENSE" "$out/js-dos/COPYING.txt"
cp "$root/LICENSE" "$out/LICENSE.txt"
cp "$root/README.md" "$out/README.txt"
echo "the page is in $out"
