// The error box and the entries it appends to C:\ZORVANT\ZOR.ERR.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "menu_pc.h"
#include "pc/devices/clock.h"

namespace zv::test {
namespace {

const std::string stars(65, '*');

std::string log_entry(std::string_view numbers) {
    return stars + "\r\n09:00:00  12-21-2026  ***  ERROR CODE = " + std::string(numbers) + "\r\n" +
           stars + "\r\n";
}

void expect_box(TestPc& pc) {
    const char* rows[] = {
        " *********************  ZORVANT  ************************ ",
        " ***          AN ERROR HAS BEEN ENCOUNTERED!          *** ",
        " ***               ** PROBABLE CAUSES **              *** ",
        " ***           Erased/Modified ZOR.CFG File           *** ",
        " ***    ZOR.EXE  Executed from the Wrong Directory    *** ",
        " ***            Internal Programming Error            *** ",
        " ***   --------------------------------------------   *** ",
        " ***     Please re-install from the original disk     *** ",
    };
    const std::string box_attributes =
        std::string(10, '\x07') + std::string(58, '\x6F') + std::string(12, '\x07');
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (row >= 6 && row <= 16) {
            const std::string text = row <= 13 ? rows[row - 6] : std::string(58, ' ');
            EXPECT_EQ(pc.row(row), padded(std::string(10, ' ') + text));
            EXPECT_EQ(pc.row_attributes(row), box_attributes);
        } else {
            EXPECT_EQ(pc.row(row), std::string(80, ' '));
            EXPECT_EQ(pc.row_attributes(row), blank_attributes);
        }
    }
    EXPECT_EQ(pc.machine().cursor().row, 20);  // where the DOS prompt comes
    ASSERT_FALSE(pc.sounds().empty());
    EXPECT_EQ(pc.sounds().back().kind, pc::SoundEvent::Kind::beep);
}

TEST(ErrorBox, EachFailureLogsItsCodeAndStep) {
    struct Case {
        const char* what;
        std::function<void(TestPc&)> damage;
        const char* tail;
        const char* numbers;
    } cases[] = {
        {"GO.BAT missing", [](TestPc& pc) { pc.machine().files().remove("C:\\ZORVANT\\GO.BAT"); },
         "", " 0  in line number  0 "},
        {"GO.BAT empty", [](TestPc& pc) { pc.write_file("C:\\ZORVANT\\GO.BAT", ""); }, "",
         " 0  in line number  0 "},
        {"ZORVANT.BAT missing",
         [](TestPc& pc) { pc.machine().files().remove("C:\\ZORVANT\\ZORVANT.BAT"); }, "",
         " 0  in line number  0 "},
        {"first word of nine characters", [](TestPc&) {}, " ABCDEFGHI", " 0  in line number  0 "},
        {"ZOR.CFG missing", [](TestPc& pc) { pc.machine().files().remove("C:\\ZORVANT\\ZOR.CFG"); },
         "", " 53  in line number  110 "},
        {"ZOR.CFG of four lines",
         [](TestPc& pc) {
             pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n");
         },
         "", " 62  in line number  110 "},
        {"game directory missing",
         [](TestPc& pc) {
             pc.machine().files().remove("C:\\ZORVANT\\GAMES\\GO.BAT");
             pc.machine().files().remove("C:\\ZORVANT\\GAMES\\ZORVANT.BAT");
             pc.machine().files().remove_directory("C:\\ZORVANT\\GAMES");
         },
         " GAMES", " 76  in line number  90 "},
        {"COMSPEC naming no file",
         [](TestPc& pc) { pc.machine().set_environment("COMSPEC", "C:\\NOPE.COM"); }, "",
         " 53  in line number  100 "},
        {"COMSPEC naming no directory",
         [](TestPc& pc) { pc.machine().set_environment("COMSPEC", "C:\\NODIR\\COMMAND.COM"); }, "",
         " 76  in line number  100 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        pc.install_system(cfg_keyboard);
        c.damage(pc);
        const pc::ProgramOutcome outcome = run_unattended(pc, c.tail);
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_EQ(outcome.message, "");
        expect_box(pc);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.ERR"), log_entry(c.numbers));
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR_DIR.ZO$"));
    }
}

// The PC's own command interpreter runs the command lines for every COMSPEC
// that names a file that is there, and for its default, C:\COMMAND.COM,
// which stands for it though no such file is on C:.
TEST(ErrorBox, NoneForACommandInterpreterThatIsThere) {
    for (const char* comspec : {"C:\\COMMAND.COM", "c:\\command.com", "C:\\DOS\\SHELL.COM",
                                "C:\\ZORVANT\\ZOR.EXE", "ZOR.CFG"}) {
        SCOPED_TRACE(comspec);
        TestPc pc;
        pc.install_system(cfg_keyboard);
        pc.write_file("C:\\DOS\\SHELL.COM", "another interpreter");
        pc.machine().set_environment("COMSPEC", comspec);
        const pc::ProgramOutcome outcome = run_unattended(pc);
        EXPECT_EQ(outcome.message, "");
        EXPECT_EQ(pc.row(1), title_text("MAIN"));
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR.ERR"));
    }
}

TEST(ErrorBox, ThreeFailuresLeaveNineLinesOldestFirst) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    pc.machine().files().remove("C:\\ZORVANT\\ZOR.CFG");
    run_unattended(pc);
    run_unattended(pc, " ABCDEFGHI");
    pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\n");
    run_unattended(pc);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.ERR"), log_entry(" 53  in line number  110 ") +
                                                        log_entry(" 0  in line number  0 ") +
                                                        log_entry(" 62  in line number  110 "));
}

TEST(ErrorBox, InTheLastHalfSecondOfADayTheEntryHasTheNextDay) {
    TestPcOptions options;
    options.clock = {1994, 12, 31, 23, 59, 59};
    options.pacing_microseconds = 0;  // the entry is written before midnight itself
    TestPc pc(options);
    pc.install_system(cfg_keyboard);
    pc.machine().files().remove("C:\\ZORVANT\\GO.BAT");
    pc.machine().clock().set_time(8'639'960);  // 23:59:59.60
    pc.wait(0.3);
    pc.run("zor");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.ERR"),
              stars + "\r\n00:00:00  01-01-1995  ***  ERROR CODE =  0  in line number  0 \r\n" +
                  stars + "\r\n");
}

TEST(ErrorBox, AnErrorLogThatCannotBeWrittenIsSkipped) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    pc.make_directory("C:\\ZORVANT\\ZOR.ERR");  // a folder in the log's place
    pc.machine().files().remove("C:\\ZORVANT\\ZOR.CFG");
    const pc::ProgramOutcome outcome = run_unattended(pc);
    EXPECT_EQ(outcome.message, "");
    expect_box(pc);
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR_DIR.ZO$"));
    EXPECT_EQ(
        std::count_if(pc.sounds().begin(), pc.sounds().end(),
                      [](const pc::SoundEvent& s) { return s.kind == pc::SoundEvent::Kind::beep; }),
        1);
}

}  // namespace
}  // namespace zv::test
