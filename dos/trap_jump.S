// The non-local jump of the failure trap: dos_trap_save keeps the registers
// that the caller relies on and gives 0; dos_trap_jump goes back there, where
// dos_trap_save then gives 1. A saved place holds six 32-bit words.
//
//   int dos_trap_save(std::uint32_t place[6]);
//   [[noreturn]] void dos_trap_jump(std::uint32_t place[6]);

    .code16
    .text

    .globl dos_trap_save
dos_trap_save:
    movl 4(%esp), %eax
    movl %ebx, 0(%eax)
    movl %esi, 4(%eax)
    movl %edi, 8(%eax)
    movl %ebp, 12(%eax)
    leal 4(%esp), %ecx
    movl %ecx, 16(%eax)
    movl (%esp), %ecx
    movl %ecx, 20(%eax)
    xorl %eax, %eax
    retl

    .globl dos_trap_jump
dos_trap_jump:
    movl 4(%esp), %edx
    movl 0(%edx), %ebx
    movl 4(%edx), %esi
    movl 8(%edx), %edi
    movl 12(%edx), %ebp
    movl 16(%edx), %esp
    movl 20(%edx), %ecx
    movl $1, %eax
    jmpl *%ecx

    .section .note.GNU-stack, "", @progbits
