#!/usr/bin/env bash
# The program folders must build for the 16-bit DOS target: compile each of
# their sources with the DOS build's flags (objects only), and refuse the
# headers and keywords that have no place there even where they compile.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(platform common zorvant zor zorsav)
flags=(-m16 -march=i386 -std=c++20 -Os -fno-exceptions -fno-rtti -fno-pic -fno-pie
       -fno-stack-protector -fcf-protection=none -fno-asynchronous-unwind-tables
       -fno-threadsafe-statics -ffunction-sections -fdata-sections -Wall -Wextra -Werror -I.)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0

forbidden_headers='#[[:space:]]*include[[:space:]]*<(iostream|fstream|filesystem|thread|chrono|random|sstream|cstdio|stdio\.h|unistd\.h|windows\.h)>'
forbidden_words='\b(try|catch|throw|dynamic_cast|typeid)\b'
while IFS= read -r -d '' file; do
    if grep -nE "$forbidden_headers" "$file"; then
        echo "check-portable: $file includes a host-only header" >&2
        status=1
    fi
    # Comments and string literals may say the words; code may not.
    if sed -E -e 's/"([^"\\]|\\.)*"//g' -e 's://.*$::' "$file" | grep -nE "$forbidden_words"; then
        echo "check-portable: $file uses exceptions or RTTI" >&2
        status=1
    fi
done < <(find "${folders[@]}" -name '*.h' -print0 -o -name '*.cpp' -print0)

count=0
while IFS= read -r -d '' file; do
    obj="$out/$(echo "$file" | tr / _).o"
    if ! g++ "${flags[@]}" -c "$file" -o "$obj"; then
        echo "check-portable: $file does not build for the DOS target" >&2
        status=1
    fi
    count=$((count + 1))
done < <(find "${folders[@]}" -name '*.cpp' -print0)

if [ "$status" -eq 0 ]; then
    echo "check-portable: $count sources build for the DOS target"
fi
exit "$status"
