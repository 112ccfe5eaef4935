#pragma once
// The date and time texts that both PCs give (Platform::date_text and
// time_text), from the clock's numbers.

#include <cstdint>
#include <string>

namespace zv {

// "05" for 5: the last two decimal digits of a number 0 or more.
std::string two_digits(int value);
// "MM-DD-YYYY".
std::string date_text_of(int month, int day, int year);
// "HH:MM:SS" of a time of day in hundredths of a second, rounded to the
// nearest second ("00:00:00" again for the last half second of a day).
std::string time_text_of(std::int32_t hundredths);

}  // namespace zv
