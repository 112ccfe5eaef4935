#!/usr/bin/env bash
# Makes the README's pictures anew with zorpc, headless, from an empty C:
# (the first installation from A:, the settings screen, the menu with the
# mouse on, the screen saver), and the browser page's with its test, from
# the build folder of ZORPC. Usage: scripts/screenshots.sh [ZORPC [FOLDER]]
# (defaults: build/zorpc, docs/screenshots).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zorpc="$(realpath "${1:-$root/build/zorpc}")"
out="$(realpath -m "${2:-$root/docs/screenshots}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/c"
cat >"$work/script.txt" <<SCRIPT
type A:
key Enter
type ZORVANT
key Enter
wait 2
key Enter
wait 30
type ZORVANT CFG
key Enter
wait 2
screenshot $out/settings.png
key M
wait 1
key D
wait 3
screenshot $out/menu.png
wait 90
screenshot $out/saver.png
SCRIPT
"$zorpc" --headless --drive "C=$work/c" --clock "12-21-2026 09:00:00" --script "$work/script.txt"
build="$(dirname "$zorpc")"
"$root/scripts/build-web.sh" "$build" >/dev/null
node "$root/tests/web/browser_test.mjs" --build "$build" --screenshot "$out/web.png"
echo "pictures written to $out"
