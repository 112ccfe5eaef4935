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

// The installation as the first lines of every later script.
const std::vector<std::string> installed = {"A:", "T:\\KEYS \\r", "ZORVANT"};

std::vector<std::string> after_installation(std::vector<std::string> lines) {
    lines.insert(lines.begin(), installed.begin(), installed.end());
    return lines;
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
    void make_read_only_on_both(const std::string& path) {
        for (const fs::path& drive : {dosbox_->drive('C'), emulated_.drive('C')}) {
            fs::permissions(
                drive / host_name(path),
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
    }
    static std::string host_name(std::string path) {
        for (char& c : path) {
            c = c == '\\' ? '/' : c;
        }
        return path;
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
