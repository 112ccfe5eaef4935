#include "pc/shell/dir.h"

#include <algorithm>

#include "pc/shell/names.h"
#include "pc/shell/system_texts.h"
#include "platform/clock_texts.h"

namespace zv::pc {

namespace {

std::string left_aligned(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

// "12-21-26   9:05a": the date, two blanks, the hour right-aligned in two.
std::string date_and_time(const DosDateTime& when) {
    int hour = when.hour % 12 == 0 ? 12 : when.hour % 12;
    std::string hour_text = hour < 10 ? " " + std::to_string(hour) : std::to_string(hour);
    return two_digits(when.month) + "-" + two_digits(when.day) + "-" + two_digits(when.year % 100) +
           "  " + hour_text + ":" + two_digits(when.minute) + (when.hour < 12 ? "a" : "p");
}

}  // namespace

std::string right_aligned(std::uint64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

std::vector<std::string> dir_header_lines(char drive_letter, std::string_view directory) {
    return {volume_label_line(drive_letter), volume_serial_line(),
            " Directory of " + std::string(directory), ""};
}

std::string dir_entry_line(const FindEntry& entry) {
    NameParts parts = split_dos_name(entry.name);
    std::string size = (entry.attributes & attribute::directory) != 0
                           ? " <DIR>    "
                           : right_aligned(entry.size, 10);
    return left_aligned(parts.name, 8) + " " + left_aligned(parts.extension, 3) + size + " " +
           date_and_time(entry.modified);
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
