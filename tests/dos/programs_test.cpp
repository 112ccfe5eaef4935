// ZORVANT.EXE, ZOR.EXE and ZORSAV.EXE as real DOS programs in DOSBox: one
// command script runs on DOSBox and on the emulated PC, and both must leave
// the same files (dates and times apart) and the same screens, which
// SCRDUMP writes at the points the script names.

#include <filesystem>
#include <fstream>
#include <map>

#include "support/both_pcs.h"
#include "support/dosbox.h"
#include "support/emulated_pc.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Dates (MM-DD-YYYY) become "MM-DD-YYYY" and times (HH:MM:SS, the hour
// perhaps blank-padded) "HH:MM:SS", as the two PCs' clocks differ.
std::string dates_and_times_apart(std::string text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    const auto matches = [&](std::size_t at, std::string_view shape) {
        if (at + shape.size() > text.size()) {
            return false;
        }
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const bool ok = shape[i] == '9'   ? digit(at + i)
                            : shape[i] == '8' ? digit(at + i) || text[at + i] == ' '
                                              : text[at + i] == shape[i];
            if (!ok) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (matches(at, "99-99-9999")) {
            text.replace(at, 10, "MM-DD-YYYY");
        } else if (matches(at, "89:99:99")) {
            text.replace(at, 8, "HH:MM:SS");
        }
    }
    return text;
}

// The files of a drive but the programs themselves and the screen dumps,
// dates and times apart.
std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : files_below(folder)) {
        const std::string extension = fs::path(name).extension().string();
        if (extension != ".EXE" && extension != ".BIN") {
            files[name] = dates_and_times_apart(bytes);
        }
    }
    return files;
}

// The installation as the first lines of every later script.
const std::vector<std::string> installed = {"A:", "T:\\KEYS \\r", "ZORVANT"};

std::vector<std::string> after_installation(std::vector<std::string> lines) {
    lines.insert(lines.begin(), installed.begin(), installed.end());
    return lines;
}

class BothPcs : public ::testing::Test {
  protected:
    void SetUp() override {
        ZV_NEED_DOSBOX();
        dosbox_ = std::make_unique<DosBox>();
        prepare_both_pcs(*dosbox_, emulated_);
    }

    // Runs the script on both PCs and compares what they left: the files of
    // drives C and D, and the screen dumps C:\SHOT1.BIN, C:\SHOT2.BIN, ...
    void run_and_compare(const std::vector<std::string>& script, int shots) {
        ASSERT_TRUE(dosbox_->run(script));
        emulated_.run_script(script);
        for (const char drive : {'C', 'D'}) {
            SCOPED_TRACE(std::string("drive ") + drive);
            EXPECT_EQ(files_of(dosbox_->drive(drive)), files_of(emulated_.drive(drive)));
        }
        for (int shot = 1; shot <= shots; ++shot) {
            const std::string name = "SHOT" + std::to_string(shot) + ".BIN";
            SCOPED_TRACE(name);
            const ScreenDump real{dosbox_->read_file('C', name).value_or("")};
            const ScreenDump expected{read_bytes(emulated_.drive('C') / name)};
            EXPECT_EQ(screen_differences(expected, real), "");
        }
    }

    std::optional<std::string> real_file(std::string_view path) {
        return dosbox_->read_file('C', path);
    }
    // A file of drive C that both PCs left the same (a test failure when
    // they did not); nothing when it is missing.
    std::optional<std::string> file_on_both(const std::string& path) {
        const std::optional<std::string> real = real_file(path);
        const fs::path file = emulated_.drive('C') / host_name(path);
        const std::optional<std::string> expected =
            fs::is_regular_file(file) ? std::optional(read_bytes(file)) : std::nullopt;
        EXPECT_EQ(real, expected) << path;
        return real == expected ? real : std::nullopt;
    }

