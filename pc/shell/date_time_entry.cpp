#include "pc/shell/date_time_entry.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/clock_texts.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

// The numbers between the separators, each of 1 to most_digits digits.
std::optional<std::vector<int>> fields(std::string_view text, std::string_view separators,
                                       std::size_t most_digits) {
    std::vector<int> numbers;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of(separators), text.size());
        const std::string_view digits = text.substr(0, end);
        int value = 0;
        const auto [stop, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || digits.size() > most_digits || error != std::errc() ||
            stop != digits.data() + digits.size()) {
            return std::nullopt;
        }
        numbers.push_back(value);
        if (end == text.size()) {
            return numbers;
        }
        text.remove_prefix(end + 1);
    }
}

bool leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    const int days[] = {31, leap_year(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

std::string blank_padded(int value) {
    return value < 10 ? " " + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::optional<DateEntry> parse_date_entry(std::string_view text) {
    const std::string trimmed = trim_blanks(text);
    const auto numbers = fields(trimmed, "-/.", 4);
    if (!numbers || numbers->size() != 3) {
        return std::nullopt;
    }
    DateEntry date{(*numbers)[2], (*numbers)[0], (*numbers)[1]};
    if (date.year < 100) {
        date.year += date.year >= 80 ? 1900 : 2000;
    }
    if (date.year < 1980 || date.year > 2099 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > days_in_month(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

std::optional<std::int32_t> parse_time_entry(std::string_view text) {
    std::string upper = to_upper(trim_blanks(text));
    std::optional<char> half;
    for (const char* suffix : {"AM", "PM", "A", "P"}) {
        if (upper.ends_with(suffix)) {
            half = suffix[0];
            upper.resize(upper.size() - std::string_view(suffix).size());
            break;
        }
    }
    const auto numbers = fields(trim_blanks(upper), ":.", 2);
    if (!numbers || numbers->size() > 4) {
        return std::nullopt;
    }
    int parts[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < numbers->size(); ++i) {
        parts[i] = (*numbers)[i];
    }
    int hour = parts[0];
    if (half) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (*half == 'P' ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    return ((hour * 60 + parts[1]) * 60 + parts[2]) * 100 + parts[3];
}

std::string weekday_date_text(const Clock::Reading& reading) {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return std::string(weekdays[reading.weekday]) + " " +
           date_text_of(reading.month, reading.day, reading.year);
}

std::string time_with_hundredths(std::int32_t hundredths, bool twelve_hour) {
    const int hour = hundredths / 360'000;
    const int minute = hundredths / 6'000 % 60;
    const int second = hundredths / 100 % 60;
    std::string text = blank_padded(twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour) + ":" +
                       two_digits(minute) + ":" + two_digits(second) + "." +
                       two_digits(hundredths % 100);
    if (twelve_hour) {
        text += hour < 12 ? "a" : "p";
    }
    return text;
}

}  // namespace zv::pc
