// The command tool's stamps in the last half second of a day: an entry's
// header, the batch headers of INSTALL and the heading of SHOW round up to
// 00:00:00 of the next day, the year rolling over with it.

#include <gtest/gtest.h>

#include <functional>

#include "pc/devices/clock.h"
#include "screen_check.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

const std::string next_day = "01-01-1995";

// Lines 4 and 5 of a batch file as the tool writes them at that moment.
std::string stamped_lines(const std::string& date, const std::string& time) {
    return ": **  Created by version 4.50 on " + date + "\r\n: **  at " + time + "\r\n";
}

// The same two lines of a file the tool wrote ("(missing)" for no file).
std::string stamp_lines_of(const std::optional<std::string>& file) {
    const std::string text = file.value_or("(missing)");
    const std::size_t start = text.find(": **  Created");
    const std::size_t end = text.find("\r\n", text.find("\r\n", start) + 2);
    return start == std::string::npos ? text : text.substr(start, end + 2 - start);
}

TEST(MidnightStamps, TheLastHalfSecondOfADayStampsTheNextDay) {
    struct Case {
        const char* what;
        const char* tail;
        // Checks the files, and the screen of the key wait that follows the stamp.
        std::function<void(TestPc&, const Snapshot&)> check;
    } cases[] = {
        {"a new entry", " NEWGAME D GAMES PLAY",
         [](TestPc& pc, const Snapshot&) {
             EXPECT_EQ(stamp_lines_of(pc.read_file("C:\\ZORVANT\\NEWGAME.BAT")),
                       stamped_lines(next_day, "00:00:00"));
         }},
        {"an upgrade", " INSTALL",
         [](TestPc& pc, const Snapshot&) {
             for (const char* file : {"GO.BAT", "GAMES.BAT", "ZORVANT.BAT"}) {
                 SCOPED_TRACE(file);
                 EXPECT_EQ(stamp_lines_of(pc.read_file(std::string("C:\\ZORVANT\\") + file)),
                           stamped_lines(next_day, "00:00:00"));
             }
         }},
        {"the listing of an entry", " SHOW MYGAME",
         [](TestPc&, const Snapshot& waiting) {
             EXPECT_EQ(waiting.text[5].substr(0, 51),
                       "[C:\\ZORVANT\\MYGAME.BAT] as of " + next_day + " (00:00:00)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPcOptions options;
        options.clock = {1994, 12, 31, 23, 59, 59};
        // Polls cost no time: the stamps are taken before midnight itself.
        options.pacing_microseconds = 0;
        TestPc pc(options);
        pc.install_system();
        pc.write_file("C:\\ZORVANT\\MYGAME.BAT", "@echo off\r\n");
        pc.add_drive('D');
        pc.write_file("D:\\GAMES\\PLAY.EXE", "a program");
        pc.set_current("C:\\ZORVANT");
        pc.machine().clock().set_time(8'639'960);  // 23:59:59.60
        Snapshot waiting;
        pc.wait(0.3);
        capture(pc, waiting);
        pc.key("Enter");
        pc.wait(0.01);
        pc.run("zorvant", c.tail);
        c.check(pc, waiting);
    }
}

}  // namespace
}  // namespace zv::test
