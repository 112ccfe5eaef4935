// The saver's message table and its reading of ZOR.CFG, routine by routine
// on the emulated PC.

#include <gtest/gtest.h>

#include "pc/devices/clock.h"
#include "saver_pc.h"
#include "zorsav/saver_state.h"

namespace zv::test {
namespace {

zorsav::MessageTable built_in(std::string_view time, std::string_view date) {
    return {
        "  Zorvant Screen Saver !  ", "  Touch a key to return!  ",
        "  Screen Saver Running!!  ", "  I am on a coffee break  ",
        "  Please conserve energy  ", "  You have been LOAFING since " + std::string(time) + "  ",
        "  The menu is resting...  ", "  Press any key for menu  ",
        "  Saving this screen now  ", "  Today's Date is " + std::string(date) + "  ",
        "  Move the mouse - DUDE!  ",
    };
}

zorsav::SaverState saver_on(TestPc& pc) {
    zorsav::SaverState saver;
    saver.pc = &pc.machine();
    saver.configuration = {"C", "ZORVANT", "SOUND", "NO MOUSE", "1"};
    return saver;
}

TEST(SaverMessages, TheFileReplacesTheSlotsItsLinesReach) {
    const std::string long_line(100, 'L');
    std::string twelve;
    for (int i = 1; i <= 12; ++i) {
        twelve += "LINE " + std::to_string(i) + "\r\n";
    }
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::vector<std::pair<int, std::string>> replaced;  // slot (1-11), text
    } cases[] = {
        {"no file", std::nullopt, {}},
        {"an empty file", "", {}},
        {"three lines, the second a comment",
         "FIRST\r\n;\r\n  THIRD, WITH A COMMA  \r\n",
         {{1, "FIRST"}, {3, "THIRD, WITH A COMMA"}}},
        {"a comment with text and an empty line",
         "; not shown\r\n   \r\nTHIRD\r\n",
         {{3, "THIRD"}}},
        {"twelve lines",
         twelve,
         {{1, "LINE 1"},
          {2, "LINE 2"},
          {3, "LINE 3"},
          {4, "LINE 4"},
          {5, "LINE 5"},
          {6, "LINE 6"},
          {7, "LINE 7"},
          {8, "LINE 8"},
          {9, "LINE 9"},
          {10, "LINE 10"}}},
        {"a line too long for a row", long_line + "\r\n", {{1, std::string(78, 'L')}}},
        {"a last line without its line end", "ONE\r\nTWO", {{1, "ONE"}, {2, "TWO"}}},
        {"lines ended by CR alone",
         "FIRST\rSECOND\rTHIRD\r",
         {{1, "FIRST"}, {2, "SECOND"}, {3, "THIRD"}}},
        {"one line ended by each of CR LF, CR and LF",
         "FIRST\r\n\rTHIRD\n",
         {{1, "FIRST"}, {3, "THIRD"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        pc.install_system(cfg_keyboard);
        if (c.file) {
            pc.write_file("C:\\ZORVANT\\ZORSAVER.DAT", *c.file);
        }
        zorsav::SaverState saver = saver_on(pc);
        zorsav::MessageTable expected = built_in("09:00", "12-21");
        for (const auto& [slot, text] : c.replaced) {
            expected[slot - 1] = text;
        }
        EXPECT_EQ(zorsav::build_message_table(saver), expected);
    }
}

TEST(SaverMessages, SlotSixShowsWhenTheCycleBegan) {
    TestPcOptions options;
    options.pacing_microseconds = 100000;
    TestPc pc(options);
    pc.install_system(cfg_keyboard);
    zorsav::SaverState saver = saver_on(pc);
    EXPECT_EQ(zorsav::build_message_table(saver)[5], "  You have been LOAFING since 09:00  ");
    while (pc.machine().elapsed_seconds() < 61) {
        pc.machine().idle_poll();
    }
    EXPECT_EQ(zorsav::build_message_table(saver)[5], "  You have been LOAFING since 09:01  ");
}

TEST(SaverMessages, InTheLastHalfSecondOfADaySlotsSixAndTenAgree) {
    TestPcOptions options;
    options.clock = {1994, 12, 31, 23, 59, 59};
    TestPc pc(options);
    pc.install_system(cfg_keyboard);
    pc.machine().clock().set_time(8'639'960);  // 23:59:59.60
    zorsav::SaverState saver = saver_on(pc);
    EXPECT_EQ(zorsav::build_message_table(saver), built_in("00:00", "01-01"));
}

TEST(SaverConfiguration, CorrectedAlwaysAndWrittenBackOnlyWithoutADriver) {
    struct Case {
        const char* read;
        int buttons;
        zv::ConfigurationLines used;
        const char* after;
    } cases[] = {
        {"C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n",
         0,
         {"C", "ZORVANT", "SOUND", "NO MOUSE", "0"},
         "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n0\r\n"},
        {"C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n",
         1,
         {"C", "ZORVANT", "SOUND", "MOUSE", "0"},
         "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n"},
        {"D\r\nOTHER\r\nNO SOUND\r\nNO MOUSE\r\n-1\r\nMORE\r\n",
         1,
         {"C", "ZORVANT", "NO SOUND", "NO MOUSE", "0"},
         "D\r\nOTHER\r\nNO SOUND\r\nNO MOUSE\r\n-1\r\nMORE\r\n"},
        {"D\r\nOTHER\r\nNO SOUND\r\nMOUSE \r\n5\r\nMORE\r\n",
         0,
         {"C", "ZORVANT", "NO SOUND", "MOUSE ", "5"},
         "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE \r\n5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read) + " buttons " + std::to_string(c.buttons));
        TestPc pc;
        pc.install_system(c.read);
        zorsav::SaverState saver;
        saver.pc = &pc.machine();
        saver.mouse_buttons = c.buttons;
        zorsav::load_saver_configuration(saver);
        EXPECT_EQ(saver.configuration.install_drive, c.used.install_drive);
        EXPECT_EQ(saver.configuration.install_dir_name, c.used.install_dir_name);
        EXPECT_EQ(saver.configuration.sound_setting, c.used.sound_setting);
        EXPECT_EQ(saver.configuration.mouse_setting, c.used.mouse_setting);
        EXPECT_EQ(saver.configuration.saver_minutes, c.used.saver_minutes);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), c.after);
    }
}

TEST(SaverConfiguration, TheWholeRunRewritesTheFileOnlyWithoutADriver) {
    for (bool driver : {false, true}) {
        SCOPED_TRACE(driver ? "with a driver" : "without a driver");
        TestPcOptions options;
        options.mouse_driver = driver;
        TestPc pc(options);
        pc.install_system("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n");
        pc.wait(0.5);
        // Read back before the menu, which has its own rewrite rule.
        std::optional<std::string> cfg;
        pc.then([&](pc::Machine&) { cfg = pc.read_file("C:\\ZORVANT\\ZOR.CFG"); });
        pc.key("X");
        pc.run("zorsav");
        EXPECT_EQ(cfg, driver ? "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n"
                              : "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n0\r\n");
    }
}

}  // namespace
}  // namespace zv::test
