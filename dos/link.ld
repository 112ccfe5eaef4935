/* Small-model MZ executable: a 32-byte header without relocations, the code
   in its own segment (offsets from 0), then the data segment (offsets from 0,
   SS = DS = ES = the data segment). The header is written here from the
   section sizes, so the linked image is the finished .EXE. */

OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = 0x2000;

SECTIONS
{
    .header 0 : AT(0) {
        SHORT(0x5A4D)                             /* "MZ" */
        SHORT(__file_size % 512)                  /* bytes in the last page */
        SHORT((__file_size + 511) / 512)          /* pages */
        SHORT(0)                                  /* relocations */
        SHORT(2)                                  /* header paragraphs */
        SHORT(__min_alloc)                        /* paragraphs needed beyond the image */
        SHORT(__min_alloc)                        /* and no more: DOS keeps the rest free */
        SHORT(__code_paragraphs)                  /* SS, relative to the load segment */
        SHORT(__stack_top)                        /* SP */
        SHORT(0)                                  /* checksum */
        SHORT(_start)                             /* IP */
        SHORT(0)                                  /* CS */
        SHORT(0x1C)                               /* relocation table offset */
        SHORT(0)                                  /* overlay */
        LONG(0)
    }

    .text 0 : AT(0x20) {
        *(.text.start)
        *(.text .text.*)
    }
    __code_size = SIZEOF(.text);
    __code_paragraphs = (__code_size + 15) / 16;
    ASSERT(__code_size <= 0xFFF0, "code passes its 64 KiB segment")

    .data 0 : AT(0x20 + __code_paragraphs * 16) {
        /* No object at offset 0: a null pointer points at no object. */
        __data_start = .;
        LONG(0) LONG(0) LONG(0) LONG(0)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        /* Only what is written can hold a pointer to the heap. */
        __writable_start = .;
        *(.data .data.*)
        . = ALIGN(4);
    }
    __file_size = LOADADDR(.data) + SIZEOF(.data);

    .bss ADDR(.data) + SIZEOF(.data) (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(16);
        __bss_end = .;
    }
    __heap_start = __bss_end;
    __stack_top = 0xFFFC;
    __heap_end = __stack_top - STACK_SIZE;
    ASSERT(__heap_start + 0x1000 <= __heap_end, "data passes its 64 KiB segment")
    /* The whole data segment, less what the file brings. */
    __min_alloc = (0x10000 - SIZEOF(.data) + 15) / 16;

    /DISCARD/ : {
        *(.eh_frame*) *(.note*) *(.comment) *(.gnu*)
    }
}
