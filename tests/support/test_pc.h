#pragma once
// A headless PC for tests: a temporary folder per drive, a virtual clock,
// scripted keys, mouse and waits, and read-back of screen rows, files and
// the keyboard buffer.
//
//   TestPc pc;                                  // drive C, mouse driver, clock 12-21-2026 09:00:00
//   pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
//   pc.key("Enter");
//   pc.run("zorvant", " HELP");                  // built-in by name, or a DOS path
//   EXPECT_EQ(pc.row(2), "...80 characters...");

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/builtin_programs.h"
#include "pc/machine/machine.h"
#include "pc/script/player.h"

namespace zv::test {

struct TestPcOptions {
    bool mouse_driver = true;
    int mouse_buttons = 2;
    int diskette_drives = 2;
    DosDateTime clock{2026, 12, 21, 9, 0, 0};
    int pacing_microseconds = 200;
    std::optional<std::uint64_t> c_size_limit;
    // The loader's table of programs (a test may put its own in front).
    pc::ProgramTable programs = &app::builtin_program;
    // The command interpreter; null: zorpc's own.
    pc::CommandShell* shell = nullptr;
};

class TestPc {
  public:
    explicit TestPc(TestPcOptions options = {});
    ~TestPc();

    pc::Machine& machine();

    // ---- Drives and files (DOS paths; host names made in capitals) ----
    void add_drive(char letter, bool read_only = false,
                   std::optional<std::uint64_t> size_limit = std::nullopt);
    std::filesystem::path host_folder(char letter) const;
    void write_file(std::string_view dos_path, std::string_view bytes);     // makes folders
    std::optional<std::string> read_file(std::string_view dos_path) const;  // nullopt: missing
    bool exists(std::string_view dos_path) const;
    void make_directory(std::string_view dos_path);
    // The program images ZORVANT.EXE, ZOR.EXE and ZORSAV.EXE into a folder.
    void write_program_images(std::string_view dos_folder);
    // A complete installed system on C: as the installation leaves it
    // (images, ZOR.CFG with the given lines, GO.BAT, GAMES.BAT, ZORVANT.BAT,
    // the marker, C:\ZORVANT\GAMES with its copies).
    void install_system(std::string_view cfg = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    // Current drive and directory before a run, as DOS CD would set them.
    void set_current(std::string_view dos_directory);

    // ---- Scripted input, applied at the next polls in order ----
    void type(std::string_view text);
    void key(std::string_view name);  // see key_by_name
    void mouse_to(int row, int column);
    void press(std::uint16_t buttons);
    void release(std::uint16_t buttons);
    void click(std::uint16_t buttons);  // 1 left, 2 right, 4 middle
    void wait(double seconds);
    void then(std::function<void(pc::Machine&)> action);

    // ---- Running: until the chain ends or the events are used up ----
    pc::ProgramOutcome run(std::string_view program, std::string_view tail = "");
    void boot();  // the prompt session

    // ---- Read-back ----
    std::string row(int row);             // 80 bytes, code page 437
    std::string row_attributes(int row);  // 80 attribute bytes
    std::string text(int row, int column, int length);
    std::uint8_t attribute(int row, int column);
    std::vector<pc::Keystroke> keys();
    const std::vector<pc::SoundEvent>& sounds();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Convenience: a row of text padded with blanks to 80 columns.
std::string padded(std::string_view text, std::size_t width = 80);

}  // namespace zv::test
