#include "support/both_pcs_scenario.h"

#include <filesystem>
#include <fstream>

#include "support/both_pcs.h"
#include "support/emulated_steps.h"

namespace zv::test {

namespace fs = std::filesystem;

const std::vector<std::string> installed_with_an_entry = {
    "A:", "T:\\KEYS \\r", "ZORVANT", "T:\\KEYS \\r", "CALL ZORVANT MYGAME D GAMES\\MYGAME PLAY /s",
};

const std::vector<std::string> menu_with_mouse = [] {
    std::vector<std::string> commands = installed_with_an_entry;
    commands.insert(commands.end(), {"T:\\KEYS MD", "CALL ZORVANT CFG"});
    return commands;
}();

const std::string exit_label = "** Click - EXIT to DOS ! **";

Input pointer_in_cell(int row, int column, int dx, int dy) {
    return Input::pointer((column - 1) * 8 + dx, (row - 1) * 8 + dy);
}

void BothPcsScenarioTest::SetUp() {
    ZV_NEED_DOSBOX();
    dosbox_ = std::make_unique<DosBox>();
    prepare_both_pcs(*dosbox_, emulated_);
}

std::vector<Snapshot> BothPcsScenarioTest::run_and_compare(const std::vector<std::string>& commands,
                                                           const std::vector<Step>& steps) {
    const std::vector<Snapshot> real = run_on_real_pc(commands, steps);
    EmulatedSteps emulated(steps);
    emulated_.machine().set_front_end(&emulated);
    emulated_.run_script_then_prompt(commands);
    emulated_.machine().set_front_end(nullptr);
    const std::vector<Snapshot>& expected = emulated.snapshots();
    EXPECT_EQ(real.size(), expected.size())
        << "snapshots taken on the real PC and on the emulated PC";
    std::vector<const Step*> compared;
    for (const Step& step : steps) {
        if (step.compare) {
            compared.push_back(&step);
        }
    }
    for (std::size_t i = 0; i < real.size() && i < expected.size(); ++i) {
        SCOPED_TRACE("snapshot " + std::to_string(i + 1));
        const int rows = compared[i]->rows;
        std::string differences = screen_differences(expected[i].screen, real[i].screen);
        if (rows < 25) {
            ScreenDump top_expected = expected[i].screen;
            ScreenDump top_real = real[i].screen;
            const std::size_t below = static_cast<std::size_t>(rows) * 160;
            top_expected.bytes.replace(below, 4002 - below, 4002 - below, '\0');
            top_real.bytes.replace(below, 4002 - below, 4002 - below, '\0');
            differences = screen_differences(top_expected, top_real);
        }
        EXPECT_EQ(differences, "");
        // Where the test placed the pointer both drivers report that pixel
        // (or where the real one is known to report it); elsewhere the
        // emulated one reports its cell's top left pixel.
        if (compared[i]->input.kind == Input::Kind::pointer) {
            const auto [x, y] = reported_on_real_pc(expected[i].x, expected[i].y);
            EXPECT_EQ(x, real[i].x);
            EXPECT_EQ(y, real[i].y);
        }
    }
    return real;
}

std::optional<std::string> BothPcsScenarioTest::file_on_both(char drive, const std::string& path) {
    const auto real = dosbox_->read_file(drive, path);
    std::string host = path;
    for (char& c : host) {
        c = c == '\\' ? '/' : c;
    }
    const fs::path file = emulated_.drive(drive) / host;
    const std::optional<std::string> expected =
        fs::is_regular_file(file) ? std::optional(read_bytes(file)) : std::nullopt;
    EXPECT_EQ(real, expected) << path;
    return real == expected ? real : std::nullopt;
}

void BothPcsScenarioTest::install_from_drive_a() {
    const auto shots =
        run_and_compare({"A:", "ZORVANT"}, {
                                               {"AUTO-INSTALLATION.", false, Input::none()},
                                               {"", false, Input::key("Return", "Enter"), false},
                                               {"MAIN  MENU", false, Input::none()},
                                           });
    EXPECT_EQ(file_on_both('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].screen.row(3).substr(0, 28), " GAMES     GO        ZORVANT");
}

void BothPcsScenarioTest::drive_the_configuration_screen() {
    const auto shots = run_and_compare({"A:", "T:\\KEYS \\r", "ZORVANT", "CALL ZORVANT CFG"},
                                       {
                                           {"Make your Selection!", false, Input::none()},
                                           {"", false, Input::key("m", "m")},
                                           {"", false, Input::key("t", "t")},
                                           {"", false, Input::key("s", "s")},
                                           {"", false, Input::key("d", "d"), false},
                                           {exit_label, false, pointer_in_cell(2, 60, 0, 0)},
                                       });
    EXPECT_EQ(file_on_both('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n2\r\n");
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_TRUE(shows(shots[1].screen, "ouse = MOUSE"));
}

void BothPcsScenarioTest::end_the_saver(bool click) {
    std::vector<std::string> commands = menu_with_mouse;
    commands.push_back("C:\\ZORVANT\\ZORSAV");
    Step touch{"", false, Input::click("left"), false};
    if (!click) {
        touch = {"", false, pointer_in_cell(6, 6, 0, 0), false, false};
    }
    const auto shots =
        run_and_compare(commands, {
                                      {exit_label, false, Input::key("x", "x"), false},
                                      {"MAGIC", true, Input::none(), false},
                                      touch,
                                      {exit_label, false, Input::none()},
                                      {"", false, pointer_in_cell(2, 60, 0, 0)},
                                  });
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].screen.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
}

void BothPcsScenarioTest::prepare_on_both(const std::vector<std::string>& commands) {
    ASSERT_TRUE(dosbox_->run(commands));
    emulated_.run_script(commands);
}

void BothPcsScenarioTest::write_on_both(const std::string& path,
                                        std::optional<std::string_view> bytes) {
    std::string host = path;
    for (char& c : host) {
        c = c == '\\' ? '/' : c;
    }
    for (const fs::path& drive : {dosbox_->drive('C'), emulated_.drive('C')}) {
        if (bytes) {
            std::ofstream(drive / host, std::ios::binary) << *bytes;
        } else {
            fs::remove(drive / host);
        }
    }
}

}  // namespace zv::test
