/*
 * Works byte by byte without locale or floating point and returns new values, leaving the input as
 * it was. leading_number gathers a magnitude first and applies the sign last; decimal goes the
 * other way, from a number to its digits.
 */
#include "platform/text.h"

namespace zv {

std::string to_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string trim_blanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

FixedPoint leading_number(std::string_view text) {
    constexpr std::int32_t largest_whole = billion - 1;
    const auto is_digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    FixedPoint magnitude;
    for (; is_digit(i); ++i) {
        const std::int32_t digit = text[i] - '0';
        // The test comes before the multiplication so that it cannot overflow: 99 999 999 still
        // takes a further 9, anything larger sticks at 999 999 999.
        magnitude.whole = magnitude.whole > (largest_whole - digit) / 10
                              ? largest_whole
                              : magnitude.whole * 10 + digit;
    }
    if (i < text.size() && text[i] == '.') {
        std::int32_t place = billion / 10;
        // After nine digits place is 0, so later ones are read but add nothing.
        for (++i; is_digit(i); ++i) {
            magnitude.billionths += (text[i] - '0') * place;
            place /= 10;
        }
    }
    if (!negative || magnitude == FixedPoint{}) {
        return magnitude;
    }
    if (magnitude.billionths == 0) {
        return {-magnitude.whole, 0};
    }
    // Rounding down makes the fraction count upwards from the lower whole: -0.5 becomes -1 and 500
    // 000 000.
    return {-magnitude.whole - 1, billion - magnitude.billionths};
}

std::string decimal(long value) {
    std::string digits;
    // Negating as unsigned also works for the lowest long, whose positive value does not fit a
    // long.
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

}  // namespace zv
