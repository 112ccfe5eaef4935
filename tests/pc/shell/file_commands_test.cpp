// DIR, SORT, COPY, TYPE and DEL on a real DOS file system.

#include <gtest/gtest.h>

#include "pc/shell/sort.h"
#include "shell_files_fixture.h"

namespace zv::pc::test {
namespace {

class ShellFileCommands : public ShellFiles {
  protected:
    void SetUp() override {
        write("C/ZORVANT/GO.BAT", std::string(245, 'g'));
        write("C/ZORVANT/ZORVANT.BAT", std::string(61, 'z'), 14, 30);
        write("C/ZORVANT/GAMES.BAT", std::string(100, 'm'), 0, 1);
        write("C/ZORVANT/ZOR.CFG", "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
        make_folder("C/ZORVANT/GAMES");
    }
    // Bytes the drive's files take from its limit.
    static constexpr std::uint64_t used = 245 + 61 + 100 + 32;
    std::string free_line() {
        std::string number = std::to_string(drive_limit - used);
        return std::string(24 - number.size(), ' ') + number + " bytes free\r\n";
    }
};

const char* const bat_header =
    " Volume in drive C has no label\r\n"
    " Volume Serial Number is 1A2B-3C4D\r\n"
    " Directory of C:\\ZORVANT\r\n"
    "\r\n";

TEST_F(ShellFileCommands, DirListsEntriesInDosLayout) {
    std::string expected = std::string(bat_header) +
                           "GAMES    BAT       100 12-21-26  12:01a\r\n"
                           "GO       BAT       245 12-21-26   9:05a\r\n"
                           "ZORVANT  BAT        61 12-21-26   2:30p\r\n"
                           "        3 file(s)      406 bytes\r\n" +
                           free_line();
    EXPECT_EQ(run(list_directory, " C:\\ZORVANT\\*.BAT"), expected);
    cd("\\ZORVANT");
    EXPECT_EQ(run(list_directory, " *.bat"), expected);
}

TEST_F(ShellFileCommands, DirThroughSortGivesTheListingFile) {
    // What DIR C:\ZORVANT\*.BAT | SORT > ZOR_DIR.ZO$ leaves in the file.
    std::string sorted = sort_text(run(list_directory, " C:\\ZORVANT\\*.BAT"), {});
    EXPECT_EQ(sorted, "\r\n" + free_line() +
                          "        3 file(s)      406 bytes\r\n"
                          " Directory of C:\\ZORVANT\r\n"
                          " Volume in drive C has no label\r\n"
                          " Volume Serial Number is 1A2B-3C4D\r\n"
                          "GAMES    BAT       100 12-21-26  12:01a\r\n"
                          "GO       BAT       245 12-21-26   9:05a\r\n"
                          "ZORVANT  BAT        61 12-21-26   2:30p\r\n");
}

// The size column is ten wide, so the largest size meets the extension;
// the extension stays in columns 10-12 for the menu's reader.
TEST_F(ShellFileCommands, DirShowsFilesOfFourGibibytesUpAsTheLargestDosSize) {
    write_sparse("C/BIG/OVER.BIN", (4ULL << 30) + 1);
    write_sparse("C/BIG/HUGE.BIN", 16ULL << 30);
    EXPECT_EQ(run(list_directory, " C:\\BIG\\*.BIN"),
              " Volume in drive C has no label\r\n"
              " Volume Serial Number is 1A2B-3C4D\r\n"
              " Directory of C:\\BIG\r\n"
              "\r\n"
              "HUGE     BIN4294967295 12-21-26   9:05a\r\n"
              "OVER     BIN4294967295 12-21-26   9:05a\r\n"
              "        2 file(s) 8589934590 bytes\r\n"
              "                       0 bytes free\r\n");
}

TEST_F(ShellFileCommands, DirOfAFolderNameOrNothing) {
    cd("\\ZORVANT\\GAMES");
    std::string empty_folder = run(list_directory, "");
    EXPECT_NE(empty_folder.find(" Directory of C:\\ZORVANT\\GAMES\r\n\r\n"
                                ".            <DIR>     "),
              std::string::npos)
        << empty_folder;
    EXPECT_NE(empty_folder.find("..           <DIR>     "), std::string::npos);
    EXPECT_NE(empty_folder.find("        2 file(s)        0 bytes\r\n"), std::string::npos);

    cd("\\");
    std::string folder = run(list_directory, " ZORVANT");
    EXPECT_NE(folder.find("GAMES        <DIR>     "), std::string::npos) << folder;
    EXPECT_NE(folder.find("ZOR      CFG        32 "), std::string::npos);
    EXPECT_NE(folder.find("        7 file(s)      438 bytes\r\n"), std::string::npos);

    // A name without extension stands for all its extensions.
    std::string names = run(list_directory, " \\ZORVANT\\ZOR");
    EXPECT_NE(names.find("ZOR      CFG"), std::string::npos) << names;
    EXPECT_EQ(names.find("ZORVANT"), names.find("ZORVANT\r\n"));  // only in the header
}

TEST_F(ShellFileCommands, DirErrors) {
    EXPECT_EQ(run(list_directory, " C:\\ZORVANT\\*.XYZ"),
              std::string(bat_header) + "File not found\r\n");
    EXPECT_EQ(run(list_directory, " Q:"), "Invalid drive specification\r\n");
    EXPECT_EQ(run(list_directory, " /W"), "Invalid switch - /W\r\n");
    EXPECT_EQ(run(list_directory, " A B"), "Too many parameters - B\r\n");
}

TEST_F(ShellFileCommands, SortReadsItsInputAndTakesOptions) {
    EXPECT_EQ(run(sort_input, "", "b\r\nA\r\nc\r\n"), "A\r\nb\r\nc\r\n");
    EXPECT_EQ(run(sort_input, " /r", "b\r\nA\r\nc\r\n"), "c\r\nb\r\nA\r\n");
    EXPECT_EQ(run(sort_input, " /+2", "ab\r\nba\r\n"), "ba\r\nab\r\n");
    EXPECT_EQ(run(sort_input, ""), "");
    EXPECT_EQ(run(sort_input, " /+99999999999", "x\r\n"), "Invalid parameter - /+99999999999\r\n");
}

TEST_F(ShellFileCommands, CopyOntoItselfIsRefused) {
    std::string before = *read("C/ZORVANT/GO.BAT");
    cd("\\ZORVANT");
    EXPECT_EQ(run(copy_files, " ZOR*.* C:\\ZORVANT"),
              "ZOR.CFG\r\nFile cannot be copied onto itself\r\n        0 file(s) copied\r\n");
    EXPECT_EQ(run(copy_files, " go.bat"),
              "File cannot be copied onto itself\r\n        0 file(s) copied\r\n");
    EXPECT_EQ(run(copy_files, " C:\\ZORVANT\\GO.BAT ..\\zorvant\\go.bat"),
              "File cannot be copied onto itself\r\n        0 file(s) copied\r\n");
    EXPECT_EQ(*read("C/ZORVANT/GO.BAT"), before);
}

TEST_F(ShellFileCommands, CopyWithWildcardsIntoAFolder) {
    add_drive_a(true);
    write("A/ZORVANT.EXE", "image zorvant");
    write("A/ZOR.EXE", "image zor");
    write("A/ZORSAV.EXE", "image zorsav");
    write("A/README.TXT", "not copied");
    write("C/ZORVANT/ZOR.EXE", "old zor");
    ASSERT_EQ(files().select_drive(0), DosError::none);
    EXPECT_EQ(run(copy_files, " ZOR*.* C:\\ZORVANT"),
              "ZOR.EXE\r\nZORSAV.EXE\r\nZORVANT.EXE\r\n        3 file(s) copied\r\n");
    EXPECT_EQ(read("C/ZORVANT/ZORVANT.EXE"), "image zorvant");
    EXPECT_EQ(read("C/ZORVANT/ZOR.EXE"), "image zor");
    EXPECT_EQ(read("C/ZORVANT/ZORSAV.EXE"), "image zorsav");
    EXPECT_FALSE(exists("C/ZORVANT/README.TXT"));
}

TEST_F(ShellFileCommands, CopyToNamesFoldersAndWildcardNames) {
    EXPECT_EQ(run(copy_files, " c:\\zorvant\\go.bat c:\\zorvant\\games\\go.bat"),
              "        1 file(s) copied\r\n");
    EXPECT_EQ(read("C/ZORVANT/GAMES/GO.BAT"), std::string(245, 'g'));

    cd("\\ZORVANT");
    EXPECT_EQ(run(copy_files, " ZORVANT.BAT GAMES /V"), "        1 file(s) copied\r\n");
    EXPECT_EQ(read("C/ZORVANT/GAMES/ZORVANT.BAT"), std::string(61, 'z'));

    EXPECT_EQ(run(copy_files, " G*.BAT *.BAK"),
              "GAMES.BAT\r\nGO.BAT\r\n        2 file(s) copied\r\n");
    EXPECT_EQ(read("C/ZORVANT/GO.BAK"), std::string(245, 'g'));
    EXPECT_EQ(read("C/ZORVANT/GAMES.BAK"), std::string(100, 'm'));

    // Several sources onto one name are joined.
    EXPECT_EQ(run(copy_files, " G*.BAT BOTH.TXT"),
              "GAMES.BAT\r\nGO.BAT\r\n        1 file(s) copied\r\n");
    EXPECT_EQ(read("C/ZORVANT/BOTH.TXT"), std::string(100, 'm') + std::string(245, 'g'));
}

TEST_F(ShellFileCommands, CopyErrors) {
    EXPECT_EQ(run(copy_files, " NOFILE.TXT C:\\"),
              "File not found\r\n        0 file(s) copied\r\n");
    EXPECT_EQ(run(copy_files, ""), "Required parameter missing\r\n");
    EXPECT_EQ(run(copy_files, " \\ZORVANT\\GO.BAT \\NOWHERE\\GO.BAT"),
              "Path not found\r\n        0 file(s) copied\r\n");
    add_drive_a(true);
    EXPECT_EQ(run(copy_files, " \\ZORVANT\\GO.BAT A:\\"),
              "Access denied\r\n        0 file(s) copied\r\n");
    EXPECT_FALSE(exists("A/GO.BAT"));
}

TEST_F(ShellFileCommands, CopyThatDoesNotFitLeavesNoPart) {
    write("C/BIG.DAT", std::string(drive_limit - used - 10, 'b'));
    EXPECT_EQ(run(copy_files, " \\BIG.DAT \\BIG2.DAT"),
              "Insufficient disk space\r\n        0 file(s) copied\r\n");
    EXPECT_FALSE(exists("C/BIG2.DAT"));
}

TEST_F(ShellFileCommands, TypeWritesTheBytesUpToCtrlZ) {
    write("C/NOTE.TXT", "line one\r\n\tline two\r\n\x1Ahidden");
    EXPECT_EQ(run(type_file, " note.txt"), "line one\r\n\tline two\r\n");
    EXPECT_EQ(run(type_file, " C:\\ZORVANT\\ZOR.CFG"), *read("C/ZORVANT/ZOR.CFG"));
    EXPECT_EQ(run(type_file, " MISSING.TXT"), "File not found\r\n");
    EXPECT_EQ(run(type_file, " \\NOPE\\X.TXT"), "Path not found\r\n");
    EXPECT_EQ(run(type_file, ""), "Required parameter missing\r\n");
}

TEST_F(ShellFileCommands, DeleteWithWildcards) {
    cd("\\ZORVANT");
    EXPECT_EQ(run(delete_files, " G*.BAT"), "");
    EXPECT_FALSE(exists("C/ZORVANT/GO.BAT"));
    EXPECT_FALSE(exists("C/ZORVANT/GAMES.BAT"));
    EXPECT_TRUE(exists("C/ZORVANT/ZORVANT.BAT"));
    EXPECT_TRUE(exists("C/ZORVANT/GAMES"));
    EXPECT_EQ(run(delete_files, " G*.BAT"), "File not found\r\n");
    EXPECT_EQ(run(delete_files, " ZOR_DIR.ZO$"), "File not found\r\n");
}

// Each alias stays with its host name, so a DEL by alias deletes the file
// DIR showed under it, and a wildcard DEL deletes every file it matched.
TEST_F(ShellFileCommands, DeleteByAliasAndWildcardOverLongNames) {
    for (const char* name : {"longname a.txt", "longname b.txt", "longname c.txt"}) {
        write(std::string("C/LONG/") + name, "x");
    }
    cd("\\LONG");
    const std::string listing = run(list_directory, "");
    for (const char* line : {"LOAB93~1 TXT         1 12-21-26   9:05a\r\n",
                             "LO91A0~1 TXT         1 12-21-26   9:05a\r\n",
                             "LO7098~1 TXT         1 12-21-26   9:05a\r\n"}) {
        EXPECT_NE(listing.find(line), std::string::npos) << listing;
    }
    EXPECT_EQ(run(delete_files, " LOAB93~1.TXT"), "");
    EXPECT_EQ(run(delete_files, " LO91A0~1.TXT"), "");
    EXPECT_FALSE(exists("C/LONG/longname a.txt"));
    EXPECT_FALSE(exists("C/LONG/longname b.txt"));
    EXPECT_EQ(read("C/LONG/longname c.txt"), "x");

    write("C/LONG/longname a.txt", "x");
    write("C/LONG/longname d.txt", "x");
    write("C/LONG/Another Long.txt", "x");
    write("C/LONG/KEEP.BAT", "x");
    EXPECT_EQ(run(delete_files, " *.TXT"), "");
    for (const char* name :
         {"longname a.txt", "longname c.txt", "longname d.txt", "Another Long.txt"}) {
        EXPECT_FALSE(exists(std::string("C/LONG/") + name)) << name;
    }
    EXPECT_TRUE(exists("C/LONG/KEEP.BAT"));
}

TEST_F(ShellFileCommands, DeleteAllAsksFirst) {
    cd("\\ZORVANT");
    const std::string question = "All files in directory will be deleted!\r\nAre you sure (Y/N)?";
    key("x");
    key("n");
    EXPECT_EQ(run(delete_files, " *.*"), question + "N\r\n");
    EXPECT_TRUE(exists("C/ZORVANT/GO.BAT"));
    write("C/ZORVANT/GAMES/GO.BAT", "go");
    key("Y");
    EXPECT_EQ(run(delete_files, " GAMES"), question + "Y\r\n");  // a folder: all its files
    EXPECT_FALSE(exists("C/ZORVANT/GAMES/GO.BAT"));
    EXPECT_TRUE(exists("C/ZORVANT/GO.BAT"));
    key("y");
    EXPECT_EQ(run(delete_files, " *.*"), question + "Y\r\n");
    EXPECT_FALSE(exists("C/ZORVANT/GO.BAT"));
    EXPECT_FALSE(exists("C/ZORVANT/ZOR.CFG"));
    EXPECT_TRUE(exists("C/ZORVANT/GAMES"));
    EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace zv::pc::test
