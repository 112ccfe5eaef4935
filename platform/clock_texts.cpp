#include "platform/clock_texts.h"

namespace zv {

std::string two_digits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
}

std::string date_text_of(int month, int day, int year) {
    return two_digits(month) + "-" + two_digits(day) + "-" + two_digits(year / 100) +
           two_digits(year % 100);
}

std::string time_text_of(std::int32_t hundredths) {
    const std::int32_t seconds = (hundredths + 50) / 100 % 86400;
    return two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60) + ":" +
           two_digits(seconds % 60);
}

}  // namespace zv
