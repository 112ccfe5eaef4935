#pragma once
// DOS's attribute bits of a directory entry, as find records and int 21h
// function 43h give them on every PC.

#include <cstdint>

namespace zv::file_attribute {

inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;

}  // namespace zv::file_attribute
