// One display cycle with the random numbers chosen by the test: the order of
// the draws, where each write lands and in which colour, the pauses counted
// in passes, and the wiping.

#include <gtest/gtest.h>

#include "../common/watched_pc.h"
#include "saver_pc.h"
#include "zorsav/saver_state.h"

namespace zv::test {
namespace {

// The number in [0, 1) for which draw(n) = 1 + floor(n * number) gives k.
double drawing(int k, int n) {
    return (k - 0.5) / n;
}

struct Snapshot {
    std::vector<std::string> text;
    std::vector<std::string> attributes;
};

Snapshot snapshot(TestPc& pc) {
    Snapshot shot;
    for (int row = 1; row <= 25; ++row) {
        shot.text.push_back(pc.row(row));
        shot.attributes.push_back(pc.row_attributes(row));
    }
    return shot;
}

// A row of blanks in 7 on 0 with the given text and attribute from a column.
std::string row_text(int column, std::string_view text) {
    std::string row(80, ' ');
    row.replace(column - 1, text.size(), text);
    return row;
}
std::string row_attributes(int column, std::size_t length, char attribute) {
    std::string row(80, '\x07');
    row.replace(column - 1, length, std::string(length, attribute));
    return row;
}

TEST(DisplayCycle, DrawsInOrderAndWritesWhereTheyFall) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    WatchedPc watched(pc.machine());
    const std::string message = "  I am on a coffee break  ";  // slot 4, 26 characters
    const std::vector<double> numbers = {
        drawing(4, 11),                                                              // slot
        drawing(30, 79 - 26),                                                        // first column
        drawing(5, 25),                                                              // first row
        drawing(12, 15),                                                             // first colour
        drawing(3, 5001),                                                            // first pause
        drawing(2, 9),                                                               // steps
        drawing(20, 81 - 26), drawing(7, 25),   drawing(9, 15),  drawing(2, 10001),  // step 1
        drawing(55, 81 - 26), drawing(12, 25),  drawing(14, 15), drawing(1, 10001),  // step 2
        drawing(1, 2001),     drawing(1, 2001),  // the wiping pauses
    };
    std::size_t drawn = 0;
    std::vector<Snapshot> at_draw;
    std::size_t reseeds_before_first_draw = 0;
    watched.random_from([&] {
        if (at_draw.empty()) {
            reseeds_before_first_draw = watched.reseeds().size();
        }
        at_draw.push_back(snapshot(pc));
        return drawn < numbers.size() ? numbers[drawn++] : 0.0;
    });
    std::vector<Snapshot> at_key;
    watched.keys_from([&] {
        at_key.push_back(snapshot(pc));
        return std::string();
    });

    zorsav::SaverState saver;
    saver.pc = &watched;
    saver.configuration = {"C", "ZORVANT", "SOUND", "NO MOUSE", "1"};
    EXPECT_TRUE(zorsav::display_cycle(saver));

    EXPECT_EQ(drawn, numbers.size());
    // Reseeded from the seconds since midnight (the clock starts at 9:00),
    // before the first draw.
    EXPECT_EQ(reseeds_before_first_draw, 1u);
    ASSERT_EQ(watched.reseeds().size(), 1u);
    EXPECT_NEAR(watched.reseeds()[0], 9 * 3600, 1);
    // Flush, the first check, then one key poll per pass: 3 + 2 + 1 + 1 + 1.
    ASSERT_EQ(at_key.size(), 10u);
    ASSERT_EQ(at_draw.size(), numbers.size());

    // The first message, before its pause begins.
    EXPECT_EQ(at_draw[4].text[4], row_text(30, message));
    EXPECT_EQ(at_draw[4].attributes[4], row_attributes(30, 26, '\x0C'));
    // Its first pass writes the 79 blanks at the same place and colour; they
    // run on into the next row.
    const Snapshot& first_pass = at_key[2];
    EXPECT_EQ(first_pass.text[4], std::string(80, ' '));
    EXPECT_EQ(first_pass.attributes[4], row_attributes(30, 51, '\x0C'));
    EXPECT_EQ(first_pass.attributes[5], row_attributes(1, 28, '\x0C'));
    // Step 1 on row 7 from column 20 in 9; step 2 on row 12 from column 55
    // in 14, reaching column 80; step 1's copy stays.
    const Snapshot& step_1 = at_key[5];
    EXPECT_EQ(step_1.text[6], row_text(20, message));
    EXPECT_EQ(step_1.attributes[6], row_attributes(20, 26, '\x09'));
    const Snapshot& step_2 = at_key[7];
    EXPECT_EQ(step_2.text[11], row_text(55, message));
    EXPECT_EQ(step_2.attributes[11], row_attributes(55, 26, '\x0E'));
    EXPECT_EQ(step_2.text[6], row_text(20, message));
    // Wiping in the same order, 79 blanks in 7 on 0: column 80 keeps its cell.
    const Snapshot& wipe_1 = at_key[8];
    EXPECT_EQ(wipe_1.text[6], std::string(80, ' '));
    EXPECT_EQ(wipe_1.attributes[6], std::string(80, '\x07'));
    EXPECT_EQ(wipe_1.text[11], row_text(55, message));
    const Snapshot& wipe_2 = at_key[9];
    EXPECT_EQ(wipe_2.text[11], std::string(80, ' '));
    EXPECT_EQ(wipe_2.attributes[11], row_attributes(80, 1, '\x0E'));
    // The cycle ends on a cleared screen.
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(pc.row(row), std::string(80, ' ')) << row;
        EXPECT_EQ(pc.row_attributes(row), std::string(80, '\x07')) << row;
    }
    // Every cycle reseeds afresh.
    EXPECT_TRUE(zorsav::display_cycle(saver));
    EXPECT_EQ(watched.reseeds().size(), 2u);
}

}  // namespace
}  // namespace zv::test
