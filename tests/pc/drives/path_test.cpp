#include <gtest/gtest.h>

#include "fs_fixture.h"

namespace zv::test {
namespace {

using pc::DosError;

class PathTest : public FileSystemTest {
  protected:
    PathTest() {
        host.make_folder("c/ZORVANT/GAMES");
        host.make_folder("d/SUB");
        map(3, "d");
        EXPECT_EQ(dos.change_directory("\\ZORVANT\\GAMES"), DosError::none);
        EXPECT_EQ(dos.change_directory("D:SUB"), DosError::none);
    }
};

TEST_F(PathTest, ParsesAsDos) {
    struct Case {
        std::string path;
        std::string text;  // the normalised path, or empty when it fails
        DosError error = DosError::none;
    } cases[] = {
        {"GO.BAT", "C:\\ZORVANT\\GAMES\\GO.BAT"},
        {"go.bat", "C:\\ZORVANT\\GAMES\\GO.BAT"},
        {"\\GO.BAT", "C:\\GO.BAT"},
        {"..\\GO.BAT", "C:\\ZORVANT\\GO.BAT"},
        {"..\\..\\GO.BAT", "C:\\GO.BAT"},
        {"..\\..\\..\\GO.BAT", "", DosError::path_not_found},
        {"C:..\\..", "C:\\"},
        {"C:..\\..\\..", "", DosError::path_not_found},
        {"\\..", "", DosError::path_not_found},
        {".\\X\\.\\Y", "C:\\ZORVANT\\GAMES\\X\\Y"},
        {"/zorvant/go.bat", "C:\\ZORVANT\\GO.BAT"},
        {"c:\\zorvant\\games\\", "C:\\ZORVANT\\GAMES"},
        {"C:", "C:\\ZORVANT\\GAMES"},
        {"\\", "C:\\"},
        {"D:FILE.TXT", "D:\\SUB\\FILE.TXT"},
        {"d:\\FILE.TXT", "D:\\FILE.TXT"},
        {"D:", "D:\\SUB"},
        {"A:FOO", "", DosError::path_not_found},
        {"Q:\\FOO", "", DosError::path_not_found},
        {"1:FOO", "", DosError::path_not_found},
        {"", "", DosError::path_not_found},
        // Cut to 8.3 as DOS cuts.
        {"LONGFILENAME.TEXT", "C:\\ZORVANT\\GAMES\\LONGFILE.TEX"},
        {"\\ABCDEFGHIJ\\X", "C:\\ABCDEFGH\\X"},
        {"\\NAME.", "C:\\NAME"},
        {"\\name~1.txt", "C:\\NAME~1.TXT"},
        {"\\my-file!.{x}", "C:\\MY-FILE!.{X}"},
        {"\\#$%&'()@.^_`", "C:\\#$%&'()@.^_`"},
        {"\\\xE9t\xC9.txt", "C:\\\xE9T\xC9.TXT"},
        // Wildcards are kept in the last component, * filled with ?.
        {"\\ZOR*.*", "C:\\ZOR?????.???"},
        {"\\*", "C:\\????????"},
        {"\\A*B.C*D", "C:\\A???????.C??"},
        {"\\G?.BAT", "C:\\G?.BAT"},
        {"\\X*\\Y", "", DosError::path_not_found},
        // Invalid names: a bad directory is path_not_found, a bad last name file_not_found.
        {"\\BAD+NAME.TXT", "", DosError::file_not_found},
        {"\\BAD+DIR\\X", "", DosError::path_not_found},
        {"\\A.B.C", "", DosError::file_not_found},
        {"\\.EXT", "", DosError::file_not_found},
        {"\\...", "", DosError::file_not_found},
        {"\\A B", "", DosError::file_not_found},
        {"\\A\tB", "", DosError::file_not_found},
        {std::string("\\A\0B", 4), "", DosError::file_not_found},
        {"\\A\\\\B", "", DosError::path_not_found},
        {"\\\\SERVER\\SHARE", "", DosError::path_not_found},
        {"\\A:B", "", DosError::file_not_found},
        {"\\A\"B", "", DosError::file_not_found},
        {"\\[A]", "", DosError::file_not_found},
        {"\\A|B", "", DosError::file_not_found},
        {"\\A<B>", "", DosError::file_not_found},
        {"\\A=B;C,D", "", DosError::file_not_found},
    };
    for (const auto& c : cases) {
        const auto parsed = dos.parse(c.path);
        EXPECT_EQ(parsed.error, c.error) << c.path;
        if (parsed.ok()) {
            EXPECT_EQ(parsed.value.text(), c.text) << c.path;
        }
    }
}

TEST_F(PathTest, BadNamesGiveTheErrorOfTheirPlace) {
    host.write("c/X/FILE.TXT", "x");
    EXPECT_EQ(dos.open("\\BAD+DIR\\FILE.TXT", pc::OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.open("\\X\\BAD+", pc::OpenMode::read).error, DosError::file_not_found);
    EXPECT_EQ(dos.create("\\X\\BAD*").error, DosError::file_not_found);
    EXPECT_EQ(dos.open("\\X\\FILE.*", pc::OpenMode::read).error, DosError::file_not_found);
    EXPECT_EQ(dos.make_directory("\\BAD+"), DosError::path_not_found);
    EXPECT_EQ(dos.change_directory("\\X\\BAD+"), DosError::path_not_found);
    // A long name is cut, and the cut name is what is found.
    EXPECT_EQ(dos_read("\\X\\FILE.TXTXYZ"), "x");
}

// A directory path holds 64 characters, "\\" before each name: a folder
// deeper than that is not made, not made current and not looked into,
// even when the host made it.
TEST_F(PathTest, DirectoryPathsStopAtSixtyFourCharacters) {
    std::string deep;  // \AAAAAAA\AAAAAAA...: 8 characters a folder
    for (int level = 0; level < 8; ++level) {
        deep += "\\AAAAAAA";
        EXPECT_EQ(dos.make_directory(deep), DosError::none) << deep;
    }
    EXPECT_EQ(deep.size(), 64u);
    EXPECT_EQ(dos.make_directory(deep + "\\B"), DosError::path_not_found);
    EXPECT_EQ(dos.change_directory(deep), DosError::none);
    EXPECT_EQ(dos.current_directory(2).value, deep.substr(1));
    EXPECT_EQ(dos_write("FILE.TXT", "x"), DosError::none) << "a file in it still has a name";
    EXPECT_EQ(dos_read(deep + "\\FILE.TXT"), "x");

    std::string host_deep = "c";
    for (int level = 0; level < 8; ++level) {
        host_deep += "/AAAAAAA";
    }
    host.write(host_deep + "/B/FILE.TXT", "deeper");
    EXPECT_EQ(dos.change_directory("B"), DosError::path_not_found);
    EXPECT_EQ(dos.open("B\\FILE.TXT", pc::OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.find("B\\*.*", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.find("*.*", pc::attribute::directory).value.size(), 4u);  // . .. B FILE.TXT
    EXPECT_EQ(dos.remove_directory("B"), DosError::path_not_found);
    EXPECT_EQ(dos.current_directory(2).value, deep.substr(1));
}

TEST_F(PathTest, CurrentDirectoryPerDrive) {
    EXPECT_EQ(dos.current_drive(), 2);
    EXPECT_EQ(dos.current_directory(2).value, "ZORVANT\\GAMES");
    EXPECT_EQ(dos.current_directory(3).value, "SUB");
    EXPECT_EQ(dos.current_directory(0).error, DosError::invalid_drive);
    EXPECT_EQ(dos.change_directory(".."), DosError::none);
    EXPECT_EQ(dos.current_directory(2).value, "ZORVANT");
    EXPECT_EQ(dos.change_directory("\\"), DosError::none);
    EXPECT_EQ(dos.current_directory(2).value, "");
    EXPECT_EQ(dos.change_directory("NOWHERE"), DosError::path_not_found);
    EXPECT_EQ(dos.change_directory("A:\\"), DosError::path_not_found);
    EXPECT_EQ(dos.select_drive(0), DosError::invalid_drive);
    EXPECT_EQ(dos.select_drive(3), DosError::none);
    EXPECT_EQ(dos.current_drive(), 3);
    EXPECT_EQ(dos.parse("X").value.text(), "D:\\SUB\\X");
    host.write("c/FILE", "f");
    EXPECT_EQ(dos.change_directory("C:\\FILE"), DosError::path_not_found);
    EXPECT_TRUE(dos.drive_present(3));
    dos.unmap_drive(3);
    EXPECT_FALSE(dos.drive_present(3));
}

TEST(DosDateTime, PacksAsDirectoryEntries) {
    const DosDateTime time{2026, 12, 21, 9, 30, 11};
    EXPECT_EQ(time.packed_date(), (46 << 9) | (12 << 5) | 21);
    EXPECT_EQ(time.packed_time(), (9 << 11) | (30 << 5) | 5);
    EXPECT_EQ(DosDateTime{}.packed_date(), (1 << 5) | 1);
}

}  // namespace
}  // namespace zv::test
