/*
 * Feeds tables of strings and integers to the text helpers and compares exact results. The number
 * tests turn on the shape of FixedPoint: a whole part plus billionths that are added to it, so
 * -1.25 is held as -2 and 750'000'000. One table compares through a double, for plain inputs; the
 * other compares both fields, for rounding, overlong digit strings and input without digits.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Text, UpperCaseTouchesOnlyAsciiLetters) {
    // Byte 0x81 must come through unchanged while the z after it is still raised. The z is no hex
    // digit, so the escape ends before it.
    EXPECT_EQ(to_upper("go Games\x81z"), "GO GAMES\x81Z");
}

TEST(Text, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(trim_blanks("  NO SOUND "), "NO SOUND");
    EXPECT_EQ(trim_blanks("\tX\t"), "\tX\t");
    EXPECT_EQ(trim_blanks("   "), "");
}

// The fraction is added even when whole is negative: {-2, 750'000'000} gives -2 + 0.75 = -1.25.
double value_of(FixedPoint number) {
    return number.whole + number.billionths / 1e9;
}

TEST(Text, LeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1", 1}, {" 3", 3}, {"3.6", 3.6}, {"-1", -1}, {"12", 12},
                 {"X", 0}, {"", 0},   {"7abc", 7},  {"+2", 2},  {"1.5", 1.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(value_of(leading_number(c.text)), c.value) << c.text;
    }
}

TEST(Text, LeadingNumberAtTheEdgesOfItsNineDecimals) {
    struct Case {
        const char* text;
        FixedPoint value;
    } cases[] = {
        {"1.5", {1, 500'000'000}},
        {"0.1", {0, 100'000'000}},
        {"9", {9, 0}},
        {"", {0, 0}},
        {"abc", {0, 0}},
        {"-1.25", {-2, 750'000'000}},  // rounded down: -2 + 0.75
        {"-0.5", {-1, 500'000'000}},
        {"-0", {0, 0}},
        {"-", {0, 0}},
        {".", {0, 0}},
        {"  .5x", {0, 500'000'000}},
        {"1e3", {1, 0}},
        {"9.000000001", {9, 1}},
        {"-0.000000001", {-1, 999'999'999}},
        {"9.0000000009", {9, 0}},  // the tenth decimal is dropped
        {"13.99999999999999999999", {13, 999'999'999}},
        {"0.123456789123456789123456789", {0, 123'456'789}},
        {"999999999", {999'999'999, 0}},
        {"99999999999999999999999999.5", {999'999'999, 500'000'000}},
        {"-99999999999999999999999999.5", {-1'000'000'000, 500'000'000}},
        {"00000000000000000000000000012", {12, 0}},
    };
    // Digits beyond the limit hold the whole part at 999'999'999 but keep the fraction; with a
    // minus sign, -999'999'999.5 becomes {-1'000'000'000, 500'000'000}.
    for (const auto& c : cases) {
        const FixedPoint value = leading_number(c.text);
        EXPECT_EQ(value.whole, c.value.whole) << c.text;
        EXPECT_EQ(value.billionths, c.value.billionths) << c.text;
    }
    // Rounding down keeps the order simple below zero: -1.5 is {-2, 500'000'000} and -1.25 is {-2,
    // 750'000'000}, so more billionths still means a larger number.
    EXPECT_LT(leading_number("-0.000000001"), FixedPoint{0});
    EXPECT_GT(leading_number("9.000000001"), FixedPoint{9});
    EXPECT_LT(leading_number("-1.5"), leading_number("-1.25"));
    EXPECT_EQ(leading_number("+2.50"), leading_number("2.5"));
}

TEST(Text, Decimal) {
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(12), "12");
    EXPECT_EQ(decimal(-3), "-3");
}

}  // namespace
}  // namespace zv
