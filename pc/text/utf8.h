#pragma once
// Reading UTF-8 text one character at a time.

#include <optional>
#include <string_view>

namespace zv::pc {

// The character at the start of bytes, removed from them; nothing (and bytes
// left as they were) when they do not start with a whole UTF-8 character.
std::optional<char32_t> take_utf8_character(std::string_view& bytes);

}  // namespace zv::pc
