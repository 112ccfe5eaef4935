// The real-DOS build on the period PCs DOSBox can be, each with its 386-class
// CPU, beside the emulated PC: DOS reporting 3.30, a Hercules (monochrome:
// video memory at B000h, where SCRSNAP reads it), a CGA, an EGA, a Tandy and
// a PCjr, and the VGA that the other window tests run on. Each goes through
// the installation, the menu with its entries, the saver and a click on an
// entry, and the pass rule is that video memory holds the same characters and
// attributes as on the emulated PC, so as on the VGA run (what a monochrome
// adapter makes of the colours is the adapter's).

#include "dosbox_window/window_fixture.h"

namespace zv::test {
namespace {

struct Machine {
    const char* name;
    const char* setting;                 // DOSBox's machine=
    std::vector<std::string> own_lines;  // DOSBox's own commands first
};

const Machine machines[] = {
    {"Vga", "svga_s3", {}},       {"Dos330", "svga_s3", {"VER SET 3 30", "VER > C:\\DOSVER.TXT"}},
    {"Hercules", "hercules", {}}, {"Cga", "cga", {}},
    {"Ega", "ega", {}},           {"Tandy", "tandy", {}},
    {"Pcjr", "pcjr", {}},
};

class OnEveryMachine : public DosBoxWindowTest, public ::testing::WithParamInterface<Machine> {};

TEST_P(OnEveryMachine, InstallationMenuSaverAndAClickShowAsOnTheEmulatedPc) {
    const Machine& machine = GetParam();
    dosbox_->set_machine(machine.setting);
    dosbox_->set_own_commands(machine.own_lines);
    std::vector<std::string> commands = menu_with_mouse;
    commands.push_back("C:\\ZORVANT\\ZORSAV");
    const Input off_every_entry = pointer_in_cell(2, 60, 0, 0);
    const Input on_mygame = pointer_in_cell(3, 23, 3, 2);
    const auto shots =
        run_and_compare(commands, {
                                      {exit_label, false, off_every_entry},
                                      {"", false, on_mygame},
                                      {"", false, Input::key("x", "x"), false},
                                      {"MAGIC", true, Input::none(), false},
                                      {"", false, pointer_in_cell(6, 6, 0, 0), false, false},
                                      {exit_label, false, off_every_entry},
                                      {"", false, on_mygame},
                                      {"", false, Input::click("left"), false},
                                      {exit_label, false, off_every_entry},
                                  });
    EXPECT_EQ(file_on_both('D', "GAMES\\MYGAME\\ARGS.TXT"), "/S\r\n");
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[0].screen.row(3).substr(0, 38), " GAMES     GO        MYGAME    ZORVANT");
    EXPECT_EQ(shots[1].screen.row(2).substr(26, 27), "** Click - RUN  MYGAME   **");
    EXPECT_EQ(shots[2].screen.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
    EXPECT_EQ(shots[4].screen.row(3).substr(0, 38), " GAMES     GO        MYGAME    ZORVANT");
    if (!machine.own_lines.empty()) {
        EXPECT_NE(dosbox_->read_file('C', "DOSVER.TXT").value_or("").find("DOS version 3.30"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, OnEveryMachine, ::testing::ValuesIn(machines),
                         [](const auto& machine) { return std::string(machine.param.name); });

}  // namespace
}  // namespace zv::test
