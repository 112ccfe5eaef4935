#pragma once
// The small programs that the DOS tests run between the real ones, written
// once for both PCs: as KEYS.EXE, SCRDUMP.EXE and ARGS.EXE on the real PC, and
// as built-in programs of the same names on the emulated PC, so that one
// command script runs on both and leaves comparable files.
//
//   KEYS TEXT     stores keystrokes in the BIOS keyboard buffer (int 16h
//                 function 05h) as if typed ahead. Characters stand for
//                 themselves (scan code 0); escapes: \r Enter, \e Escape,
//                 \s a blank, \\ a backslash, \xHH the character HH, \kHH the
//                 extended key with scan code HH (character 0).
//   SCRDUMP FILE  writes the screen dump of screen_dump.h to FILE.
//   ARGS          writes its command tail to ARGS.TXT in the current directory.

#include <string>

#include "common/command_line.h"
#include "dos/tools/screen_dump.h"
#include "platform/platform.h"

namespace zv::dos_tools {

// The command tail without the blank that separates it from the name.
inline std::string tail_text(Platform& pc) {
    std::string tail = read_command_tail(pc).command_tail;
    if (!tail.empty() && tail[0] == ' ') {
        tail.erase(0, 1);
    }
    return tail;
}

inline int hex_value(char high, char low) {
    const auto digit = [](char c) {
        return c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0';
    };
    return (digit(high) << 4 | digit(low)) & 0xFF;
}

// False when the buffer is full.
inline bool store_key(Platform& pc, int character, int scan_code) {
    Registers key;
    key.ax = 0x0500;
    key.cx = static_cast<std::uint16_t>((scan_code << 8) | character);
    pc.interrupt(0x16, key);
    return key.al() == 0;
}

inline void keys_program(Platform& pc) {
    const std::string text = tail_text(pc);
    bool stored = true;
    for (std::size_t i = 0; i < text.size() && stored; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '\\' || i + 1 == text.size()) {
            stored = store_key(pc, c, 0);
            continue;
        }
        const char escape = text[++i];
        if (escape == 'r') {
            stored = store_key(pc, '\r', 0x1C);
        } else if (escape == 'e') {
            stored = store_key(pc, 0x1B, 0x01);
        } else if (escape == 's') {
            stored = store_key(pc, ' ', 0x39);
        } else if ((escape == 'x' || escape == 'k') && i + 2 < text.size()) {
            const int value = hex_value(text[i + 1], text[i + 2]);
            i += 2;
            stored = escape == 'x' ? store_key(pc, value, 0) : store_key(pc, 0, value);
        } else {
            stored = store_key(pc, static_cast<unsigned char>(escape), 0);
        }
    }
    if (!stored) {
        pc.print_line("KEYS: the keyboard buffer is full");
    }
}

inline void scrdump_program(Platform& pc) {
    write_screen_dump(pc, tail_text(pc));
}

inline void args_program(Platform& pc) {
    const std::string tail = tail_text(pc);
    const Platform::FileHandle file = pc.open_output("ARGS.TXT");
    pc.write_line(file, tail);
    pc.close(file);
}

}  // namespace zv::dos_tools
