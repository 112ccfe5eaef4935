#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fs_fixture.h"

namespace zv::test {
namespace {

using pc::DosError;
using pc::OpenMode;
using pc::SeekFrom;

TEST_F(FileSystemTest, CreateWriteReadSeek) {
    const auto handle = dos.create("\\new file.txt");
    EXPECT_EQ(handle.error, DosError::file_not_found);  // a blank is no name byte
    const auto file = dos.create("new.txt");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.value, 5);
    EXPECT_EQ(dos.write(file.value, "HELLO\r\nWORLD\r\n"), DosError::none);
    EXPECT_EQ(dos.seek(file.value, 7, SeekFrom::start).value, 7u);
    EXPECT_EQ(dos.read(file.value, 100).value, "WORLD\r\n");
    EXPECT_EQ(dos.read(file.value, 100).value, "");
    EXPECT_EQ(dos.seek(file.value, -2, SeekFrom::end).value, 12u);
    EXPECT_EQ(dos.seek(file.value, -5, SeekFrom::current).value, 7u);
    // A write of no bytes ends the file at the position.
    EXPECT_EQ(dos.write(file.value, ""), DosError::none);
    EXPECT_EQ(dos.close(file.value), DosError::none);
    EXPECT_EQ(host.read("c/NEW.TXT"), "HELLO\r\n");  // created in capitals
    // Create empties an existing file.
    EXPECT_EQ(dos_write("NEW.TXT", ""), DosError::none);
    EXPECT_EQ(host.read("c/NEW.TXT"), "");
}

TEST_F(FileSystemTest, HostNamesMatchWithoutCase) {
    host.write("c/Games/Read Me.Txt", "long");
    host.write("c/Games/Setup.Cfg", "cfg");
    EXPECT_EQ(dos_read("\\GAMES\\SETUP.CFG"), "cfg");
    EXPECT_EQ(dos_read("\\games\\setup.cfg"), "cfg");
    EXPECT_EQ(dos.make_directory("\\games\\new"), DosError::none);
    EXPECT_TRUE(host.exists("c/Games/NEW"));
    EXPECT_EQ(dos_write("\\GAMES\\NEW\\a.bat", "x"), DosError::none);
    EXPECT_EQ(host.read("c/Games/NEW/A.BAT"), "x");
    EXPECT_EQ(names("\\GAMES\\*.*", pc::attribute::directory),
              (std::vector<std::string>{".", "..", "NEW", "RE3964~1.TXT", "SETUP.CFG"}));
    EXPECT_EQ(dos.host_path("\\games\\setup.CFG").value, host.top() / "c/Games/Setup.Cfg");
}

TEST_F(FileSystemTest, AliasesAreStableFindableAndOpen) {
    const char* host_names[] = {"longfilename.txt",
                                "longfile name2.txt",
                                "My Document.html",
                                ".hidden",
                                "readme.txt",
                                "README.TXT",
                                "a+b.c",
                                "con",
                                "nul.txt",
                                "Verylongname"};
    for (const char* name : host_names) {
        host.write(std::string("c/") + name, name);
    }
    const std::vector<std::string> expected = {
        "HIB6C2~1", "MYDEE3~1.HTM", "README.TXT",   "VE2AF1~1",     "AB0C9D~1.C",
        "CO21C6~1", "LOFF67~1.TXT", "LO5716~1.TXT", "NU7850~1.TXT", "RE5D2C~1.TXT"};
    EXPECT_EQ(names("*.*", pc::attribute::hidden), expected);
    EXPECT_EQ(names("*.*", pc::attribute::hidden), expected);  // the same on every look
    EXPECT_EQ(dos_read("LO5716~1.TXT"), "longfilename.txt");
    EXPECT_EQ(dos_read("loff67~1.txt"), "longfile name2.txt");
    EXPECT_EQ(dos_read("RE5D2C~1.TXT"), "readme.txt");
    EXPECT_EQ(dos_read("README.TXT"), "README.TXT");
    EXPECT_EQ(dos_read("HIB6C2~1"), ".hidden");
    EXPECT_EQ(dos_read("CO21C6~1"), "con");
    EXPECT_EQ(dos_read("LONGFILENAME.TXT"), "error 2");  // cut to LONGFILE.TXT
    EXPECT_EQ(dos.attributes("HIB6C2~1").value, pc::attribute::hidden | pc::attribute::archive);
    EXPECT_EQ(dos.remove("MYDEE3~1.HTM"), DosError::none);
    EXPECT_FALSE(host.exists("c/My Document.html"));
}

TEST_F(FileSystemTest, ReadOnlyFilesAreEnforcedEvenForRoot) {
    host.write("c/LOCKED.TXT", "keep");
    ::chmod((host.top() / "c/LOCKED.TXT").c_str(), 0444);
    EXPECT_EQ(dos_read("LOCKED.TXT"), "keep");
    EXPECT_EQ(dos.open("LOCKED.TXT", OpenMode::write).error, DosError::access_denied);
    EXPECT_EQ(dos.open("LOCKED.TXT", OpenMode::read_write).error, DosError::access_denied);
    EXPECT_EQ(dos.create("LOCKED.TXT").error, DosError::access_denied);
    EXPECT_EQ(dos.remove("LOCKED.TXT"), DosError::access_denied);
    EXPECT_EQ(dos.attributes("LOCKED.TXT").value,
              pc::attribute::read_only | pc::attribute::archive);
    EXPECT_EQ(host.read("c/LOCKED.TXT"), "keep");
    EXPECT_EQ(dos.rename("LOCKED.TXT", "KEPT.TXT"), DosError::none);  // DOS allows renaming
    EXPECT_EQ(host.read("c/KEPT.TXT"), "keep");
}

TEST_F(FileSystemTest, NulDiscardsAndOtherDevicesAreNoFiles) {
    host.make_folder("c/SUB");
    host.write("c/prn", "host file named prn");
    for (const char* path : {"NUL", "nul.txt", "C:\\SUB\\NUL.TXT", "\\SUB\\..\\NUL"}) {
        const auto handle = dos.create(path);
        ASSERT_TRUE(handle.ok()) << path;
        EXPECT_EQ(dos.write(handle.value, "gone"), DosError::none);
        EXPECT_EQ(dos.read(handle.value, 10).value, "");
        dos.close(handle.value);
        EXPECT_EQ(dos_read(path), "") << path;
    }
    EXPECT_EQ(dos.open("\\MISSING\\NUL", OpenMode::read).error, DosError::path_not_found);
    for (const char* path : {"CON", "PRN", "prn.txt", "AUX", "COM1", "COM4.X", "LPT1", "LPT3",
                             "CLOCK$", "\\SUB\\CON"}) {
        EXPECT_EQ(dos.open(path, OpenMode::read).error, DosError::access_denied) << path;
        EXPECT_EQ(dos.create(path).error, DosError::access_denied) << path;
        EXPECT_EQ(dos.remove(path), DosError::access_denied) << path;
        EXPECT_EQ(dos.make_directory(path), DosError::access_denied) << path;
    }
    EXPECT_EQ(dos.rename("PR9391~1", "LPT2"), DosError::access_denied);
    EXPECT_EQ(host.snapshot("c").size(), 2u);  // SUB and prn: nothing made
    EXPECT_EQ(host.read("c/prn"), "host file named prn");
    EXPECT_EQ(names("*.*"), (std::vector<std::string>{"PR9391~1"}));
    EXPECT_EQ(names("PRN"), (std::vector<std::string>{"PRN"}));  // the device, as DOS finds it
    EXPECT_EQ(names("\\SUB\\NUL.TXT"), (std::vector<std::string>{"NUL"}));
    EXPECT_EQ(dos.find("\\NOWHERE\\NUL", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.host_path("PRN").error, DosError::file_not_found);
}

TEST(DeviceNames, AnyExtensionNoOtherName) {
    for (const char* name : {"NUL", "nul", "NUL.TXT", "CON", "PRN", "AUX", "COM1", "COM2", "COM3",
                             "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$", "clock$.x"}) {
        EXPECT_TRUE(pc::DosFileSystem::is_device_name(name)) << name;
    }
    for (const char* name : {"NULL", "COM5", "LPT4", "CONFIG.SYS", "NU", "CLOCK", "XNUL", ""}) {
        EXPECT_FALSE(pc::DosFileSystem::is_device_name(name)) << name;
    }
}

TEST_F(FileSystemTest, OpenErrorsAndHandles) {
    host.write("c/A.TXT", "abc");
    host.make_folder("c/DIR");
    EXPECT_EQ(dos.open("MISSING.TXT", OpenMode::read).error, DosError::file_not_found);
    EXPECT_EQ(dos.open("\\NODIR\\A.TXT", OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.create("\\NODIR\\A.TXT").error, DosError::path_not_found);
    EXPECT_EQ(dos.open("A.TXT\\B", OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.open("DIR", OpenMode::read).error, DosError::access_denied);
    EXPECT_EQ(dos.open("\\", OpenMode::read).error, DosError::access_denied);
    EXPECT_EQ(dos.create("DIR").error, DosError::access_denied);

    const int reader = dos.open("A.TXT", OpenMode::read).value;
    const int writer = dos.open("A.TXT", OpenMode::write).value;
    EXPECT_EQ(reader, 5);
    EXPECT_EQ(writer, 6);
    EXPECT_EQ(dos.write(reader, "x"), DosError::access_denied);
    EXPECT_EQ(dos.read(writer, 1).error, DosError::access_denied);
    EXPECT_EQ(dos.write(writer, "X"), DosError::none);
    EXPECT_EQ(dos.read(reader, 10).value, "Xbc");
    EXPECT_EQ(dos.close(reader), DosError::none);
    EXPECT_FALSE(dos.handle_open(reader));
    for (int bad : {reader, 0, 4, 99, -1}) {
        EXPECT_EQ(dos.read(bad, 1).error, DosError::invalid_handle) << bad;
        EXPECT_EQ(dos.write(bad, "x"), DosError::invalid_handle) << bad;
        EXPECT_EQ(dos.seek(bad, 0, SeekFrom::start).error, DosError::invalid_handle) << bad;
        EXPECT_EQ(dos.close(bad), DosError::invalid_handle) << bad;
    }
    EXPECT_EQ(dos.open("A.TXT", OpenMode::read).value, 5);  // the lowest free number again

    // Handles 5 to 19, as with FILES=20.
    int opened = 2;
    while (dos.open("A.TXT", OpenMode::read).ok()) {
        ++opened;
    }
    EXPECT_EQ(opened, 15);
    EXPECT_EQ(dos.open("NUL", OpenMode::read).error, DosError::too_many_open_files);
    dos.close_all();
    EXPECT_FALSE(dos.handle_open(5));
    EXPECT_FALSE(dos.handle_open(6));
    EXPECT_EQ(dos.open("A.TXT", OpenMode::read).value, 5);
}

TEST_F(FileSystemTest, SizeLimitRefusesWholeWrites) {
    map(3, "d", false, 100);
    host.write("d/OLD.DAT", std::string(60, 'o'));
    EXPECT_EQ(dos.free_bytes(3), 40u);
    const int file = dos.create("D:\\NEW.DAT").value;
    EXPECT_EQ(dos.write(file, std::string(41, 'n')), DosError::disk_full);
    EXPECT_EQ(dos.seek(file, 0, SeekFrom::end).value, 0u);  // nothing written
    EXPECT_EQ(dos.write(file, std::string(30, 'n')), DosError::none);
    EXPECT_EQ(dos.write(file, std::string(10, 'n')), DosError::none);
    EXPECT_EQ(dos.free_bytes(3), 0u);
    EXPECT_EQ(dos.write(file, "n"), DosError::disk_full);
    // Overwriting in place needs no room.
    EXPECT_EQ(dos.seek(file, 0, SeekFrom::start).value, 0u);
    EXPECT_EQ(dos.write(file, std::string(40, 'm')), DosError::none);
    // Extending by a zero-byte write past the end counts too.
    EXPECT_EQ(dos.seek(file, 50, SeekFrom::start).value, 50u);
    EXPECT_EQ(dos.write(file, ""), DosError::disk_full);
    dos.close(file);
    EXPECT_EQ(host.read("d/NEW.DAT"), std::string(40, 'm'));
    EXPECT_EQ(host.read("d/OLD.DAT"), std::string(60, 'o'));
    EXPECT_EQ(dos.remove("D:\\OLD.DAT"), DosError::none);
    EXPECT_EQ(dos.free_bytes(3), 60u);
    EXPECT_GT(dos.free_bytes(2), 0u);
    EXPECT_EQ(dos.free_bytes(7), 0u);
}

TEST_F(FileSystemTest, ReadOnlyDriveRefusesEveryChange) {
    map(3, "d", true);
    host.write("d/FILE.TXT", "data");
    host.make_folder("d/EMPTY");
    const auto before = host.snapshot("d");
    EXPECT_TRUE(dos.drive_read_only(3));
    EXPECT_EQ(dos_read("D:\\FILE.TXT"), "data");
    EXPECT_EQ(dos.open("D:\\FILE.TXT", OpenMode::write).error, DosError::access_denied);
    EXPECT_EQ(dos.open("D:\\FILE.TXT", OpenMode::read_write).error, DosError::access_denied);
    EXPECT_EQ(dos.create("D:\\FILE.TXT").error, DosError::access_denied);
    EXPECT_EQ(dos.create("D:\\NEW.TXT").error, DosError::access_denied);
    EXPECT_EQ(dos.remove("D:\\FILE.TXT"), DosError::access_denied);
    EXPECT_EQ(dos.rename("D:\\FILE.TXT", "D:\\OTHER.TXT"), DosError::access_denied);
    EXPECT_EQ(dos.make_directory("D:\\NEWDIR"), DosError::access_denied);
    EXPECT_EQ(dos.remove_directory("D:\\EMPTY"), DosError::access_denied);
    EXPECT_EQ(dos.attributes("D:\\FILE.TXT").value,
              pc::attribute::read_only | pc::attribute::archive);
    EXPECT_EQ(dos.remove("D:\\MISSING.TXT"), DosError::file_not_found);
    EXPECT_EQ(host.snapshot("d"), before);
}

TEST_F(FileSystemTest, RenameRemoveAndDirectories) {
    map(3, "d");
    host.write("c/A.TXT", "a");
    host.write("c/B.TXT", "b");
    host.write("c/SUB/KEEP.TXT", "k");
    host.make_folder("c/EMPTY");
    EXPECT_EQ(dos.rename("A.TXT", "D:\\A.TXT"), DosError::not_same_device);
    EXPECT_EQ(dos.rename("A.TXT", "b.txt"), DosError::access_denied);
    EXPECT_EQ(dos.rename("A.TXT", "a.txt"), DosError::access_denied);
    EXPECT_EQ(dos.rename("A.TXT", "SUB"), DosError::access_denied);
    EXPECT_EQ(dos.rename("MISSING.TXT", "X.TXT"), DosError::file_not_found);
    EXPECT_EQ(dos.rename("A.TXT", "\\NODIR\\X.TXT"), DosError::path_not_found);
    EXPECT_EQ(dos.rename("A.TXT", "BAD+.TXT"), DosError::file_not_found);
    EXPECT_EQ(dos.rename("A.TXT", "sub\\moved.txt"), DosError::none);
    EXPECT_EQ(host.read("c/SUB/MOVED.TXT"), "a");
    EXPECT_FALSE(host.exists("c/A.TXT"));
    EXPECT_EQ(dos.rename("EMPTY", "VACANT"), DosError::none);  // a folder, in its own folder
    EXPECT_TRUE(host.exists("c/VACANT"));
    EXPECT_EQ(dos.rename("VACANT", "SUB\\VACANT"), DosError::access_denied);

    EXPECT_EQ(dos.remove("MISSING.TXT"), DosError::file_not_found);
    EXPECT_EQ(dos.remove("\\NODIR\\B.TXT"), DosError::path_not_found);
    EXPECT_EQ(dos.remove("SUB"), DosError::access_denied);
    EXPECT_EQ(dos.remove("B.TXT"), DosError::none);
    EXPECT_FALSE(host.exists("c/B.TXT"));

    EXPECT_EQ(dos.make_directory("SUB"), DosError::access_denied);
    EXPECT_EQ(dos.make_directory("sub\\keep.txt"), DosError::access_denied);
    EXPECT_EQ(dos.make_directory("\\NODIR\\X"), DosError::path_not_found);
    EXPECT_EQ(dos.make_directory("\\"), DosError::access_denied);
    EXPECT_EQ(dos.make_directory("new"), DosError::none);
    EXPECT_TRUE(host.exists("c/NEW"));

    EXPECT_EQ(dos.remove_directory("SUB"), DosError::access_denied);  // not empty
    EXPECT_EQ(dos.remove_directory("MISSING"), DosError::path_not_found);
    EXPECT_EQ(dos.remove_directory("SUB\\KEEP.TXT"), DosError::path_not_found);
    EXPECT_EQ(dos.remove_directory("\\"), DosError::access_denied);
    EXPECT_EQ(dos.change_directory("NEW"), DosError::none);
    EXPECT_EQ(dos.remove_directory("\\NEW"), DosError::remove_current_directory);
    EXPECT_EQ(dos.change_directory(".."), DosError::none);
    EXPECT_EQ(dos.remove_directory("NEW"), DosError::none);
    EXPECT_FALSE(host.exists("c/NEW"));
    host.write("c/VACANT/.dotfile", "");
    EXPECT_EQ(dos.remove_directory("VACANT"), DosError::access_denied);  // hidden counts
}

TEST_F(FileSystemTest, AttributesAndHostPaths) {
    host.write("c/FILE.TXT", "x");
    host.make_folder("c/DIR");
    host.make_folder("c/.git");
    EXPECT_EQ(dos.attributes("FILE.TXT").value, pc::attribute::archive);
    EXPECT_EQ(dos.attributes("DIR").value, pc::attribute::directory);
    EXPECT_EQ(dos.attributes("GIF474~1").value, pc::attribute::directory | pc::attribute::hidden);
    EXPECT_EQ(dos.attributes("NONE").error, DosError::file_not_found);
    EXPECT_EQ(dos.attributes("\\NODIR\\NONE").error, DosError::path_not_found);
    EXPECT_EQ(dos.host_path("\\DIR").value, host.top() / "c/DIR");
    EXPECT_EQ(dos.host_path("C:\\").value, host.top() / "c");
    EXPECT_EQ(dos.host_path("NONE").error, DosError::file_not_found);
}

// What a host program is started from: descriptors of the file and of the
// folder that were resolved, not names to be looked up again.
TEST_F(FileSystemTest, OpenEntryGivesDescriptorsOfWhatWasResolved) {
    host.write("c/GAMES/Run Me.sh", "#!/bin/sh\n");
    const auto file = dos.open_entry("\\GAMES\\RU8A2F~1.SH");
    const auto folder = dos.open_entry("C:\\GAMES");
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(folder.ok());
    struct stat file_info {};
    struct stat host_info {};
    ASSERT_EQ(::fstat(file.value.get(), &file_info), 0);
    ASSERT_EQ(::stat((host.top() / "c/GAMES/Run Me.sh").c_str(), &host_info), 0);
    EXPECT_EQ(file_info.st_ino, host_info.st_ino);
    // The descriptor keeps the file it found when the name moves on.
    std::filesystem::rename(host.top() / "c/GAMES/Run Me.sh", host.top() / "c/GAMES/OLD.SH");
    host.write("c/GAMES/Run Me.sh", "other");
    ASSERT_EQ(::fstat(file.value.get(), &file_info), 0);
    EXPECT_EQ(file_info.st_ino, host_info.st_ino);
    struct stat folder_info {};
    ASSERT_EQ(::fstat(folder.value.get(), &folder_info), 0);
    EXPECT_TRUE(S_ISDIR(folder_info.st_mode));
    EXPECT_EQ(dos.open_entry("\\GAMES\\NONE.EXE").error, DosError::file_not_found);
    EXPECT_EQ(dos.open_entry("\\NODIR\\RUN.EXE").error, DosError::path_not_found);
    EXPECT_EQ(dos.open_entry("\\GAMES\\NUL").error, DosError::file_not_found);
}

}  // namespace
}  // namespace zv::test
