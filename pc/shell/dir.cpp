#include "pc/shell/dir.h"

#include <algorithm>
#include <charconv>

#include "pc/shell/names.h"
#include "pc/shell/system_texts.h"

namespace zv::pc {

namespace {

void append_left_aligned(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) {
        out.append(width - text.size(), ' ');
    }
}

void append_two_digits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void append_right_aligned(std::string& out, std::uint64_t value, std::size_t width) {
    char digits[20];
    const std::size_t length =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    if (length < width) {
        out.append(width - length, ' ');
    }
    out.append(digits, length);
}

// "12-21-26   9:05a": the date, two blanks, the hour right-aligned in two.
void append_date_and_time(std::string& out, const DosDateTime& when) {
    const int hour = when.hour % 12 == 0 ? 12 : when.hour % 12;
    append_two_digits(out, when.month);
    out += '-';
    append_two_digits(out, when.day);
    out += '-';
    append_two_digits(out, when.year % 100);
    out += "  ";
    append_right_aligned(out, static_cast<std::uint64_t>(hour), 2);
    out += ':';
    append_two_digits(out, when.minute);
    out += when.hour < 12 ? 'a' : 'p';
}

}  // namespace

std::string right_aligned(std::uint64_t value, std::size_t width) {
    std::string out;
    append_right_aligned(out, value, width);
    return out;
}

std::vector<std::string> dir_header_lines(char drive_letter, std::string_view directory) {
    return {volume_label_line(drive_letter), volume_serial_line(),
            " Directory of " + std::string(directory), ""};
}

// Built in one buffer: a listing has a line per entry.
std::string dir_entry_line(const FindEntry& entry) {
    const NameParts parts = split_dos_name(entry.name);
    std::string line;
    line.reserve(40);
    append_left_aligned(line, parts.name, 8);
    line += ' ';
    append_left_aligned(line, parts.extension, 3);
    if ((entry.attributes & attribute::directory) != 0) {
        line += " <DIR>    ";
    } else {
        append_right_aligned(line, entry.size, 10);
    }
    line += ' ';
    append_date_and_time(line, entry.modified);
    return line;
}

std::vector<std::string> dir_summary_lines(std::size_t entries, std::uint64_t bytes,
                                           std::uint64_t bytes_free) {
    // A DOS drive reports at most 65535 clusters of 32 KiB, however large
    // the host folder's disk is.
    constexpr std::uint64_t most_free = 65535ULL * 32768;
    return {right_aligned(entries, 9) + " file(s) " + right_aligned(bytes, 8) + " bytes",
            right_aligned(std::min(bytes_free, most_free), 24) + " bytes free"};
}

}  // namespace zv::pc
