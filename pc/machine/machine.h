#pragma once
// The emulated PC: 1 MiB of memory with the BIOS data area and video memory,
// the BIOS keyboard buffer, the mouse driver, the clock and speaker, the DOS
// kernel, the loader of built-in and host programs, and the command
// interpreter. It is the Platform that the programs run on.
//
// Public API used by the interpreter, the front ends, zorpc and the tests.
// Private members are the implementation's own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/devices/keyboard_buffer.h"
#include "pc/devices/sound_event.h"
#include "pc/devices/speaker.h"
#include "pc/drives/file_system.h"
#include "pc/machine/front_end.h"
#include "pc/machine/pass_through_input.h"
#include "pc/machine/program_runners.h"
#include "platform/platform.h"

namespace zv::pc {

class Clock;
class MouseDriver;

struct MachineConfig {
    std::array<std::optional<DriveMapping>, 26> drives;  // 0 = A
    int start_drive = 2;                                 // C
    int diskette_drives = 2;                             // in the equipment word
    bool mouse_driver = true;
    int mouse_buttons = 2;
    // None: the real clock (local time). Otherwise a virtual clock from then.
    std::optional<DosDateTime> virtual_clock;
    // Time a poll that finds nothing new costs (pacing); 0 for none.
    int pacing_microseconds = 200;
    std::filesystem::path printer_file;  // PRINT SCREEN appends here
    // What runs the programs: the table the loader finds a program image's
    // program in, the command interpreter, host and real DOS programs. The
    // machine refuses to start without all three.
    ProgramTable programs = nullptr;
    CommandShell* shell = nullptr;
    HostPrograms* host_programs = nullptr;
    // Real DOS programs run in DOSBox: this program (empty: `dosbox` on
    // PATH), with the user's own DOSBox settings from this file (empty: none).
    std::filesystem::path dosbox_program;
    std::filesystem::path dosbox_settings;
    // What hears the speaker's beeps and tones, on the machine's clock.
    std::vector<SpeakerOutput*> speakers;
};

struct CursorState {
    int row = 1;
    int column = 1;
    bool visible = true;
};

// How a program chain run by execute() ended.
struct ProgramOutcome {
    int exit_code = 0;
    std::string message;  // a one-line report (untrapped failure, bad file)
};

class Machine final : public Platform {
  public:
    explicit Machine(MachineConfig config);
    ~Machine() override;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // ---- Platform ----
    void interrupt(std::uint8_t number, Registers& registers) override;
    std::uint8_t peek(FarAddress address) override;
    void poke(FarAddress address, std::uint8_t value) override;
    void poke_cells(FarAddress address, std::string_view text, std::uint8_t attribute) override;
    FarAddress scratch() override;
    void set_width_80() override;
    void clear_screen() override;
    void set_colour(int foreground, int background) override;
    void move_cursor(int row, int column) override;
    void show_cursor(bool visible) override;
    int cursor_row() override;
    int cursor_column() override;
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

    // ---- Parts, for the interpreter, front ends and tests ----
    DosFileSystem& files();
    KeyboardBuffer& keyboard();
    MouseDriver& mouse();
    Clock& clock();                                 // DATE and TIME set it
    const std::vector<SoundEvent>& sounds() const;  // every beep and tone so far

    // Environment (COMSPEC, PATH, ...), names in capitals.
    std::optional<std::string> environment(std::string_view name) const;
    void set_environment(std::string_view name, std::string_view value);  // empty removes
    const std::vector<std::pair<std::string, std::string>>& environment_list() const;

    // ---- Screen read-back ----
    std::string row_text(int row);        // the 80 character bytes of a row (code page 437)
    std::string row_attributes(int row);  // the 80 attribute bytes of a row
    CursorState cursor() const;
    // Grows with every write that changes video memory: a front end redraws
    // only when it has moved.
    std::uint64_t video_changes() const;

    // ---- Input and time ----
    void set_front_end(FrontEnd* front_end);  // null: none
    FrontEnd* front_end() const;
    // While a host program on the PC's screen takes input: where a front end
    // may hand it past the BIOS buffer (null otherwise).
    void set_pass_through(PassThroughInput* input);
    PassThroughInput* pass_through() const;
    // One idle poll: the front end's turn, then the pacing step (the virtual
    // clock moves on; the real one sleeps in batches).
    void idle_poll();
    // The front end's turn while the machine is busy (no pacing, no clock).
    void busy_poll();
    // An idle poll after the machine waited this long for something outside
    // it (a host program): the front end's turn, and a virtual clock moves
    // on by that time, which the real one has spent already.
    void idle_poll_after(double seconds);
    // Waits for a key and takes it (as read_key gives it): polls as read_key
    // does, or sleeps until input comes where the front end can.
    std::string wait_for_key();
    // The clock's own seconds since the machine started (virtual or real).
    double elapsed_seconds();
    // While the machine waits for its clock (PAUSE, a beep or tone): when
    // that wait ends, in elapsed seconds. A front end that gathers idle time
    // into longer sleeps wakes by then.
    std::optional<double> clock_wait_end() const;
    // PRINT SCREEN: appends the 25 text rows to the printer file.
    void print_screen();

    // ---- Running ----
    // Runs a program file (a DOS path) with a command tail, following every
    // start-in-place, until the chain ends; then returns to the caller. A host
    // program takes the redirected streams; the others keep the keyboard and
    // the screen.
    ProgramOutcome execute(std::string_view program_path, std::string_view tail,
                           const ProgramStreams& streams = {});
    // Runs a built-in program ("zorvant", "zor", "zorsav") by name, as
    // execute would for its image.
    ProgramOutcome run_builtin(std::string_view program_name, std::string_view tail);
    // The prompt session on the start drive (C:\AUTOEXEC.BAT first); returns
    // when it ends with EXIT or the front end halts the machine.
    void boot();

  private:
    void do_start_in_place(std::string_view program, std::string_view tail) override;
    void do_end_program() override;
    void do_raise_failure(int code) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv::pc
