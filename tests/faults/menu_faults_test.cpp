// The menu program on a full disk, with a read-only ZOR.CFG and with a menu
// directory it cannot read: each ends on the error box (with a log entry
// when the log can be written), the run ends normally, no listing file is
// left, and nothing outside C:\ZORVANT changes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fault_pc.h"
#include "pc/runtime/host_files.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

const std::string configuration = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";

// The failure code of the last entry in ZOR.ERR, or -1 without one.
int logged_code(TestPc& pc) {
    const auto log = pc.read_file("C:\\ZORVANT\\ZOR.ERR");
    if (!log) {
        return -1;
    }
    const std::string marker = "ERROR CODE = ";
    const std::size_t at = log->rfind(marker);
    return at == std::string::npos ? -1 : std::stoi(log->substr(at + marker.size()));
}

// The clock reads and chirps of a run are polls: the wait lets it run on.
pc::ProgramOutcome run_menu(TestPc& pc, std::string_view tail = "") {
    pc.wait(5);
    return pc.run("zor", tail);
}

// No listing file is left in either menu directory.
bool listing_left(const FaultPc& fault) {
    for (const auto& [name, bytes] : fault.menu_directory()) {
        if (name.ends_with("ZOR_DIR.ZO$")) {
            return true;
        }
    }
    return false;
}

void expect_error_box(FaultPc& fault) {
    EXPECT_TRUE(shows_row(screen_rows(fault.pc().machine()), error_box_row));
    EXPECT_FALSE(listing_left(fault));
}

// As with DOS redirection, the listing holds the lines that fit: here none,
// so the menu comes up empty, with its help line.
TEST(MenuFaults, AFullDiskWithoutRoomForTheListingGivesAnEmptyMenu) {
    FaultPc fault(-50);
    TestPc& pc = fault.pc();
    const HostTree outside = fault.outside_menu_directory();
    const auto outcome = run_menu(pc);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.message, "");
    const ScreenRows rows = screen_rows(pc.machine());
    EXPECT_EQ(rows[0].substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
    EXPECT_EQ(rows[2], padded(""));
    EXPECT_TRUE(shows_row(rows, " Type ZORVANT to get help"));
    EXPECT_FALSE(listing_left(fault));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), configuration);
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

TEST(MenuFaults, AFullDiskKeepsTheSettingsTheMenuCouldNotWriteBack) {
    // No mouse driver: the menu writes ZOR.CFG back, and finds no room.
    FaultPc fault(0, false);
    TestPc& pc = fault.pc();
    pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n5\r\n");
    const HostTree outside = fault.outside_menu_directory();
    run_menu(pc);
    expect_error_box(fault);
    EXPECT_EQ(logged_code(pc), -1);  // no room for the log either
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n5\r\n");
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

TEST(MenuFaults, AReadOnlyConfigurationThatMustBeWrittenBackEndsOnTheErrorBox) {
    FaultPc fault(std::nullopt, false);  // no mouse driver: the menu writes ZOR.CFG back
    TestPc& pc = fault.pc();
    fault.set_read_only("ZORVANT/ZOR.CFG", true);
    const HostTree outside = fault.outside_menu_directory();
    run_menu(pc);
    expect_error_box(fault);
    EXPECT_EQ(logged_code(pc), 70);  // Permission denied
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), configuration);
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

// The saver has no trap: a ZOR.CFG it cannot write back ends it with the
// PC's one-line report naming the failure, and the old file stays.
TEST(SaverFaults, AConfigurationThatCannotBeWrittenBackEndsTheSaverWithAReport) {
    for (const bool read_only : {true, false}) {
        FaultPc fault(read_only ? std::nullopt : std::optional<std::int64_t>(0), false);
        TestPc& pc = fault.pc();
        pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
        if (read_only) {
            fault.set_read_only("ZORVANT/ZOR.CFG", true);
        }
        const HostTree outside = fault.outside_menu_directory();
        pc.wait(5);
        const auto outcome = pc.run("zorsav");
        EXPECT_NE(outcome.message.find(read_only ? "Permission denied" : "Disk full"),
                  std::string::npos)
            << outcome.message;
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
        EXPECT_EQ(fault.outside_menu_directory(), outside);
    }
}

// C:\ZORVANT\GAMES in forms the menu cannot read; the main menu still works.
class UnreadableMenuDirectory : public ::testing::TestWithParam<std::string> {};

TEST_P(UnreadableMenuDirectory, TheGameMenuEndsOnTheErrorBoxAndTheMainMenuStillShows) {
    FaultPc fault(std::nullopt);
    TestPc& pc = fault.pc();
    const fs::path games = fault.host("ZORVANT/GAMES");
    const fs::path elsewhere = pc.host_folder('C').parent_path() / "ELSEWHERE";
    fs::create_directories(elsewhere);
    const std::string form = GetParam();
    if (form == "no read permission") {
        if (::geteuid() == 0) {
            GTEST_SKIP() << "permissions do not stop root";
        }
        fs::permissions(games, fs::perms::none);
    } else {
        fs::remove_all(games);
        if (form == "a file in its place") {
            pc::write_host_file(games, "not a folder");
        } else if (form == "a symlink out of the drive") {
            fs::create_directory_symlink(elsewhere, games);
        } else if (form == "a symlink to itself") {
            fs::create_directory_symlink("GAMES", games);
        } else if (form == "a dangling symlink") {
            fs::create_directory_symlink("NOWHERE", games);
        }
    }
    const HostTree outside = fault.outside_menu_directory();

    const auto outcome = run_menu(pc, " GAMES");
    EXPECT_EQ(outcome.exit_code, 0);
    expect_error_box(fault);
    EXPECT_EQ(logged_code(pc), 76);  // Path not found
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(fault.outside_menu_directory(), outside);

    run_menu(pc);
    EXPECT_EQ(pc.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
    if (form == "no read permission") {
        fs::permissions(games, fs::perms::owner_all);  // so that the folder can be removed
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, UnreadableMenuDirectory,
                         ::testing::Values("no read permission", "a file in its place",
                                           "a symlink out of the drive", "a symlink to itself",
                                           "a dangling symlink"));

}  // namespace
}  // namespace zv::test
