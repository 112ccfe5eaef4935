#!/usr/bin/env bash
# Refuses an include that runs against the folders' dependencies: each folder
# may include its own headers and those of the folders it uses, nothing else.
# Tests, benchmarks, fuzzing harnesses and tools may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include besides itself (folders of the top, or pc/X).
declare -A uses=(
    [platform]=""
    [common]="platform"
    [zorvant]="common platform"
    [zor]="common platform"
    [zorsav]="common platform"
    [pc/text]="platform"
    [pc/devices]="platform"
    [pc/drives]="pc/text platform"
    [pc/runtime]="pc/drives pc/devices pc/text platform"
    [pc/machine]="pc/runtime pc/drives pc/devices pc/text platform"
    [pc/shell]="pc/machine pc/runtime pc/drives pc/devices pc/text platform"
    [pc/host]="pc/machine pc/runtime pc/drives pc/devices pc/text platform"
    [pc/terminal]="pc/machine pc/runtime pc/drives pc/devices pc/text platform"
    [pc/script]="pc/machine pc/runtime pc/drives pc/devices pc/text platform"
    [pc/picture]="pc/machine pc/runtime pc/drives pc/devices pc/text platform"
    [pc]="pc/shell pc/host pc/terminal pc/script pc/picture pc/machine pc/runtime pc/drives pc/devices pc/text platform"
    [app]="pc pc/shell pc/host pc/terminal pc/script pc/picture pc/machine pc/runtime pc/drives pc/devices pc/text platform common zorvant zor zorsav app"
    [dos]="platform common zorvant zor zorsav dos"
)

# The folder a file belongs to: pc/host/dosbox/x.cpp belongs to pc/host.
owner() {
    local file=$1
    case $file in
        pc/*/*) local rest=${file#pc/}; echo "pc/${rest%%/*}" ;;
        pc/*) echo pc ;;
        *) echo "${file%%/*}" ;;
    esac
}

status=0
while IFS= read -r file; do
    from=$(owner "$file")
    [ -n "${uses[$from]+set}" ] || continue
    allowed=" $from ${uses[$from]} "
    while IFS= read -r included; do
        target=$(owner "$included")
        if [[ $allowed != *" $target "* ]]; then
            echo "$file: includes $included ($from may not use $target)"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.cpp' '*.h' '*.S')

[ $status -eq 0 ] && echo "layers: every include follows the folders' dependencies"
exit $status
