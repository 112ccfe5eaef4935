#!/usr/bin/env bash
# scripts/check-no-x87.sh fails on a tiny object holding x87 instructions
# (each one listed, also behind a size prefix), passes on one with none, and
# fails on a missing file.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/x87.s" <<'ASM'
    .code16gcc
    .text
    movl $1, %eax
    fldl (%esi)
    fstps 4(%esi)
    fildl (%esi)
    fistpl (%esi)
    faddp
    fmull (%esi)
    fdivrs (%esi)
    fcompp
    fucomp %st(1)
    fnstsw %ax
    fldcw (%esi)
    fwait
    addl %eax, %ebx
ASM
cat > "$work/integer.s" <<'ASM'
    .code16gcc
    .text
    movl $1, %eax
    imull %ebx
    divl %ecx
    shldl $3, %eax, %edx
    rep stosb
    retl
ASM
as --32 -o "$work/x87.o" "$work/x87.s"
as --32 -o "$work/integer.o" "$work/integer.s"

if "$root/scripts/check-no-x87.sh" "$work/x87.o" 2> "$work/report"; then
    echo "FAIL: x87 instructions passed the check"; exit 1
fi
for mnemonic in fldl fstps fildl fistpl faddp fmull fdivrs fcompp fucomp fnstsw fldcw fwait; do
    grep -q "$mnemonic" "$work/report" || { echo "FAIL: $mnemonic not reported"; cat "$work/report"; exit 1; }
done
if grep -Eq "movl|addl" "$work/report"; then
    echo "FAIL: an integer instruction reported"; cat "$work/report"; exit 1
fi
[ "$(grep -c '^  ' "$work/report")" -eq 12 ] || { echo "FAIL: not 12 lines"; cat "$work/report"; exit 1; }

"$root/scripts/check-no-x87.sh" "$work/integer.o" > /dev/null || { echo "FAIL: integer code refused"; exit 1; }
if "$root/scripts/check-no-x87.sh" "$work/missing.o" 2> /dev/null; then
    echo "FAIL: a missing file passed"; exit 1
fi
echo "check-no-x87 refuses x87 code and passes integer code"
