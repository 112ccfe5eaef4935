// Dates and times as DATE and TIME take them typed, and as they show them.

#include <gtest/gtest.h>

#include "pc/shell/date_time_entry.h"
#include "pc/shell/prompt.h"

namespace zv::pc {
namespace {

TEST(DateEntry, TakesMonthDayYearWithDosSeparatorsAndYears) {
    const struct {
        const char* typed;
        std::optional<int> year, month, day;
    } cases[] = {
        {"12-25-26", 2026, 12, 25},
        {"1/2/80", 1980, 1, 2},
        {"2.29.2028", 2028, 2, 29},
        {" 7-4-1999 ", 1999, 7, 4},
        {"12-31-2099", 2099, 12, 31},
        {"1-1-79", 2079, 1, 1},
        {"2-29-2027", {}, {}, {}},
        {"13-1-26", {}, {}, {}},
        {"0-1-26", {}, {}, {}},
        {"4-31-26", {}, {}, {}},
        {"1-1-1979", {}, {}, {}},
        {"1-1-2100", {}, {}, {}},
        {"1-1", {}, {}, {}},
        {"1-1-26-1", {}, {}, {}},
        {"a-b-c", {}, {}, {}},
        {"1--26", {}, {}, {}},
        {"", {}, {}, {}},
        {"12-25-026x", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const std::optional<DateEntry> date = parse_date_entry(c.typed);
        ASSERT_EQ(date.has_value(), c.year.has_value()) << c.typed;
        if (date) {
            EXPECT_EQ(std::tie(date->year, date->month, date->day),
                      std::tie(*c.year, *c.month, *c.day))
                << c.typed;
        }
    }
}

TEST(TimeEntry, TakesHoursMinutesSecondsHundredthsAndHalfDays) {
    const struct {
        const char* typed;
        std::optional<std::int32_t> hundredths;
    } cases[] = {
        {"9", 9 * 360'000},
        {"13:45", 13 * 360'000 + 45 * 6'000},
        {"0:0:1.5", 105},
        {"23:59:59.99", 8'639'999},
        {"12a", 0},
        {"12:30p", 12 * 360'000 + 30 * 6'000},
        {"1:15pm", 13 * 360'000 + 15 * 6'000},
        {" 7.05 AM ", 7 * 360'000 + 5 * 6'000},
        {"24:00", {}},
        {"13p", {}},
        {"0a", {}},
        {"9:60", {}},
        {"9:00:60", {}},
        {"9:00:00:00:00", {}},
        {"123", {}},
        {"", {}},
        {"noon", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_time_entry(c.typed), c.hundredths) << c.typed;
    }
}

TEST(DateTimeTexts, AsDateTimeAndThePromptShowThem) {
    Clock::Reading reading;
    reading.year = 2026;
    reading.month = 12;
    reading.day = 21;
    reading.weekday = 1;
    EXPECT_EQ(weekday_date_text(reading), "Mon 12-21-2026");
    reading.weekday = 6;
    reading.month = 1;
    reading.day = 2;
    EXPECT_EQ(weekday_date_text(reading), "Sat 01-02-2026");

    const struct {
        std::int32_t hundredths;
        const char* twelve;
        const char* twenty_four;
    } times[] = {
        {9 * 360'000, " 9:00:00.00a", " 9:00:00.00"},
        {0, "12:00:00.00a", " 0:00:00.00"},
        {12 * 360'000 + 5, "12:00:00.05p", "12:00:00.05"},
        {8'639'999, "11:59:59.99p", "23:59:59.99"},
    };
    for (const auto& t : times) {
        EXPECT_EQ(time_with_hundredths(t.hundredths, true), t.twelve);
        EXPECT_EQ(time_with_hundredths(t.hundredths, false), t.twenty_four);
    }
}

TEST(PromptText, ExpandsEveryDollarCode) {
    const PromptFacts facts{'D', "D:\\GAMES", "Mon 12-21-2026", " 9:00:00.00", "VERSION"};
    const struct {
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"$P$G", "D:\\GAMES>"},
        {"$p$g", "D:\\GAMES>"},
        {"$N$G", "D>"},
        {"$D|$T", "Mon 12-21-2026| 9:00:00.00"},
        {"$V", "VERSION"},
        {"A$_B", "A\r\nB"},
        {"$$$Q$L$B", "$=<|"},
        {"AB$HC", "AC"},
        {"$H$HX", "X"},
        {"$E[1m", "\x1B[1m"},
        {"$X$", ""},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expand_prompt(c.pattern, facts), c.shown) << c.pattern;
    }
}

}  // namespace
}  // namespace zv::pc
