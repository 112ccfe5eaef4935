// The runtime's text files and directory operations through the DOS file
// system, byte for byte, and the failure numbers they raise.

#include <gtest/gtest.h>

#include "machine_fixture.h"

namespace zv::pc {
namespace {

using FilesTest = MachineTest;

TEST_F(FilesTest, InputFilesReadWholeLines) {
    // The three lines end with CR LF, a bare LF and the end of the file, and all must read as
    // whole lines without their line ends.
    write_host("C/LIST.TXT", "ONE,TWO\r\nthree\nlast");
    Machine& pc = machine();
    const auto file = pc.open_input("C:\\list.txt");
    EXPECT_FALSE(pc.at_end(file));
    EXPECT_EQ(pc.read_line(file), "ONE,TWO");
    EXPECT_EQ(pc.read_line(file), "three");
    EXPECT_FALSE(pc.at_end(file));
    EXPECT_EQ(pc.read_line(file), "last");
    EXPECT_TRUE(pc.at_end(file));
    // Reading past the end raises 62 while the file is open; once it is closed, the same number
    // raises 52 instead.
    EXPECT_EQ(failure_of([&] { pc.read_line(file); }), 62);
    pc.close(file);
    EXPECT_EQ(failure_of([&] { pc.read_line(file); }), 52) << "a closed file is no file";
}

TEST_F(FilesTest, OutputIsCreatedAnewAndAppendAddsToTheEnd) {
    write_host("C/OUT.TXT", "old contents\r\n");
    Machine& pc = machine();
    auto file = pc.open_output("C:\\OUT.TXT");
    pc.write_line(file, "first");
    // This write adds no line end, so the later append carries on in the same line and "sec" and
    // "ond" join to "second".
    pc.write(file, "sec");
    pc.close(file);
    EXPECT_EQ(read_host("C/OUT.TXT"), "first\r\nsec");
    file = pc.open_append("C:\\OUT.TXT");
    pc.write_line(file, "ond");
    pc.close(file);
    EXPECT_EQ(read_host("C/OUT.TXT"), "first\r\nsecond\r\n");
    // Append creates the file when there is none.
    file = pc.open_append("C:\\NEW.TXT");
    pc.write_line(file, "made");
    // Closing all files must also make their numbers invalid, which the write below shows by
    // failing with 52.
    pc.close_all();
    EXPECT_EQ(read_host("C/NEW.TXT"), "made\r\n");
    EXPECT_EQ(failure_of([&] { pc.write(file, "x"); }), 52);
}

TEST_F(FilesTest, WrongDirectionIsABadFileMode) {
    write_host("C/IN.TXT", "x\r\n");
    Machine& pc = machine();
    const auto in = pc.open_input("C:\\IN.TXT");
    const auto out = pc.open_output("C:\\OUT.TXT");
    EXPECT_EQ(failure_of([&] { pc.write(in, "y"); }), 54);
    EXPECT_EQ(failure_of([&] { pc.read_line(out); }), 54);
    // Even asking for the end counts as reading, so an output file refuses it with 54.
    EXPECT_EQ(failure_of([&] { pc.at_end(out); }), 54);
}

TEST_F(FilesTest, OpeningFailuresHaveTheirNumbers) {
    // Drives are indexed from 0 for A:, and the true flag makes this one read-only. It has to be
    // in the config before the machine is built.
    config.drives[0] = DriveMapping{host("A"), true, std::nullopt};
    std::filesystem::create_directories(host("A"));
    write_host("A/DISK.TXT", "x");
    write_host("C/LOCKED.TXT", "x");
    // Leaving only the owner's read permission on the host is what makes the file read-only to
    // DOS.
    std::filesystem::permissions(host("C/LOCKED.TXT"), std::filesystem::perms::owner_read);
    Machine& pc = machine();
    // A missing last part gives 53, but a missing directory or drive gives 76. Names DOS can't
    // hold give 64, and anything write-protected gives 70.
    const struct {
        std::function<void()> operation;
        int failure;
        const char* what;
    } cases[] = {
        {[&] { pc.open_input("C:\\MISSING.TXT"); }, 53, "missing file"},
        {[&] { pc.open_input("C:\\NODIR\\X.TXT"); }, 76, "missing directory"},
        {[&] { pc.open_input("C:\\A*.TXT"); }, 64, "wildcard in a name"},
        {[&] { pc.open_output("C:\\BAD|NAME.TXT"); }, 64, "character DOS refuses"},
        {[&] { pc.open_output("Q:\\X.TXT"); }, 76, "absent drive"},
        {[&] { pc.open_output("A:\\NEW.TXT"); }, 70, "read-only drive"},
        {[&] { pc.open_output("C:\\LOCKED.TXT"); }, 70, "read-only file"},
        {[&] { pc.open_append("C:\\LOCKED.TXT"); }, 70, "append to a read-only file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of(c.operation), c.failure) << c.what;
    }
    // Opening for output normally empties the file, so a refusal has to come before the contents
    // are touched.
    EXPECT_EQ(read_host("C/LOCKED.TXT"), "x");
}

TEST_F(FilesTest, WritingPastTheDrivesLimitIsDiskFull) {
    // Index 2 is C:, and the limit is in bytes.
    config.drives[2]->size_limit = 100;
    Machine& pc = machine();
    const auto file = pc.open_output("C:\\BIG.TXT");
    pc.write(file, std::string(60, 'a'));
    // 60 + 60 = 120 bytes would pass the limit of 100. The write is refused whole: not even the 40
    // bytes that would still fit reach the file.
    EXPECT_EQ(failure_of([&] { pc.write(file, std::string(60, 'b')); }), 61);
    pc.close(file);
    EXPECT_EQ(read_host("C/BIG.TXT"), std::string(60, 'a'));
}

TEST_F(FilesTest, DeleteTakesWildcardsAndRefusesWithoutHalfDoing) {
    write_host("C/ZORVANT/A.BAK", "a");
    write_host("C/ZORVANT/B.BAK", "b");
    write_host("C/ZORVANT/KEEP.TXT", "k");
    Machine& pc = machine();
    pc.delete_files("C:\\ZORVANT\\*.BAK");
    EXPECT_FALSE(std::filesystem::exists(host("C/ZORVANT/A.BAK")));
    EXPECT_FALSE(std::filesystem::exists(host("C/ZORVANT/B.BAK")));
    EXPECT_TRUE(std::filesystem::exists(host("C/ZORVANT/KEEP.TXT")));
    // The first call has removed the matches, and a pattern that matches nothing is a failure, not
    // an empty success.
    EXPECT_EQ(failure_of([&] { pc.delete_files("C:\\ZORVANT\\*.BAK"); }), 53);
    EXPECT_EQ(failure_of([&] { pc.delete_files("C:\\NODIR\\*.*"); }), 76);

    write_host("C/ZORVANT/C.OLD", "c");
    write_host("C/ZORVANT/D.OLD", "d");
    // Only one of the two matches is protected. Deleting them one by one could remove C.OLD before
    // failing on D.OLD, so all matches must be checked before the first is deleted.
    std::filesystem::permissions(host("C/ZORVANT/D.OLD"), std::filesystem::perms::owner_read);
    EXPECT_EQ(failure_of([&] { pc.delete_files("C:\\ZORVANT\\*.OLD"); }), 70);
    EXPECT_TRUE(std::filesystem::exists(host("C/ZORVANT/C.OLD"))) << "nothing is half-done";

    pc.change_directory("C:\\ZORVANT");
    // A name without drive or directory is looked up in the current directory, set just before.
    pc.delete_files("KEEP.TXT");
    EXPECT_FALSE(std::filesystem::exists(host("C/ZORVANT/KEEP.TXT")));
}

TEST_F(FilesTest, RenameAndItsFailures) {
    write_host("C/OLD.TXT", "o");
    write_host("C/TAKEN.TXT", "t");
    Machine& pc = machine();
    pc.rename_file("C:\\OLD.TXT", "C:\\NEW.TXT");
    EXPECT_EQ(read_host("C/NEW.TXT"), "o");
    EXPECT_EQ(failure_of([&] { pc.rename_file("C:\\OLD.TXT", "C:\\X.TXT"); }), 53);
    // An existing target is refused with 58 and keeps its contents, while a source that is gone
    // gives 53.
    EXPECT_EQ(failure_of([&] { pc.rename_file("C:\\NEW.TXT", "C:\\TAKEN.TXT"); }), 58);
    EXPECT_EQ(read_host("C/TAKEN.TXT"), "t");
}

TEST_F(FilesTest, DirectoriesAndTheirFailures) {
    Machine& pc = machine();
    pc.make_directory("C:\\ZORVANT");
    pc.make_directory("C:\\ZORVANT\\GAMES");
    EXPECT_TRUE(std::filesystem::is_directory(host("C/ZORVANT/GAMES")));
    // An existing directory gives 75 and a missing parent 76; parents are not created on the way.
    EXPECT_EQ(failure_of([&] { pc.make_directory("C:\\ZORVANT"); }), 75);
    EXPECT_EQ(failure_of([&] { pc.make_directory("C:\\NO\\DEEPER"); }), 76);
    pc.change_directory("C:\\ZORVANT\\GAMES");
    // The current directory of C:, index 2, is kept without drive letter or leading backslash.
    EXPECT_EQ(pc.files().current_directory(2).value, "ZORVANT\\GAMES");
    EXPECT_EQ(failure_of([&] { pc.change_directory("C:\\NOWHERE"); }), 76);
    // A failed change must leave the old directory in place.
    EXPECT_EQ(pc.files().current_directory(2).value, "ZORVANT\\GAMES");
}

}  // namespace
}  // namespace zv::pc
