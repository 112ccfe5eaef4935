#pragma once
// The SORT filter: lines in DOS's collating order (platform/dos_collation.h:
// case and accents do not count), equal lines kept in their input order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zv::pc {

// The lines of a text split at CR LF or LF; a Ctrl+Z ends the text. A last
// line without a line end counts; the line end after the last line does not
// start another.
std::vector<std::string> text_lines(std::string_view text);

// The most input SORT takes, as DOS's does: it reads into a buffer of 64
// KiB less 258 bytes of its own, and input that fills the buffer is too
// much ("SORT: Insufficient memory").
inline constexpr std::size_t most_sort_bytes = 65536 - 258 - 1;

struct SortOptions {
    bool reverse = false;    // /R
    std::size_t column = 1;  // /+n: compare from this column on
};

// The sorted lines, each ended by CR LF.
std::string sort_text(std::string_view input, SortOptions options);

}  // namespace zv::pc
