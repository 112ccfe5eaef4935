// Start-up of a small-model DOS program: DS and ES become the data segment
// (SS, set by the header), the memory block shrinks to the PSP, the code and
// the 64 KiB data segment (so that child programs have room), .bss is
// cleared, the constructors run, then main. The compiler's code is 32-bit
// code with size prefixes: it returns with retl, so main is called with
// calll, and the high halves of ESP and EBP must be 0.

    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    cli
    movw %ss, %bx
    movw %bx, %ds
    movw $__stack_top, %sp
    sti
    movw %es, %ax                   // DOS starts an EXE with ES = PSP
    movw %ax, dos_psp_segment
    movw %bx, %cs:dos_code_data_segment

    // Shrink the block to PSP + code + the data segment.
    subw %ax, %bx
    addw $0x1000, %bx
    movb $0x4A, %ah
    int $0x21

    movw %ds, %ax
    movw %ax, %es
    cld
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb

    movzwl %sp, %esp
    xorl %ebp, %ebp

    movl $__init_array_start, %esi
1:  cmpl $__init_array_end, %esi
    jae 2f
    calll *(%esi)
    addl $4, %esi
    jmp 1b

2:  calll main
    movb $0x4C, %ah
    int $0x21

    // The data segment, where code that runs with DS unknown (after a DOS
    // call that keeps no registers) finds it again.
    .globl dos_code_data_segment
dos_code_data_segment:
    .word 0

    .section .data
    .globl dos_psp_segment
dos_psp_segment:
    .word 0

    .section .note.GNU-stack, "", @progbits
