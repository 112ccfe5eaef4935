// Where the cursor stands, and how many beeps have sounded, while each pause
// of a message screen runs: a pause that follows blank rows comes after them,
// with the cursor already on the row that is printed next.

#include <gtest/gtest.h>

#include <vector>

#include "menu_probe.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

struct InPause {
    int row;
    int column;
    std::size_t beeps;
    bool operator==(const InPause&) const = default;
};

std::ostream& operator<<(std::ostream& out, const InPause& seen) {
    return out << "row " << seen.row << " column " << seen.column << ", " << seen.beeps << " beeps";
}

// Notes the cursor and the beeps so far at the first poll and then after each
// of the waits (each lands inside the next pause); then lets the pauses run
// out and answers the closing key wait with `answer`.
std::vector<InPause> pauses_of(TestPc& pc, const std::vector<double>& waits,
                               std::string_view answer, std::string_view program_tail) {
    std::vector<InPause> seen;
    auto note = [&pc, &seen](pc::Machine& machine) {
        std::size_t beeps = 0;
        for (const pc::SoundEvent& sound : pc.sounds()) {
            beeps += sound.kind == pc::SoundEvent::Kind::beep ? 1 : 0;
        }
        seen.push_back({machine.cursor_row(), machine.cursor_column(), beeps});
    };
    pc.then(note);
    for (double wait : waits) {
        pc.wait(wait);
        pc.then(note);
    }
    pc.wait(10);
    pc.key(answer);
    pc.run("zorvant", program_tail);
    return seen;
}

TEST(PausePlaces, CreateProblemPausesOnTheRowItLeftOpenThenBelowTheTwoBlankRows) {
    TestPc pc;
    pc.install_system();
    pc.set_current("C:\\ZORVANT");
    const std::vector<InPause> seen = pauses_of(pc, {1.5}, "x", " HELP ABCDEFGHI");
    EXPECT_EQ(seen, (std::vector<InPause>{{11, 37, 1}, {18, 1, 2}}));
}

TEST(PausePlaces, ReinstallAdviceBeepsAndPausesAfterTheTwoBlankRows) {
    TestPc pc;
    pc.install_system();
    pc.write_file("C:\\ZORVANT\\ZOR.EXE", "");
    pc.set_current("C:\\ZORVANT");
    const std::vector<InPause> seen = pauses_of(pc, {1.5, 2, 2}, "x", " HELP");
    // Below the banner the text starts on row 9: the question stands on
    // row 15, the offer of help replaces it, the support lines end on row 18.
    EXPECT_EQ(seen, (std::vector<InPause>{{15, 1, 1}, {15, 20, 1}, {16, 1, 1}, {19, 1, 1}}));
}

TEST(PausePlaces, NotEnoughParametersPausesJustBeforeRowsThirteenSixteenAndTwentyOne) {
    TestPc pc;
    pc.install_system();
    pc.set_current("C:\\ZORVANT");
    const std::vector<InPause> seen = pauses_of(pc, {2.5, 2}, "x", " MYGAME D");
    EXPECT_EQ(seen, (std::vector<InPause>{{13, 1, 0}, {16, 1, 1}, {21, 1, 1}}));
}

TEST(PausePlaces, OverwriteQuestionBeepsAndPausesAfterTheThreeBlankRows) {
    TestPc pc;
    pc.install_system();
    replace_menu_program(pc);
    pc.add_drive('D');
    pc.write_file("D:\\G\\P.EXE", "program");
    pc.write_file("C:\\ZORVANT\\E.BAT", "old entry\r\n");
    pc.set_current("C:\\ZORVANT");
    const std::vector<InPause> seen = pauses_of(pc, {}, "a", " E D G P");
    EXPECT_EQ(seen, (std::vector<InPause>{{15, 1, 1}}));
}

// Where a beep and pause follow their line at once, the cursor waits at the
// start of the row below it.
TEST(PausePlaces, ReservedNameAndNotFoundPauseRightBelowTheirLines) {
    TestPc pc;
    pc.install_system();
    pc.set_current("C:\\ZORVANT");
    EXPECT_EQ(pauses_of(pc, {}, "x", " ZORTEST"), (std::vector<InPause>{{18, 1, 1}}));
    EXPECT_EQ(pauses_of(pc, {2.5}, "x", " DEL NOTHERE"),
              (std::vector<InPause>{{18, 1, 2}, {20, 1, 3}}));
}

}  // namespace
}  // namespace zv::test
