// The fixture that every program test stands on.

#include "support/test_pc.h"

#include <gtest/gtest.h>

#include "pc/machine/program_image.h"
#include "pc/runtime/host_files.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

TEST(Fixture, FilesAreHostFilesInCapitalsUnderAFolderThatGoesWithIt) {
    fs::path root;
    {
        TestPc pc;
        pc.write_file("C:\\games\\Doom\\play.bat", "@echo off\r\n");
        const fs::path file = pc.host_folder('C') / "GAMES" / "DOOM" / "PLAY.BAT";
        EXPECT_EQ(pc::read_host_file(file), "@echo off\r\n");
        EXPECT_EQ(pc.read_file("C:\\GAMES\\DOOM\\PLAY.BAT"), "@echo off\r\n");
        EXPECT_EQ(pc.read_file("c:\\games\\doom\\Play.Bat"), "@echo off\r\n");
        EXPECT_EQ(pc.read_file("C:\\GAMES\\DOOM\\NONE.BAT"), std::nullopt);
        EXPECT_EQ(pc.read_file("C:\\GAMES"), std::nullopt);  // a folder is no file
        EXPECT_TRUE(pc.exists("C:\\GAMES"));
        EXPECT_FALSE(pc.exists("D:\\GAMES"));
        EXPECT_THROW(pc.write_file("C:\\..\\OUT.TXT", "x"), std::invalid_argument);
        EXPECT_THROW(pc.write_file("GAMES\\X.TXT", "x"), std::invalid_argument);

        // A host name in small letters is found, not doubled.
        fs::create_directories(pc.host_folder('C') / "lower");
        pc.write_file("C:\\LOWER\\A.TXT", "a");
        EXPECT_EQ(pc::read_host_file(pc.host_folder('C') / "lower" / "A.TXT"), "a");

        pc.add_drive('D', true);
        pc.write_file("D:\\README.TXT", "read me");  // the host side may write anyway
        EXPECT_TRUE(pc.machine().files().drive_read_only(3));
        EXPECT_EQ(pc.read_file("D:\\README.TXT"), "read me");
        root = pc.host_folder('C').parent_path();
        ASSERT_TRUE(fs::exists(root));
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(Fixture, InstalledSystemIsWhatTheInstallationLeaves) {
    TestPcOptions options;
    options.clock = DosDateTime{2027, 3, 4, 5, 6, 7};
    TestPc pc(options);
    pc.install_system();
    const std::string header_top =
        "@echo off\r\n"
        ": *****************************************\r\n"
        ": **  This Zorvant Magic Menu File was\r\n"
        ": **  Created by version 4.50 on 03-04-2027\r\n"
        ": **  at 05:06:07\r\n"
        ": *****************************************\r\n"
        "CLS\r\n";
    const std::string go = header_top + "C:\r\ncd\\ZORVANT\r\nZOR %1\r\n";
    const std::string tool =
        "@echo off\r\n"
        ": ***************************************\r\n"
        ": **  This Zorvant Magic Menu File was\r\n"
        ": **  Created by version 4.50 on 03-04-2027\r\n"
        ": **  at 05:06:07\r\n"
        ": *****************************************\r\n"
        "CLS\r\n"
        "C:\\ZORVANT\\ZORVANT.EXE %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n";
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GO.BAT"), go);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES.BAT"),
              header_top + "C:\r\ncd\\ZORVANT\r\ngo GAMES\r\n");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORVANT.BAT"), tool);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\GO.BAT"), go);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\ZORVANT.BAT"), tool);
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GAMES\\GAMES.BAT"));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORINSTL.DAT"), "Zorvant Version 4.50 installed!\r\n");
    for (const char* program : {"zorvant", "zor", "zorsav"}) {
        const std::string file = "C:\\ZORVANT\\" + std::string(program) + ".EXE";
        EXPECT_EQ(pc::program_in_image(pc.read_file(file).value_or("")), program) << file;
    }
}

TEST(Fixture, CurrentDirectoryIsSetAsCdWould) {
    TestPc pc;
    pc.add_drive('D');
    pc.make_directory("D:\\GAMES\\DOOM");
    pc.set_current("D:\\GAMES\\DOOM");
    pc::DosFileSystem& files = pc.machine().files();
    EXPECT_EQ(files.current_drive(), 3);
    EXPECT_EQ(files.current_directory(3).value, "GAMES\\DOOM");
    EXPECT_THROW(pc.set_current("D:\\NOWHERE"), std::runtime_error);
    EXPECT_THROW(pc.set_current("Q:\\"), std::runtime_error);
}

TEST(Fixture, ReadBackOfScreenAndKeys) {
    TestPc pc;
    pc.machine().move_cursor(3, 5);
    pc.machine().set_colour(14, 1);
    pc.machine().print("Zorvant");
    EXPECT_EQ(pc.row(3), padded("    Zorvant"));
    EXPECT_EQ(pc.text(3, 5, 7), "Zorvant");
    EXPECT_EQ(pc.attribute(3, 5), 0x1E);
    EXPECT_EQ(pc.row_attributes(3).substr(4, 7), std::string(7, '\x1E'));
    pc.machine().keyboard().push({'A', 0x1E});
    EXPECT_EQ(pc.keys(), (std::vector<pc::Keystroke>{{'A', 0x1E}}));
    pc.machine().beep();
    ASSERT_EQ(pc.sounds().size(), 1u);
    EXPECT_EQ(pc.sounds()[0].kind, pc::SoundEvent::Kind::beep);
}

TEST(Fixture, UnknownKeyNamesAreRefused) {
    TestPc pc;
    EXPECT_THROW(pc.key("Enterr"), std::invalid_argument);
}

}  // namespace
}  // namespace zv::test
