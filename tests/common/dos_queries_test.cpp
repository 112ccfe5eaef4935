#include "common/dos_queries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dos_call.h"
#include "support/test_pc.h"
#include "watched_pc.h"

namespace zv {
namespace {

using test::TestPc;
using test::TestPcOptions;
using test::WatchedPc;

void write_host_file(const std::filesystem::path& path, std::size_t bytes) {
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

constexpr std::string_view configuration = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
constexpr auto configuration_size = static_cast<std::int32_t>(configuration.size());

class FileSize : public ::testing::Test {
  protected:
    FileSize() {
        pc.write_file("C:\\ZORVANT\\ZOR.CFG", configuration);
        pc.make_directory("C:\\ZORVANT\\GAMES");
        pc.write_file("C:\\ZORVANT\\EMPTY.DAT", "");
        pc.write_file("C:\\LIST\\A.TXT", "aaa");
        pc.write_file("C:\\LIST\\B.TXT", "bbbbb");
        pc.write_file("C:\\BIG\\LARGE.BIN", std::string(70000, 'z'));
        pc.make_directory("C:\\HID");
        write_host_file(pc.host_folder('C') / "HID" / ".secret", 7);  // DOS sees SE2FAD~1
        pc.write_file("C:\\HID\\VISIBLE.TXT", "vi");
        pc.write_file("C:\\RO\\LOCKED.TXT", "lock");
        std::filesystem::permissions(pc.host_folder('C') / "RO" / "LOCKED.TXT",
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }

    TestPc pc;
};

TEST_F(FileSize, SizeOfTheFirstNormalFileThatMatches) {
    struct Case {
        const char* name;
        std::int32_t size;
    } cases[] = {
        {"C:\\ZORVANT\\ZOR.CFG", configuration_size},
        {"c:\\zorvant\\zor.cfg", configuration_size},
        {"C:\\ZORVANT\\NONE.CFG", 0},   // missing
        {"C:\\NOWHERE\\ZOR.CFG", 0},    // path not found
        {"C:\\ZORVANT\\GAMES", 0},      // a directory
        {"C:\\ZORVANT\\EMPTY.DAT", 0},  // empty reads as missing
        {"C:\\HID\\SE2FAD~1", 0},       // a hidden file
        {"C:\\HID\\*.*", 2},            // the hidden file comes first and is passed over
        {"C:\\RO\\LOCKED.TXT", 4},      // read-only files count
        {"C:\\LIST\\*.TXT", 3},         // first match in directory order
        {"C:\\LIST\\?.TXT", 3},
        {"C:\\LIST\\B.*", 5},
        {"C:\\BIG\\LARGE.BIN", 70000},  // all four bytes of the size field
        {"Q:\\ZOR.CFG", 0},             // no such drive
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_size(pc.machine(), c.name), c.size) << c.name;
    }
}

TEST_F(FileSize, RelativeNamesUseTheCurrentDirectory) {
    pc.set_current("C:\\ZORVANT");
    EXPECT_EQ(file_size(pc.machine(), "ZOR.CFG"), configuration_size);
    EXPECT_EQ(file_size(pc.machine(), "..\\LIST\\B.TXT"), 5);
}

TEST_F(FileSize, NameTooLongForAnyDosPathMatchesNothing) {
    EXPECT_EQ(file_size(pc.machine(), "C:\\" + std::string(300, 'A')), 0);
}

TEST_F(FileSize, TheCallersDtaAndItsBytesSurvive) {
    Platform& machine = pc.machine();
    const FarAddress callers_dta{0x2000, 0x0100};
    for (std::uint16_t i = 0; i < 43; ++i) {
        machine.poke(callers_dta.plus(i), 0xA5);
    }
    Registers set;
    set.ds = callers_dta.segment;
    set.dx = callers_dta.offset;
    dos_call(machine, 0x1A, set);

    for (const char* name : {"C:\\ZORVANT\\ZOR.CFG", "C:\\ZORVANT\\NONE.CFG"}) {
        file_size(machine, name);
        Registers now;
        dos_call(machine, 0x2F, now);
        EXPECT_EQ(now.es, callers_dta.segment) << name;
        EXPECT_EQ(now.bx, callers_dta.offset) << name;
        for (std::uint16_t i = 0; i < 43; ++i) {
            ASSERT_EQ(machine.peek(callers_dta.plus(i)), 0xA5) << name << " byte " << i;
        }
    }
}

TEST_F(FileSize, AsksFindFirstForNormalFilesOnly) {
    WatchedPc watched(pc.machine());
    file_size(watched, "C:\\LIST\\*.TXT");
    std::vector<std::uint8_t> functions;
    for (const auto& call : watched.calls()) {
        ASSERT_EQ(call.number, 0x21);
        functions.push_back(static_cast<std::uint8_t>(call.in.ax >> 8));
        if (functions.back() == 0x4E) {
            EXPECT_EQ(call.in.cx, 0);
        }
    }
    EXPECT_EQ(functions, (std::vector<std::uint8_t>{0x2F, 0x1A, 0x4E, 0x1A}));
}

struct DriveCountCase {
    int diskettes;
    const char* drives;  // hard drives mapped besides C
    char network_drive;  // answers function 32h with FFh although mapped; 0 for none
    int count;
};

TEST(DriveAndDirectory, CountsDrivesUpToTheFirstThatFailsTheProbe) {
    const DriveCountCase cases[] = {
        {2, "D", 0, 4},
        {2, "DE", 0, 5},
        {2, "DEFG", 'F', 5},  // a network drive ends the count
        {2, "E", 0, 3},       // a gap ends it too
        {1, "", 0, 1},        // one diskette: B is probed and is absent
        {4, "D", 0, 4},       // four diskettes: probing starts at E
        {2, "DEFGHIJKLMNOPQRSTUVWXYZ", 0, 26},
    };
    for (const DriveCountCase& c : cases) {
        TestPcOptions options;
        options.diskette_drives = c.diskettes;
        TestPc pc(options);
        for (const char* letter = c.drives; *letter != 0; ++letter) {
            pc.add_drive(*letter);
        }
        WatchedPc watched(pc.machine());
        watched.answer_with([&](std::uint8_t number, Registers& registers) {
            if (number != 0x21 || registers.ah() != 0x32 || c.network_drive == 0 ||
                registers.dl() != c.network_drive - 'A' + 1) {
                return false;
            }
            registers.set_al(0xFF);
            return true;
        });
        DriveAndDirectory answers;
        drive_and_directory(watched, answers);
        EXPECT_EQ(answers.count, c.count) << c.diskettes << " diskettes, C" << c.drives;

        // Diskette drives are never probed.
        for (const auto& call : watched.calls()) {
            if (call.number == 0x21 && call.in.ah() == 0x32) {
                EXPECT_GT(call.in.dl(), c.diskettes);
            }
        }
    }
}

TEST(DriveAndDirectory, CurrentDriveAndDirectory) {
    struct Case {
        const char* current;
        int drive;
        const char* directory;
    } cases[] = {
        {"C:\\", 3, "C:\\"},
        {"C:\\ZORVANT", 3, "C:\\ZORVANT"},
        {"C:\\ZORVANT\\GAMES", 3, "C:\\ZORVANT\\GAMES"},
        {"D:\\", 4, "D:\\"},
        {"D:\\OLD", 4, "D:\\OLD"},
    };
    for (const Case& c : cases) {
        TestPc pc;
        pc.add_drive('D');
        pc.make_directory("C:\\ZORVANT\\GAMES");
        pc.make_directory("D:\\OLD");
        pc.set_current(c.current);
        DriveAndDirectory answers;
        drive_and_directory(pc.machine(), answers);
        EXPECT_EQ(answers.drive, c.drive) << c.current;
        EXPECT_EQ(answers.directory, c.directory) << c.current;
    }
}

TEST(DriveAndDirectory, RefusedDirectoryQueryKeepsTheOldDirectory) {
    TestPc pc;
    pc.add_drive('D');
    WatchedPc watched(pc.machine());
    watched.answer_with([](std::uint8_t number, Registers& registers) {
        if (number != 0x21 || registers.ah() != 0x47) {
            return false;
        }
        registers.set_carry(true);
        registers.ax = 15;
        return true;
    });
    DriveAndDirectory answers;
    answers.directory = "X:\\KEPT";
    drive_and_directory(watched, answers);
    EXPECT_EQ(answers.directory, "X:\\KEPT");
    EXPECT_EQ(answers.drive, 3);
    EXPECT_EQ(answers.count, 4);
}

TEST(DriveAndDirectory, DirectoryBufferStartsAsBlanksForTheCurrentDrive) {
    TestPc pc;
    WatchedPc watched(pc.machine());
    bool asked = false;
    watched.answer_with([&](std::uint8_t number, Registers& registers) {
        if (number == 0x21 && registers.ah() == 0x47) {
            asked = true;
            EXPECT_EQ(registers.dl(), 3);
            for (std::uint16_t i = 0; i < 65; ++i) {
                EXPECT_EQ(watched.peek(FarAddress{registers.ds, registers.si}.plus(i)), ' ');
            }
        }
        return false;
    });
    DriveAndDirectory answers;
    drive_and_directory(watched, answers);
    EXPECT_TRUE(asked);
}

TEST(SelectDrive, OnlyDrivesOneToTwentySixAreSelected) {
    struct Case {
        int drive;
        int current_after;  // 0 = A
    } cases[] = {{0, 2}, {27, 2}, {-1, 2}, {4, 3}, {3, 2}};
    for (const Case& c : cases) {
        TestPc pc;
        pc.add_drive('D');
        WatchedPc watched(pc.machine());
        select_drive(watched, c.drive);
        Registers current;
        EXPECT_EQ(dos_call(pc.machine(), 0x19, current).al(), c.current_after) << c.drive;
        if (c.drive < 1 || c.drive > 26) {
            EXPECT_TRUE(watched.calls().empty()) << c.drive;
        }
    }
}

}  // namespace
}  // namespace zv
