#pragma once
// DOSBox as a real DOS PC for tests: drive folders in a temporary directory
// (A: the DOS distribution disk, C: and D: hard disks, T: the DOS test
// programs), a configuration whose [autoexec] runs the given command lines
// and exits, run headless (no video, no sound) with a time limit, and
// read-back of files and of the screen dumps that SCRDUMP writes. Or started
// in a window on an X display, where its autoexec ends at the prompt and the
// test drives it with X input until it ends DOSBox.
//
// Tests call ZV_NEED_DOSBOX() first: without dosbox, mtools or the DOS build
// (made with the tests, in dos/ of the build folder) they are skipped with
// the reason, or fail when ZV_REQUIRE_DOS is set in the environment (CI).

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/runtime/host_files.h"

namespace zv::test {

class DosBox {
  public:
    // Why DOSBox tests cannot run here, or nothing when they can.
    static std::optional<std::string> unavailable();
    // The DOS build folder: $ZV_DOS_BUILD, else dos/ in the build folder.
    static std::filesystem::path build_folder();

    DosBox();
    ~DosBox();
    DosBox(const DosBox&) = delete;
    DosBox& operator=(const DosBox&) = delete;

    // The host folder of drive A, C, D or T.
    std::filesystem::path drive(char letter) const;
    // Relative DOS paths on a drive ("ZORVANT\\ZOR.CFG"); folders are made.
    void write_file(char letter, std::string_view path, std::string_view bytes);
    std::optional<std::string> read_file(char letter, std::string_view path) const;
    // Copies the DOS distribution disk onto drive A.
    void insert_distribution_disk();
    // Drive C on a FAT disk image from the next run on (disk_image.h), so
    // that read-only files are DOS's own.
    void put_drive_c_on_a_disk_image();
    // Drive A the build's diskette image (ZORVANT.IMG) from the next run on,
    // mounted as a floppy, in place of the folder with the distribution disk.
    void insert_diskette_image();
    // The PC DOSBox is (its machine setting: svga_s3, the default, hercules,
    // cga, ega, tandy or pcjr) from the next run on.
    void set_machine(std::string machine);
    const std::string& machine() const { return machine_; }
    // Command lines of DOSBox's own that it runs before those of every run
    // (VER SET 3 30), which the emulated PC does not.
    void set_own_commands(std::vector<std::string> commands);

    // Runs the command lines in DOSBox from drive C (ECHO off, PATH
    // C:\ZORVANT), then ends it. False (and a test failure) when DOSBox does
    // not end within the time.
    bool run(const std::vector<std::string>& commands, int seconds = 60);

    // Starts DOSBox in a window on the X display (":1") and returns at once;
    // after the command lines the prompt waits for typed commands. The
    // destructor ends it.
    void start_in_window(const std::vector<std::string>& commands, const std::string& display);

    // The folder that holds the drive folders (a, c, d, t) and dosbox.conf.
    const std::filesystem::path& root() const { return root_.path(); }
    // Writes root()/dosbox.conf for the command lines, which end at the
    // prompt; for an emulator that holds the drive folders in its memory at
    // the same relative paths, its MOUNT lines name them so ("MOUNT C c").
    void write_configuration_at_root(const std::vector<std::string>& commands) const;

  private:
    enum class Ending { exit, prompt };
    enum class Mounts { host, root };
    void write_configuration(const std::vector<std::string>& commands, Ending ending,
                             Mounts mounts = Mounts::host) const;
    // DOSBox on the configuration: headless without a display.
    pid_t spawn(const std::optional<std::string>& display) const;

    pc::TempFolder root_;
    std::filesystem::path image_of_c() const;

    pid_t window_ = 0;
    bool c_on_image_ = false;
    bool a_on_image_ = false;
    std::string machine_ = "svga_s3";
    std::vector<std::string> own_commands_;
};

// Skips the running test with the reason a check gives (or fails, under
// ZV_REQUIRE_DOS) when there is one.
#define ZV_NEED_FOR_DOS(check)                              \
    do {                                                    \
        if (const auto reason = (check)) {                  \
            if (std::getenv("ZV_REQUIRE_DOS") != nullptr) { \
                FAIL() << *reason;                          \
            }                                               \
            GTEST_SKIP() << *reason;                        \
        }                                                   \
    } while (false)

// Skips (or fails, under ZV_REQUIRE_DOS) the running test when DOSBox tests
// cannot run.
#define ZV_NEED_DOSBOX() ZV_NEED_FOR_DOS(::zv::test::DosBox::unavailable())

// A screen dump (screen_dump.h) read back as a user sees it.
struct ScreenDump {
    std::string bytes;  // 4002: cells, then cursor row and column

    bool valid() const { return bytes.size() == 4002; }
    std::string row(int row) const;             // 80 characters
    std::string row_attributes(int row) const;  // 80 attribute bytes
    int cursor_row() const { return static_cast<unsigned char>(bytes[4000]); }
    int cursor_column() const { return static_cast<unsigned char>(bytes[4001]); }
};

// A host file's bytes ("" when it cannot be read).
std::string read_bytes(const std::filesystem::path& file);
// Every file and folder below a folder (folders with a trailing "/" and no
// bytes), by relative path, with its bytes.
std::map<std::string, std::string> files_below(const std::filesystem::path& folder);

// Rows that differ between two dumps, for a readable failure message.
std::string screen_differences(const ScreenDump& expected, const ScreenDump& actual);

}  // namespace zv::test
