#pragma once
// The Platform on a real DOS PC: software interrupts by the `int`
// instruction, far memory through small assembly routines, the console in
// video memory with the BIOS cursor, keys from int 16h, the speaker through
// the timer, files and directories through int 21h handles, commands through
// COMSPEC /C, an in-place start that loads the next program over this one,
// and a failure trap by a non-local jump that frees what the abandoned
// frames held.

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/video_console.h"
#include "platform/platform.h"

namespace zv::dos {

class DosPlatform final : public Platform {
  public:
    DosPlatform();

    // Runs the program's main routine and ends the program. A failure with
    // the trap armed comes back here and runs the handler.
    [[noreturn]] void run(void (*program)(Platform&));

    void interrupt(std::uint8_t number, Registers& registers) override;
    std::uint8_t peek(FarAddress address) override;
    void poke(FarAddress address, std::uint8_t value) override;
    FarAddress scratch() override;

    void set_width_80() override;
    void clear_screen() override;
    void set_colour(int foreground, int background) override;
    void move_cursor(int row, int column) override;
    void show_cursor(bool visible) override;
    int cursor_row() override { return console_.row(); }
    int cursor_column() override { return console_.column(); }
    void print(std::string_view text) override;
    void print_line(std::string_view text) override;
    std::uint8_t screen_character(int row, int column) override;
    std::uint8_t screen_attribute(int row, int column) override;

    std::string read_key() override;
    void pause(int seconds) override;
    void idle() override;
    void beep() override;
    void tone(int hertz, int ticks) override;

    ClockReading read_clock() override;
    std::int32_t hundredths_since_midnight() override;
    std::uint64_t random() override;
    void reseed(std::int32_t hundredths) override;

    FileHandle open_input(std::string_view path) override;
    FileHandle open_output(std::string_view path) override;
    FileHandle open_append(std::string_view path) override;
    std::string read_line(FileHandle file) override;
    bool at_end(FileHandle file) override;
    void write(FileHandle file, std::string_view text) override;
    void close(FileHandle file) override;
    void close_all() override;
    void delete_files(std::string_view pattern) override;
    void rename_file(std::string_view from, std::string_view to) override;
    void make_directory(std::string_view path) override;
    void change_directory(std::string_view path) override;

    void run_command(std::string_view command_line) override;

    void arm_trap(TrapHandler handler, void* context) override;
    void disarm_trap() override;
    Trap armed_trap() override;
    void set_location(std::int32_t location) override;
    FailureRecord last_failure() override;

  protected:
    [[noreturn]] void do_start_in_place(std::string_view program, std::string_view tail) override;
    [[noreturn]] void do_end_program() override;
    [[noreturn]] void do_raise_failure(int code) override;

  private:
    // An open file; input files read through a buffer of their own.
    struct OpenFile {
        int handle = -1;
        bool input = false;
        bool exhausted = false;
        bool after_return = false;  // the last line read ended at a CR
        std::uint16_t length = 0;
        std::uint16_t position = 0;
        char bytes[128] = {};
    };
    // A DOS path as ASCIIZ in the data segment.
    struct DosName {
        char text[128] = {};
    };

    void place_bios_cursor();
    void take_bios_cursor();
    bool key_waiting();
    std::uint32_t bios_ticks();
    void wait_ticks(std::uint32_t ticks);

    // Raise 64 (Bad file name) for a name no file can have; a pattern may
    // hold wildcards.
    DosName file_name(std::string_view path);
    DosName pattern_name(std::string_view path);
    // int 21h; DS and ES left 0 become the data segment.
    Registers dos(Registers registers);
    Registers dos(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                  std::uint16_t dx = 0, std::uint16_t di = 0);
    // Raises the failure of a DOS call that came back with carry set.
    void check(const Registers& result, bool directory = false);
    // int 21h that raises the failure of an error; gives AX.
    std::uint16_t dos_or_fail(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx,
                              std::uint16_t dx, bool directory = false);
    OpenFile& open_file(FileHandle file);
    // Raises 54 (Bad file mode) for an output file.
    OpenFile& input_file(FileHandle file);
    FileHandle keep(int handle, bool input);
    bool fill(OpenFile& file);
    // After a line that ended at a CR: an LF next, in this read or the next
    // one, belongs to that line end.
    void pass_line_feed_of_return(OpenFile& file);
    std::string comspec();

    VideoConsole console_;
    std::uint16_t cursor_shape_ = 0x0607;

    OpenFile files_[6];

    TrapHandler handler_ = nullptr;
    void* context_ = nullptr;
    std::int32_t location_ = 0;
    FailureRecord last_;
    std::uint32_t jump_[6] = {};

    std::uint32_t random_state_ = 0x2545F491u;
    std::uint8_t scratch_[512] = {};
};

}  // namespace zv::dos
