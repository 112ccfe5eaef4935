// The critical-error handler (int 24h): every disk error fails the call that
// met it, which then reports it by carry, instead of DOS asking "Abort,
// Retry, Fail?" over the program's screen.

    .code16
    .text
    .globl dos_critical_error
dos_critical_error:
    movb $3, %al
    iret

    .section .note.GNU-stack, "", @progbits
