// Command lines through COMSPEC /C (int 21h 4B00h), the in-place start and
// the end of the program.

#include "dos/dos_platform.h"
#include "dos/real_mode.h"
#include "platform/exe_extension.h"

namespace zv::dos {

namespace {
constexpr std::uint16_t psp_tail = 0x80;
constexpr std::uint16_t loader_paragraphs = 0x20;

// The start of an .EXE header (or of a .COM image).
struct ExeHeader {
    std::uint16_t signature, last_page_bytes, pages, relocations, header_paragraphs, min_alloc,
        max_alloc, ss, sp, checksum, ip, cs;
};

}  // namespace

// Walks the environment whose segment stands at PSP:2Ch. Each entry ends in a zero and an empty
// entry ends the list; the offset limit stops the walk if that end never comes. Without a COMSPEC
// entry the fallback is the root of the current drive.
std::string DosPlatform::comspec() {
    const std::uint16_t environment = static_cast<std::uint16_t>(
        dos_peek(dos_psp_segment, 0x2C) | (dos_peek(dos_psp_segment, 0x2D) << 8));
    std::string entry;
    for (std::uint16_t offset = 0; offset < 0x8000; ++offset) {
        const char c = static_cast<char>(dos_peek(environment, offset));
        if (c != '\0') {
            entry += c;
            continue;
        }
        if (entry.empty()) {
            break;
        }
        if (entry.compare(0, 8, "COMSPEC=") == 0) {
            return entry.substr(8);
        }
        entry.clear();
    }
    return "\\COMMAND.COM";
}

void DosPlatform::run_command(std::string_view command_line) {
    const std::string tail = " /C " + std::string(command_line);
    // A count byte, 126 characters and the carriage return fill the 128 bytes of command_tail
    // exactly. For "DIR" the tail is " /C DIR" and the count 7.
    if (tail.size() > 126) {
        raise_failure(failure::bad_file_name);
    }
    const DosName program = file_name(comspec());
    char command_tail[128] = {};
    command_tail[0] = static_cast<char>(tail.size());
    tail.copy(command_tail + 1, tail.size());
    command_tail[1 + tail.size()] = '\r';
    const std::uint8_t empty_fcb[16] = {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const std::uint16_t segment = data_segment();
    // The first word 0 lets the child inherit this environment. Three far pointers follow, offset
    // before segment: the command tail and two blank FCBs.
    const std::uint16_t parameters[7] = {0,       near(command_tail), segment, near(empty_fcb),
                                         segment, near(empty_fcb),    segment};
    place_bios_cursor();
    Registers exec;
    exec.ax = 0x4B00;
    exec.dx = near(program.text);
    exec.bx = near(parameters);
    exec = dos(exec);
    // Comes before check(), so that it also happens when the command could not be started.
    take_bios_cursor();
    check(exec);
}

void DosPlatform::do_start_in_place(std::string_view program, std::string_view tail) {
    const std::string path = with_exe_extension(program);
    const DosName name = file_name(path);
    if (path.size() >= 80 || tail.size() > 126) {
        raise_failure(failure::bad_file_name);
    }
    // The header tells where the program's code, stack and entry lie.
    ExeHeader header{};
    {
        const FileHandle file = open_input(path);
        Registers reading;
        reading.ax = 0x3F00;
        reading.bx = static_cast<std::uint16_t>(file);
        reading.cx = sizeof header;
        reading.dx = near(&header);
        reading = dos(reading);
        // Closed before the read is checked, so a failed read leaves no handle open. A file
        // shorter than the header leaves the remaining fields zero.
        close(file);
        check(reading);
    }
    const bool exe = header.signature == 0x5A4D || header.signature == 0x4D5A;
    const std::uint16_t psp = dos_psp_segment;
    const std::uint16_t load = psp + 0x10;
    std::uint32_t needed = 0x1000 + 0x10;  // a .COM program gets 64 KiB
    if (exe) {
        // The last page may be partly used, and the header is not loaded. With 3 pages, 100 bytes
        // in the last and a header of 32 paragraphs, the image is 1536 - 412 - 512 = 612 bytes, or
        // 39 paragraphs.
        const std::uint32_t image =
            header.pages * 512u -
            (header.last_page_bytes != 0 ? 512u - header.last_page_bytes : 0) -
            header.header_paragraphs * 16u;
        needed = 0x10 + (image + 15) / 16 + header.min_alloc;
    }
    needed += loader_paragraphs;

    // The block grows to all there is; the loader goes at its top.
    Registers largest;
    largest.ax = 0x4A00;
    // No block can grow this far, so the call is expected to fail and return the largest possible
    // size in BX. Its carry is therefore not checked.
    largest.bx = 0xFFFF;
    largest.es = psp;
    largest = dos(largest);
    if (largest.bx < needed) {
        raise_failure(failure::out_of_memory);
    }
    Registers growing;
    growing.ax = 0x4A00;
    growing.bx = largest.bx;
    growing.es = psp;
    // The last check() before the files are closed: a failure up to here still finds the program
    // whole and its files open.
    check(dos(growing));
    close_all();

    // The loader takes the top 512 bytes of the block. With the PSP at 1000h and 9000h paragraphs,
    // its segment is 9FE0h.
    const std::uint16_t loader = static_cast<std::uint16_t>(psp + largest.bx - loader_paragraphs);
    const std::uint32_t loader_size =
        static_cast<std::uint32_t>(dos_in_place_loader_end - dos_in_place_loader);
    for (std::uint32_t i = 0; i < loader_size; ++i) {
        dos_poke(loader, i, dos_in_place_loader[i]);
    }
    // These words and the path at offset 18 must follow the copy, which fills the same segment
    // from offset 0.
    poke_word({loader, 2}, load);
    poke_word({loader, 4}, load);
    poke_word({loader, 6}, psp);
    if (exe) {
        poke_word({loader, 8}, header.ip);
        // The header gives CS and SS relative to the start of the image, so the load segment is
        // added.
        poke_word({loader, 10}, static_cast<std::uint16_t>(load + header.cs));
        poke_word({loader, 12}, static_cast<std::uint16_t>(load + header.ss));
        poke_word({loader, 14}, header.sp);
        poke_word({loader, 16}, 0);
    } else {
        // A .COM program starts at offset 100h with code and stack in the PSP's own segment.
        poke_word({loader, 8}, 0x100);
        poke_word({loader, 10}, psp);
        poke_word({loader, 12}, psp);
        poke_word({loader, 14}, 0xFFFE);
        poke_word({loader, 16}, 1);
    }
    // The bound includes the zero that ends the path.
    for (std::uint32_t i = 0; i <= path.size(); ++i) {
        dos_poke(loader, 18 + i, static_cast<std::uint8_t>(name.text[i]));
    }

    // What DOS gives a program it starts: the command tail at PSP:80h, which
    // is also the DTA, and the critical-error handler of the parent.
    dos_poke(psp, psp_tail, static_cast<std::uint8_t>(tail.size()));
    for (std::uint32_t i = 0; i < tail.size(); ++i) {
        dos_poke(psp, psp_tail + 1 + i, static_cast<std::uint8_t>(tail[i]));
    }
    // With the longest tail of 126 characters this lands on offset FFh, the last byte of the PSP.
    dos_poke(psp, psp_tail + 1 + tail.size(), '\r');
    Registers dta;
    dta.ax = 0x1A00;
    dta.dx = psp_tail;
    dta.ds = psp;
    dos(dta);
    Registers handler;
    handler.ax = 0x2524;
    // The PSP keeps the parent's vector at 12h to 15h. It must replace dos_critical_error, whose
    // code the next program overwrites.
    handler.dx = static_cast<std::uint16_t>(dos_peek(psp, 0x12) | (dos_peek(psp, 0x13) << 8));
    handler.ds = static_cast<std::uint16_t>(dos_peek(psp, 0x14) | (dos_peek(psp, 0x15) << 8));
    dos(handler);
    place_bios_cursor();
    dos_far_jump(loader, 0);
}

void DosPlatform::do_end_program() {
    // Slots are emptied while DOS calls still return; 4C00h then ends the process with exit code
    // 0.
    close_all();
    place_bios_cursor();
    Registers ending;
    ending.ax = 0x4C00;
    dos(ending);
    __builtin_unreachable();
}

}  // namespace zv::dos
