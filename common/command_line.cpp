/*
 * Asks DOS for the current drive, its directory and the tail in the PSP, and separately cuts a
 * tail into at most nine capitalised words. read_command_tail only gathers bytes and leaves them
 * as typed. command_words trims before it calls split_command_words, since a blank at either end
 * would add an empty word.
 */
#include "common/command_line.h"

#include <cstdint>

#include "common/dos_call.h"
#include "platform/text.h"

namespace zv {
namespace {

constexpr std::uint16_t tail_length_offset = 0x80;
constexpr std::uint16_t tail_offset = 0x81;
// The PSP holds 127 bytes of tail; a larger length byte is not to be trusted.
constexpr std::uint8_t tail_capacity = 127;
constexpr std::uint16_t directory_buffer_size = 64;

}  // namespace

CommandTail read_command_tail(Platform& platform) {
    CommandTail result;

    Registers drive;
    dos_call(platform, 0x19, drive);
    // Function 19h counts from 0, so AL = 2 gives "C:\". Function 47h answers without drive and
    // leading backslash, so its text can be appended as it is.
    result.start_directory = {static_cast<char>('A' + drive.al()), ':', '\\'};

    // Cleared first, so that a refused query adds nothing to the drive's root.
    const FarAddress buffer = platform.scratch();
    platform.poke(buffer, 0);
    Registers query;
    // 0 stands for the current drive.
    query.set_dl(0);
    query.ds = buffer.segment;
    query.si = buffer.offset;
    if (!dos_call(platform, 0x47, query).carry()) {
        result.start_directory += far_text(platform, buffer, directory_buffer_size);
    }

    Registers psp;
    dos_call(platform, 0x62, psp);
    std::uint8_t length = platform.peek(FarAddress{psp.bx, tail_length_offset});
    if (length > tail_capacity) {
        length = tail_capacity;
    }
    for (std::uint16_t i = 0; i < length; ++i) {
        result.command_tail += static_cast<char>(
            platform.peek(FarAddress{psp.bx, static_cast<std::uint16_t>(tail_offset + i)}));
    }
    return result;
}

CommandWords split_command_words(std::string_view text) {
    CommandWords words;
    std::size_t k = 0;
    // True at first, so that an empty text still makes one pass.
    bool piece_ended_in_blank = true;
    while (piece_ended_in_blank) {
        const std::size_t blank = text.find(' ');
        piece_ended_in_blank = blank != std::string_view::npos;
        const std::string_view word = piece_ended_in_blank ? text.substr(0, blank) : text;
        // k runs on past nine while the rest is cut up and dropped.
        if (k < words.size()) {
            words[k] = std::string(word);
        }
        text = piece_ended_in_blank ? text.substr(blank + 1) : std::string_view{};
        ++k;
    }
    return words;
}

CommandWords command_words(std::string_view command_tail) {
    CommandWords words = split_command_words(trim_blanks(command_tail));
    for (std::string& word : words) {
        word = trim_blanks(to_upper(word));
    }
    return words;
}

}  // namespace zv