    // Both PCs installed, before the scenario's own script.
    void install_on_both() {
        ASSERT_TRUE(dosbox_->run(installed));
        emulated_.run_script(installed);
    }
    // A file on drive C of both PCs (folders are made).
    void write_on_both(const std::string& path, std::string_view bytes) {
        dosbox_->write_file('C', path, bytes);
        const fs::path file = emulated_.drive('C') / fs::path(host_name(path));
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string host_name(std::string path) {
        for (char& c : path) {
            c = c == '\\' ? '/' : c;
        }
        return path;
    }

    std::unique_ptr<DosBox> dosbox_;
    EmulatedPc emulated_;
};

TEST_F(BothPcs, FirstInstallationFromDriveAThenTheMenu) {
    run_and_compare({"A:", "T:\\KEYS \\r", "ZORVANT", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    EXPECT_TRUE(real_file("ZORVANT\\ZORINSTL.DAT").has_value());
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    EXPECT_TRUE(real_file("ZORVANT\\ZOR.EXE").has_value());
    EXPECT_FALSE(real_file("ZORVANT\\ZOR_DIR.ZO$").has_value());
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
    EXPECT_EQ(menu.row(3).substr(0, 28), " GAMES     GO        ZORVANT");
}

// The build's diskette image in DOSBox's drive A, a 1.44 MB floppy, as a user
// mounts it (IMGMOUNT A ZORVANT.IMG -t floppy): the installation copies the
// programs from it, byte for byte, and the menu comes as from the folder on
// the emulated PC.
TEST_F(BothPcs, FirstInstallationFromTheDisketteImage) {
    const fs::path image = DosBox::build_folder() / "ZORVANT.IMG";
    ZV_NEED_FOR_DOS(fs::exists(image) ? std::nullopt
                                      : std::optional<std::string>(
                                            "the DOS build wrote no " + image.string() +
                                            " (mtools was missing when it was configured)"));
    EXPECT_EQ(fs::file_size(image), 1474560u);
    dosbox_->insert_diskette_image();
    run_and_compare({"A:", "T:\\KEYS \\r", "ZORVANT", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    for (const char* program : {"ZORVANT.EXE", "ZOR.EXE", "ZORSAV.EXE"}) {
        EXPECT_EQ(real_file(std::string("ZORVANT\\") + program),
                  read_bytes(DosBox::build_folder() / "dist-dos" / program))
            << program;
    }
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(3).substr(0, 28), " GAMES     GO        ZORVANT");
}

TEST_F(BothPcs, MakeAnEntryThenRunItAndComeBackToTheMenu) {
    run_and_compare(after_installation({
                        "T:\\KEYS \\r",
                        "CALL ZORVANT MYGAME D GAMES\\MYGAME PLAY /s",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                        "CALL MYGAME",
                        "T:\\SCRDUMP C:\\SHOT2.BIN",
                    }),
                    2);
    const auto entry = real_file("ZORVANT\\MYGAME.BAT");
    ASSERT_TRUE(entry.has_value());
    EXPECT_NE(entry->find(
                  "\r\nD:\r\ncd\\GAMES\\MYGAME\r\nPLAY /S\r\ncd\\\r\nC:\r\ncd\\ZORVANT\r\nGO\r\n"),
              std::string::npos);
    EXPECT_EQ(dosbox_->read_file('D', "GAMES\\MYGAME\\ARGS.TXT"), "/S\r\n");
    const ScreenDump menu{real_file("SHOT2.BIN").value_or("")};
    EXPECT_EQ(menu.row(3).substr(0, 38), " GAMES     GO        MYGAME    ZORVANT");
}

// DOSBox's shell drops the pipe and lists GO-BACK before GO, by file name;
// SORT puts GO first (the blank that pads it weighs less than "-"), and so
// must the menu.
TEST_F(BothPcs, TheMenuListsInSortsOrderWhereDosBoxListsInItsOwn) {
    run_and_compare(after_installation({
                        "COPY C:\\ZORVANT\\GO.BAT C:\\ZORVANT\\GO-BACK.BAT > NUL",
                        "CALL GO",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                    }),
                    1);
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(3).substr(0, 38), " GAMES     GO        GO-BACK   ZORVANT");
}

TEST_F(BothPcs, DeleteAnEntry) {
    run_and_compare(after_installation({
                        "T:\\KEYS \\r",
                        "CALL ZORVANT MYGAME D GAMES\\MYGAME PLAY",
                        "T:\\KEYS x\\r",
                        "CALL ZORVANT DEL MYGAME",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                    }),
                    1);
    EXPECT_FALSE(real_file("ZORVANT\\MYGAME.BAT").has_value());
}

TEST_F(BothPcs, ShowAnEntryThenTheGameMenu) {
    run_and_compare(after_installation({
                        "T:\\KEYS \\r",
                        "CALL ZORVANT MYGAME D GAMES\\MYGAME PLAY",
                        "T:\\KEYS \\r",
                        "CALL ZORVANT SHOW MYGAME",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                        "CALL GAMES",
                        "T:\\SCRDUMP C:\\SHOT2.BIN",
                    }),
                    2);
    const ScreenDump games{real_file("SHOT2.BIN").value_or("")};
    EXPECT_NE(games.row(1).find("GAME"), std::string::npos);
}

TEST_F(BothPcs, ScreenSaverEndsAtAKeyAndStartsTheMenu) {
    // The saver empties the keyboard buffer first: the key comes 2 s later.
    run_and_compare(after_installation({
                        "T:\\KEYLATER 36 x",
                        "C:\\ZORVANT\\ZORSAV",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                    }),
                    1);
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
}

TEST_F(BothPcs, ConfigurationScreenSwitchesSoundAndSteps) {
    run_and_compare(after_installation({
                        "T:\\KEYS STD",
                        "CALL ZORVANT CFG",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                    }),
                    1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n2\r\n");
}

TEST_F(BothPcs, WithTheMouseSwitchedOnTheMenuRunsItsPointerLoopUntilAKey) {
    run_and_compare(after_installation({
                        "T:\\KEYLATER 91 x",
                        "T:\\KEYS MD",
                        "CALL ZORVANT CFG",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                    }),
                    1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
}

TEST_F(BothPcs, MissingConfigurationShowsTheErrorBoxAndLogsIt) {
    run_and_compare(after_installation({
                        "DEL C:\\ZORVANT\\ZOR.CFG",
                        "CALL GO",
                        "T:\\SCRDUMP C:\\SHOT1.BIN",
                    }),
                    1);
    EXPECT_TRUE(real_file("ZORVANT\\ZOR.ERR").has_value());
    EXPECT_FALSE(real_file("ZORVANT\\ZOR_DIR.ZO$").has_value());
}

// Names that are no entry name and wildcards that are no program: the
// not-found screen, then the menu; no file is made (a CON.BAT would be the
// console on DOS).
TEST_F(BothPcs, DeviceNamesAndWildcardsEndOnTheNotFoundScreenThenTheMenu) {
    std::vector<std::string> script = installed;
    const char* const tails[] = {"CON D GAMES\\MYGAME PLAY", "NUL.BAT D GAMES\\MYGAME PLAY",
                                 "PRN D GAMES\\MYGAME PLAY", "CLOCK$ D GAMES\\MYGAME PLAY",
                                 "MYGAME D GAMES\\MYGAME *", "MYGAME D GAMES\\MYGAME PL?Y",
                                 "MYGAME D GAMES\\* PLAY"};
    int shot = 0;
    for (const char* tail : tails) {
        script.push_back("T:\\KEYS \\r");
        script.push_back(std::string("CALL ZORVANT ") + tail);
        script.push_back("T:\\SCRDUMP C:\\SHOT" + std::to_string(++shot) + ".BIN");
    }
    run_and_compare(script, shot);
    for (int i = 1; i <= shot; ++i) {
        const ScreenDump menu{real_file("SHOT" + std::to_string(i) + ".BIN").value_or("")};
        EXPECT_EQ(menu.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***") << i;
        EXPECT_EQ(menu.row(3).substr(0, 28), " GAMES     GO        ZORVANT") << i;
    }
    for (const char* name : {"CON", "NUL", "PRN", "CLOCK$", "MYGAME"}) {
        EXPECT_FALSE(real_file(std::string("ZORVANT\\") + name + ".BAT").has_value()) << name;
    }
}

const std::string main_title = "        ***  Zorvant  MAGIC  MAIN  MENU  ***";
const std::string marker = "Zorvant Version 4.50 installed!\r\n";

// DOSBox keeps its date past midnight and counts its ticks on beyond it:
// CLOCKAT holds its clock half a second before midnight instead, where both
// PCs round the time up to 00:00:00 of the next day. The sounds go off
// first: the menu's chirp would wait for ticks that never come.
TEST_F(BothPcs, InTheLastHalfSecondOfADayEveryStampHasTheNextDay) {
    run_and_compare(after_installation({
                        "T:\\KEYS SD",
                        "CALL ZORVANT CFG",
                        "T:\\CLOCKAT 12-31-1994 23:59:59.50",
                        "T:\\KEYS \\r",
                        "CALL ZORVANT NEWGAME D GAMES\\MYGAME PLAY",
                        "A:",
                        "T:\\KEYS \\r",
                        "CALL ZORVANT INSTALL",
                        "DEL C:\\ZORVANT\\ZOR.CFG",
                        "CALL GO",
                    }),
                    0);
    const std::string stamp =
        ": **  Created by version 4.50 on 01-01-1995\r\n: **  at 00:00:00\r\n";
    for (const char* file : {"NEWGAME.BAT", "GO.BAT", "GAMES.BAT", "ZORVANT.BAT"}) {
        EXPECT_NE(file_on_both(std::string("ZORVANT\\") + file).value_or("").find(stamp),
                  std::string::npos)
            << file;
    }
    EXPECT_NE(
        file_on_both("ZORVANT\\ZOR.ERR")
            .value_or("")
            .find("\r\n00:00:00  01-01-1995  ***  ERROR CODE =  53  in line number  110 \r\n"),
        std::string::npos);
}

// A C:\ZORVANT or C:\ZORVANT\GAMES that is there but holds no normal file
// is used as it is: the installation from drive A completes.
struct EmptyFolders {
    const char* name;
    std::vector<std::string> lines;  // before the installation
};

class BothPcsWithEmptyFolders : public BothPcs,
                                public ::testing::WithParamInterface<EmptyFolders> {};

TEST_P(BothPcsWithEmptyFolders, TheInstallationUsesThemAsTheyAre) {
    std::vector<std::string> script = GetParam().lines;
    script.insert(script.end(), {"A:", "T:\\KEYS \\r", "ZORVANT", "T:\\SCRDUMP C:\\SHOT1.BIN"});
    run_and_compare(script, 1);
    EXPECT_EQ(file_on_both("ZORVANT\\ZORINSTL.DAT"), marker);
    EXPECT_TRUE(real_file("ZORVANT\\GAMES\\GO.BAT").has_value());
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(1).substr(0, 44), main_title);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BothPcsWithEmptyFolders,
    ::testing::Values(EmptyFolders{"InstallationFolder", {"MD C:\\ZORVANT"}},
                      EmptyFolders{"BothFolders", {"MD C:\\ZORVANT", "MD C:\\ZORVANT\\GAMES"}},
                      EmptyFolders{"GameFolderEmptied",
                                   after_installation({"DEL C:\\ZORVANT\\GAMES\\GO.BAT",
                                                       "DEL C:\\ZORVANT\\GAMES\\ZORVANT.BAT"})}),
    [](const auto& folders) { return std::string(folders.param.name); });

// A damaged installation, ZORVANT started from drive A with no words or
// with INSTALL: the installation again, then the menu; a ZOR.CFG that
// cannot be read gives way to the first installation's.
struct Damage {
    const char* name;
    const char* file;   // in C:\ZORVANT
    const char* bytes;  // written there; nothing: deleted
    const char* words;
};

class BothPcsOnADamagedInstallation : public BothPcs,
                                      public ::testing::WithParamInterface<Damage> {};

TEST_P(BothPcsOnADamagedInstallation, ZorvantFromDriveAInstallsAgain) {
    const Damage& damage = GetParam();
    install_on_both();
    const std::string path = std::string("ZORVANT\\") + damage.file;
    if (damage.bytes != nullptr) {
        write_on_both(path, damage.bytes);
    } else {
        fs::remove(dosbox_->drive('C') / host_name(path));
        fs::remove(emulated_.drive('C') / host_name(path));
    }
    run_and_compare(
        {"A:", "T:\\KEYS \\r", std::string("ZORVANT") + damage.words, "T:\\SCRDUMP C:\\SHOT1.BIN"},
        1);
    EXPECT_EQ(file_on_both("ZORVANT\\ZORINSTL.DAT"), marker);
    EXPECT_EQ(file_on_both("ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    for (const char* program : {"ZOR.EXE", "ZORVANT.EXE"}) {
        EXPECT_EQ(real_file(std::string("ZORVANT\\") + program), dosbox_->read_file('A', program))
            << program;
    }
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(1).substr(0, 44), main_title);
}

INSTANTIATE_TEST_SUITE_P(Damages, BothPcsOnADamagedInstallation,
                         ::testing::Values(Damage{"MenuProgramDeleted", "ZOR.EXE", nullptr, ""},
                                           Damage{"CommandToolEmptied", "ZORVANT.EXE", "",
                                                  " INSTALL"},
                                           Damage{"ConfigurationOfFourLines", "ZOR.CFG",
                                                  "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n", ""}),
                         [](const auto& damage) { return std::string(damage.param.name); });

// Lines ended by a CR alone: the menu reads ZOR.CFG, the configuration
// screen takes its values and writes them back with CR LF.
TEST_F(BothPcs, AConfigurationWithCrLineEndsIsRead) {
    install_on_both();
    write_on_both("ZORVANT\\ZOR.CFG", "C\rZORVANT\rNO SOUND\rNO MOUSE\r3\r");
    run_and_compare({"CALL GO", "T:\\SCRDUMP C:\\SHOT1.BIN", "T:\\KEYS D", "CALL ZORVANT CFG"}, 1);
    EXPECT_FALSE(file_on_both("ZORVANT\\ZOR.ERR").has_value());
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(1).substr(0, 44), main_title);
    EXPECT_EQ(file_on_both("ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n3\r\n");
}

// Drive C on a FAT disk image in DOSBox, so that read-only files are DOS's
// own; on the emulated PC the same files. The scenario runs on an installed
// system. (A full disk is the emulated PC's alone: DOSBox 0.74 reports a
// write on a full image as done.)
class BothPcsOnADiskImage : public BothPcs {
  protected:
    void SetUp() override {
        BothPcs::SetUp();
        if (IsSkipped()) {
            return;
        }
        dosbox_->put_drive_c_on_a_disk_image();
        install_on_both();
    }

    void make_read_only_on_both(const std::string& path) {
        for (const fs::path& drive : {dosbox_->drive('C'), emulated_.drive('C')}) {
            fs::permissions(
                drive / host_name(path),
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
    }
};

const std::string default_configuration = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
const std::string switched_configuration = "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n1\r\n";

// The configuration screen switches the sound and writes ZOR.CFG: a failed
// write leaves the old file and no ZOR.$$$ (the advice screen), a leftover
// ZOR.$$$ goes, a read-only one stays and ZOR.CFG is written directly.
TEST_F(BothPcsOnADiskImage, ASuccessfulWriteLeavesNoScratchFile) {
    run_and_compare({"T:\\KEYS SD", "CALL ZORVANT CFG", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), switched_configuration);
    EXPECT_FALSE(real_file("ZORVANT\\ZOR.$$$").has_value());
}

TEST_F(BothPcsOnADiskImage, AReadOnlyConfigurationStaysAndNoScratchFileIsLeft) {
    make_read_only_on_both("ZORVANT\\ZOR.CFG");
    run_and_compare({"T:\\KEYS SD", "CALL ZORVANT CFG", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), default_configuration);
    EXPECT_FALSE(real_file("ZORVANT\\ZOR.$$$").has_value());
    const ScreenDump advice{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(advice.row(9).substr(0, 60),
              "Please try to re-install Zorvant from your original files !!");
}

TEST_F(BothPcsOnADiskImage, ALeftoverScratchFileIsReplaced) {
    write_on_both("ZORVANT\\ZOR.$$$", "junk");
    run_and_compare({"T:\\KEYS SD", "CALL ZORVANT CFG", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), switched_configuration);
    EXPECT_FALSE(real_file("ZORVANT\\ZOR.$$$").has_value());
}

TEST_F(BothPcsOnADiskImage, AReadOnlyScratchNameIsLeftAloneAndTheFileWrittenDirectly) {
    write_on_both("ZORVANT\\ZOR.$$$", "not ours");
    make_read_only_on_both("ZORVANT\\ZOR.$$$");
    run_and_compare({"T:\\KEYS SD", "CALL ZORVANT CFG", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), switched_configuration);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.$$$"), "not ours");
}

TEST_F(BothPcsOnADiskImage, AFolderOfTheScratchNameIsLeftAloneAndTheFileWrittenDirectly) {
    write_on_both("ZORVANT\\ZOR.$$$\\KEEP.TXT", "kept");
    run_and_compare({"T:\\KEYS SD", "CALL ZORVANT CFG", "T:\\SCRDUMP C:\\SHOT1.BIN"}, 1);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.CFG"), switched_configuration);
    EXPECT_EQ(real_file("ZORVANT\\ZOR.$$$\\KEEP.TXT"), "kept");
}

// A read-only entry is refused before anything changes: the not-found
// screen, then the menu, the entry as it was.
TEST_F(BothPcsOnADiskImage, AReadOnlyEntryIsRefusedWithNothingChanged) {
    write_on_both("ZORVANT\\MYGAME.BAT", "@echo off\r\nOLD\r\n");
    make_read_only_on_both("ZORVANT\\MYGAME.BAT");
    run_and_compare(
        {"T:\\KEYS \\r", "CALL ZORVANT MYGAME D GAMES\\MYGAME PLAY", "T:\\SCRDUMP C:\\SHOT1.BIN"},
        1);
    EXPECT_EQ(real_file("ZORVANT\\MYGAME.BAT"), "@echo off\r\nOLD\r\n");
    EXPECT_FALSE(real_file("ZORVANT\\MYGAME.BAK").has_value());
    const ScreenDump menu{real_file("SHOT1.BIN").value_or("")};
    EXPECT_EQ(menu.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
}

}  // namespace
}  // namespace zv::test
