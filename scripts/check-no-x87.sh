#!/usr/bin/env bash
# Fails when a DOS program holds an x87 instruction: the programs must run on
# a 386SX or 486SX without a math coprocessor, where one hangs the PC.
# Disassembles the code sections of each ELF that the DOS build links before
# objcopy (as 16-bit code) and lists every x87 mnemonic with its address.
#
#   scripts/check-no-x87.sh [ELF...]   (default: the three programs of the DOS build in build/dos)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
    set -- build/dos/exe/ZORVANT.EXE.elf build/dos/exe/ZOR.EXE.elf build/dos/exe/ZORSAV.EXE.elf
fi

status=0
for file in "$@"; do
    if [ ! -f "$file" ]; then
        echo "check-no-x87: $file is missing (build the DOS programs first)" >&2
        status=1
        continue
    fi
    # Each instruction line is "address:<tab>bytes<tab>mnemonic operands";
    # prefixes (data32, addr32, lock, segments, ...) come before the mnemonic.
    # Every x87 mnemonic starts with f (the escape opcodes D8h-DFh, fwait);
    # the integer 386 has none that does.
    listing=$(objdump -d -m i8086 "$file" | awk -F'\t' '
        NF >= 3 && $1 ~ /^ *[0-9a-f]+:$/ {
            count++
            n = split($3, words, " ")
            for (i = 1; i <= n; i++) {
                if (words[i] !~ /^(data16|data32|addr16|addr32|lock|rep|repz|repnz|repe|repne|cs|ds|es|ss|fs|gs)$/) break
            }
            if (words[i] ~ /^f/ || words[i] == "wait") print "  " $1 " " $3
        }
        END { if (count == 0) print "  no instructions disassembled" }')
    if [ -n "$listing" ]; then
        echo "check-no-x87: $file holds x87 instructions:" >&2
        echo "$listing" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "check-no-x87: no x87 instruction in $*"
exit $status
