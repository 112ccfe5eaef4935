// The loader of an in-place start. It is copied to the top of the program's
// memory block (beyond where the next program loads) with its fields filled
// in, and entered by a far jump to its first byte: it loads the next program
// over the running one with DOS function 4B03h, sets the registers that DOS
// gives a program it starts, and jumps to it. The PSP, the environment and
// the memory block stay the running program's, so nothing nests.
//
// Fields (16-bit words from the start): 2 load segment, 4 relocation factor
// (together the 4B03h parameter block), 6 PSP, 8 IP, 10 CS, 12 SS, 14 SP,
// 16 1 for a .COM program (a 0 word goes on its stack), 18 the program's
// path (ASCIIZ, 80 bytes). The loader and its stack take 512 bytes.

    .code16
    .section .rodata.dos_in_place_loader, "a"
    .globl dos_in_place_loader, dos_in_place_loader_end
dos_in_place_loader:
    jmp 1f
    .word 0, 0, 0, 0, 0, 0, 0, 0
    .space 80
message:
    .ascii "Cannot load the program\r\n$"
1:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    cli
    movw %ax, %ss
    movw $0x200, %sp
    sti
    movw $2, %bx
    movw $18, %dx
    movw $0x4B03, %ax
    int $0x21
    jc 2f
    movw %cs:6, %ax
    cli
    movw %cs:12, %ss
    movw %cs:14, %sp
    sti
    cmpw $0, %cs:16
    je 3f
    pushw $0
3:  movw %ax, %ds
    movw %ax, %es
    ljmpw *%cs:8
2:  movw $(message - dos_in_place_loader), %dx
    movb $9, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21
dos_in_place_loader_end:

    .section .note.GNU-stack, "", @progbits
