// Software interrupts and far memory for the compiled code, which runs with
// DS = ES = SS = the data segment and may not find them changed.
//
//   void dos_interrupt(std::uint32_t number, zv::Registers* registers);
//   std::uint8_t dos_peek(std::uint32_t segment, std::uint32_t offset);
//   void dos_poke(std::uint32_t segment, std::uint32_t offset, std::uint32_t value);
//   [[noreturn]] void dos_far_jump(std::uint32_t segment, std::uint32_t offset);
//
// Registers: ax bx cx dx bp si di flags ds es, 16 bits each, from offset 0.

    .code16
    .text

    .globl dos_interrupt
dos_interrupt:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    movw %sp, %bp
    movw 28(%bp), %si               // registers
    movw 24(%bp), %ax               // number: its stub is 3 bytes long
    movw %ax, %bx
    shlw $1, %ax
    addw %bx, %ax
    addw $interrupt_stubs, %ax
    pushw %si                       // the registers, for after the call
    pushw $returned                 // where the stub returns
    pushw %ax                       // the stub, entered by the retw below
    pushw 16(%si)
    movw 18(%si), %es
    movw 0(%si), %ax
    movw 2(%si), %bx
    movw 4(%si), %cx
    movw 6(%si), %dx
    movw 8(%si), %bp
    movw 12(%si), %di
    movw 10(%si), %si
    popw %ds
    retw
returned:
    // DS is whatever the call left; SS:SP are ours.
    pushfw
    pushw %ds
    pushw %si
    movw %cs:dos_code_data_segment, %si
    movw %si, %ds
    movw %sp, %si
    movw 6(%si), %si                // the registers
    movw %ax, 0(%si)
    movw %bx, 2(%si)
    movw %cx, 4(%si)
    movw %dx, 6(%si)
    movw %bp, 8(%si)
    movw %di, 12(%si)
    movw %es, 18(%si)
    popw 10(%si)
    popw 16(%si)
    popw 14(%si)
    addw $2, %sp
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    cld
    movzwl %sp, %esp
    retl

interrupt_stubs:
    .irp high, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
    .irp low, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
    .byte 0xCD, \high * 16 + \low, 0xC3      // int n; retw (never the one-byte int3)
    .endr
    .endr

    .globl dos_peek
dos_peek:
    pushw %es
    movw 6(%esp), %es
    movzwl 10(%esp), %ecx
    movzbl %es:(%ecx), %eax
    popw %es
    retl

    .globl dos_poke
dos_poke:
    pushw %es
    movw 6(%esp), %es
    movzwl 10(%esp), %ecx
    movb 14(%esp), %al
    movb %al, %es:(%ecx)
    popw %es
    retl

    .globl dos_far_jump
dos_far_jump:
    pushw 4(%esp)
    pushw 10(%esp)
    lretw

    .section .note.GNU-stack, "", @progbits
