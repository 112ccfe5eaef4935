#pragma once
// The PC a program runs on. Two levels: raw access as a DOS program has it
// (software interrupts, far memory), and the runtime every program leans on
// (console, keys, sound, clock, random numbers, text files, directories,
// processes, and the failure trap).
//
// Runtime file, directory, device and command operations that fail raise a
// failure (failure.h). With the trap armed, the step in progress is abandoned
// and the armed handler runs in place of the rest of the program; returning
// from the handler ends the program. With no trap armed, a failure ends the
// program with a one-line report naming it.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock_texts.h"
#include "platform/failure.h"
#include "platform/far_address.h"
#include "platform/registers.h"

namespace zv {

class Platform {
  public:
    using FileHandle = int;
    using TrapHandler = void (*)(void* context);
    struct Trap {
        TrapHandler handler = nullptr;  // null: no trap armed
        void* context = nullptr;
    };

    virtual ~Platform() = default;

    // ---- Raw PC -----------------------------------------------------------
    // int 21h, 11h, 16h and 33h; DOS reports failure by carry and AX.
    virtual void interrupt(std::uint8_t number, Registers& registers) = 0;
    virtual std::uint8_t peek(FarAddress address) = 0;
    virtual void poke(FarAddress address, std::uint8_t value) = 0;
    std::uint16_t peek_word(FarAddress address) {
        return static_cast<std::uint16_t>(peek(address) | (peek(address.plus(1)) << 8));
    }
    void poke_word(FarAddress address, std::uint16_t value) {
        poke(address, static_cast<std::uint8_t>(value & 0xFF));
        poke(address.plus(1), static_cast<std::uint8_t>(value >> 8));
    }
    // Text as screen cells from address on: each byte, then attribute, the
    // offset wrapping inside the segment; the same as poking them in turn.
    virtual void poke_cells(FarAddress address, std::string_view text, std::uint8_t attribute) {
        poke_cells_into(*this, address, text, attribute);
    }
    // A scratch area of the program's own memory (at least 512 bytes) where
    // the shared services stage names and buffers for DOS calls.
    virtual FarAddress scratch() = 0;

    // ---- Console (rows 1-25, columns 1-80) ---------------------------------
    virtual void set_width_80() = 0;
    // Blanks in the current background colour; cursor to row 1, column 1.
    virtual void clear_screen() = 0;
    // Foreground 0-31 (16 and above blink), background 0-7.
    virtual void set_colour(int foreground, int background) = 0;
    virtual void move_cursor(int row, int column) = 0;
    virtual void show_cursor(bool visible) = 0;
    virtual int cursor_row() = 0;
    virtual int cursor_column() = 0;
    // Writes at the cursor in the current colours; wraps at column 80 and
    // scrolls at row 25.
    virtual void print(std::string_view text) = 0;
    // print(text), then the cursor to column 1 of the next row.
    virtual void print_line(std::string_view text) = 0;
    virtual std::uint8_t screen_character(int row, int column) = 0;
    virtual std::uint8_t screen_attribute(int row, int column) = 0;

    // ---- Keys and sound -----------------------------------------------------
    // Never waits: "" when no key is waiting, one character for an ordinary
    // key, NUL and the scan code for an extended key.
    virtual std::string read_key() = 0;
    // Waits the given seconds or until a key is pressed; the key stays waiting.
    virtual void pause(int seconds) = 0;
    // A loop that found nothing new (no key, no mouse change) gives the
    // processor back until something may have changed: on a real PC it tells
    // a multitasker it is idle (int 2Fh AX=1680h) and halts until the next
    // interrupt (timer tick, key, mouse); a PC whose polls pace themselves
    // returns at once. The program still polls after it as before, so the
    // call changes no result, only what the loop costs the processor.
    virtual void idle() = 0;
    virtual void beep() = 0;
    virtual void tone(int hertz, int ticks) = 0;

    // ---- Clock and random numbers -------------------------------------------
    // Whole numbers only: a PC without a math coprocessor runs the programs.
    // The date and the time of day, read together.
    virtual ClockReading read_clock() = 0;
    // Its date and time texts, as the programs stamp files and screens.
    ClockStamp clock_stamp() { return stamp_of(read_clock()); }
    // The seconds since midnight in hundredths, as DOS counts them.
    virtual std::int32_t hundredths_since_midnight() = 0;
    // A number in [0, 1) as a 64-bit binary fraction: the number times 2^64.
    virtual std::uint64_t random() = 0;
    // A number in hundredths (such as the clock's) as the seed; equal seeds
    // give equal sequences.
    virtual void reseed(std::int32_t hundredths) = 0;

    // ---- Text files and directories ------------------------------------------
    virtual FileHandle open_input(std::string_view path) = 0;
    virtual FileHandle open_output(std::string_view path) = 0;  // created anew
    virtual FileHandle open_append(std::string_view path) = 0;
    // A whole line without its line end; fails past the end of the file.
    virtual std::string read_line(FileHandle file) = 0;
    virtual bool at_end(FileHandle file) = 0;
    virtual void write(FileHandle file, std::string_view text) = 0;
    void write_line(FileHandle file, std::string_view text) {
        write(file, text);
        write(file, "\r\n");
    }
    virtual void close(FileHandle file) = 0;
    virtual void close_all() = 0;
    virtual void delete_files(std::string_view pattern) = 0;  // wildcards allowed
    virtual void rename_file(std::string_view from, std::string_view to) = 0;
    virtual void make_directory(std::string_view path) = 0;
    virtual void change_directory(std::string_view path) = 0;

    // ---- Processes -----------------------------------------------------------
    // Runs a command line through the command interpreter, then continues.
    virtual void run_command(std::string_view command_line) = 0;
    // Ends this program and starts another in its place (".EXE" is added to a
    // name without extension). Files are closed; the screen, drives, keyboard
    // buffer and mouse driver stay as they are.
    [[noreturn]] void start_in_place(std::string_view program, std::string_view tail) {
        do_start_in_place(program, tail);
        __builtin_unreachable();
    }
    // Ends the program with exit code 0.
    [[noreturn]] void end_program() {
        do_end_program();
        __builtin_unreachable();
    }

    // ---- Failure trap ----------------------------------------------------------
    virtual void arm_trap(TrapHandler handler, void* context) = 0;
    virtual void disarm_trap() = 0;
    // The trap armed now, so that a step with a clean-up of its own can arm
    // its handler for the step and put this one back after it.
    virtual Trap armed_trap() = 0;
    // Names the program step now running; a failure records it.
    virtual void set_location(std::int32_t location) = 0;
    // The last failure caught in this run (code 0 while none).
    virtual FailureRecord last_failure() = 0;
    // Raises a failure as a failing operation would.
    [[noreturn]] void raise_failure(int code) {
        do_raise_failure(code);
        __builtin_unreachable();
    }

  protected:
    // poke_cells on `self`'s own poke: a final platform calls it with itself,
    // so that its poke is called directly.
    template <typename Self>
    static void poke_cells_into(Self& self, FarAddress address, std::string_view text,
                                std::uint8_t attribute) {
        for (char c : text) {
            self.poke(address, static_cast<std::uint8_t>(c));
            self.poke(address.plus(1), attribute);
            address = address.plus(2);
        }
    }

    // The PC's own ways of ending; none of them returns. They sit behind the
    // wrappers above because a compiler does not carry [[noreturn]] through a
    // virtual call.
    virtual void do_start_in_place(std::string_view program, std::string_view tail) = 0;
    virtual void do_end_program() = 0;
    virtual void do_raise_failure(int code) = 0;
};

}  // namespace zv
