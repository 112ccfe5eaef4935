#include "platform/text.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Text, UpperCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(to_upper("go Games\x81z"), "GO GAMES\x81Z");
}

TEST(Text, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(trim_blanks("  NO SOUND "), "NO SOUND");
    EXPECT_EQ(trim_blanks("\tX\t"), "\tX\t");
    EXPECT_EQ(trim_blanks("   "), "");
}

TEST(Text, LeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1", 1}, {" 3", 3}, {"3.6", 3.6}, {"-1", -1}, {"12", 12},
                 {"X", 0}, {"", 0},   {"7abc", 7},  {"+2", 2},  {"1.5", 1.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << c.text;
    }
}

TEST(Text, Decimal) {
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(12), "12");
    EXPECT_EQ(decimal(-3), "-3");
}

}  // namespace
}  // namespace zv
