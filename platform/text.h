#pragma once
// Small text routines on code page 437 strings that all three programs use.

#include <string>
#include <string_view>

#include "platform/fixed_point.h"

namespace zv {

// Letters a to z become A to Z; every other byte stays.
std::string to_upper(std::string_view text);
// Without blanks (character 32) at either end; tabs and other bytes stay.
std::string trim_blanks(std::string_view text);
// The value of the leading number of a text after leading blanks (an
// optional sign, digits, an optional fraction), 0 when it starts with none.
// Decimals after the ninth are dropped, and a whole part of more than
// 999 999 999 counts as that.
FixedPoint leading_number(std::string_view text);
// A whole number in decimal without blanks: "0", "12", "-3".
std::string decimal(long value);

}  // namespace zv
