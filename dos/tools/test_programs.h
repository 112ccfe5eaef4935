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
//   KEYLATER TICKS KEY  stays resident and stores one keystroke (written as
//                 for KEYS) TICKS timer ticks from now, for a program that
//                 empties the buffer before it waits (the screen saver).
//   CLOCKAT MM-DD-YYYY HH:MM:SS.hh  sets the date and stays resident holding
//                 the timer's tick count (0040:006C) at the first tick of
//                 that time of day or later: the clock stands still there, a
//                 moment before midnight if need be (DOSBox has no TIME
//                 command and ignores a time set through DOS; its date can
//                 be set). Waits counted in ticks then never end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A keystroke as int 16h gives it: scan code in the high byte, character in
// the low one.
using Keystroke = std::uint16_t;

// The keystrokes that a KEYS text stands for.
inline std::vector<Keystroke> keystrokes(std::string_view text) {
    std::vector<Keystroke> keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '\\' || i + 1 == text.size()) {
            keys.push_back(c);
            continue;
        }
        const char escape = text[++i];
        if (escape == 'r') {
            keys.push_back(0x1C0D);
        } else if (escape == 'e') {
            keys.push_back(0x011B);
        } else if (escape == 's') {
            keys.push_back(0x3920);
        } else if ((escape == 'x' || escape == 'k') && i + 2 < text.size()) {
            const int value = hex_value(text[i + 1], text[i + 2]);
            i += 2;
            keys.push_back(static_cast<Keystroke>(escape == 'x' ? value : value << 8));
        } else {
            keys.push_back(static_cast<unsigned char>(escape));
        }
    }
    return keys;
}

inline void keys_program(Platform& pc) {
    for (const Keystroke key : keystrokes(tail_text(pc))) {
        Registers store;
        store.ax = 0x0500;
        store.cx = key;
        pc.interrupt(0x16, store);
        if (store.al() != 0) {
            pc.print_line("KEYS: the keyboard buffer is full");
            return;
        }
    }
}

// KEYLATER's command tail: the ticks to wait and the keystroke.
struct LaterKey {
    int ticks = 0;
    Keystroke key = 0x1C0D;
};

inline LaterKey later_key(std::string_view tail) {
    LaterKey later;
    const std::size_t blank = tail.find(' ');
    for (std::size_t i = 0; i < tail.size() && i < blank; ++i) {
        later.ticks = later.ticks * 10 + (tail[i] - '0');
    }
    if (blank != std::string_view::npos) {
        const std::vector<Keystroke> keys = keystrokes(tail.substr(blank + 1));
        if (!keys.empty()) {
            later.key = keys.front();
        }
    }
    return later;
}

// The time of day that DOS's function 2Ch makes of a tick count, in
// hundredths, as DOSBox reckons it (1193182 / 65536 ticks a second).
inline std::int32_t hundredths_of_ticks(std::uint32_t ticks) {
    const std::uint32_t fifths = ticks * 5;
    return static_cast<std::int32_t>(((fifths / 59659u) << 16) +
                                     ((fifths % 59659u) << 16) / 59659u);
}

// CLOCKAT's command tail: the date, and the tick count the clock is held at.
struct HeldClock {
    int year = 1980, month = 1, day = 1;
    std::uint32_t ticks = 0;
};

inline HeldClock held_clock(std::string_view tail) {
    // Month, day, year, hours, minutes, seconds, hundredths.
    long numbers[7] = {};
    int count = 0;
    bool in_number = false;
    for (const char c : tail) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && count < 7) {
            numbers[count] = numbers[count] * 10 + (c - '0');
        }
        if (!digit && in_number) {
            ++count;
        }
        in_number = digit;
    }
    const long wanted = ((numbers[3] * 60 + numbers[4]) * 60 + numbers[5]) * 100 + numbers[6];
    HeldClock held{static_cast<int>(numbers[2]), static_cast<int>(numbers[0]),
                   static_cast<int>(numbers[1]), 0};
    // A tick is some 5.49 hundredths: start a little below and count up.
    held.ticks = static_cast<std::uint32_t>(wanted / 55 * 10);
    while (hundredths_of_ticks(held.ticks) < wanted) {
        ++held.ticks;
    }
    return held;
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
