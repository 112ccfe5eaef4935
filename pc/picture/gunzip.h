#pragma once
// Unpacking gzip-compressed data in memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::pc {

// True when the bytes start as a gzip file does.
bool is_gzip(std::string_view bytes);
// The unpacked contents of one gzip stream. Throws std::runtime_error when
// the bytes are not a whole gzip stream or unpack to more than limit bytes.
std::string gunzip(std::string_view packed, std::size_t limit);

}  // namespace zv::pc
