#pragma once
// The inside of Machine, shared by the files that implement it:
// machine.cpp (parts, console, time, files, trap), bios_interrupts.cpp,
// dos_interrupts.cpp and program_loader.cpp.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/devices/clock.h"
#include "pc/devices/console.h"
#include "pc/devices/memory.h"
#include "pc/devices/mouse_driver.h"
#include "pc/devices/random_source.h"
#include "pc/devices/video_memory.h"
#include "pc/machine/machine.h"
#include "pc/runtime/failure_trap.h"
#include "pc/runtime/text_files.h"

namespace zv::pc {

// Each running program has a 64 KiB segment of its own with its PSP at offset
// 0 and its scratch area after it: the interpreter's at 1000h, programs run
// from within a program above it, up to 9000h below video memory.
inline constexpr std::uint16_t first_program_segment = 0x1000;
inline constexpr std::size_t deepest_nesting = 9;
inline constexpr std::uint16_t scratch_offset = 0x0200;
// Flags bit that the keyboard services use to say "no key".
inline constexpr std::uint16_t zero_flag = 0x0040;
// COMSPEC as the PC starts: its own command interpreter.
inline constexpr std::string_view default_comspec = "C:\\COMMAND.COM";

// What DOS keeps for one running program: its PSP (command tail at 80h), its
// DTA and the find-first searches made into it, its trap and its open files.
// The bottom one belongs to the command interpreter at the prompt.
struct ProgramState {
    ProgramState(DosFileSystem& files, std::uint16_t psp_segment)
        : psp(psp_segment), dta{psp_segment, 0x80}, text_files(files, trap) {}

    struct Search {
        std::vector<FindEntry> entries;
        std::size_t next = 0;
    };

    std::uint16_t psp;
    FarAddress dta;
    FailureTrap trap;
    TextFiles text_files;
    std::map<std::uint32_t, Search> searches;  // by the DTA's linear address
};

// Thrown by end_program and start_in_place, caught by the program runner.
struct ProgramEnd {};
struct StartInPlace {
    std::string path;  // absolute DOS path
    std::string tail;
};

// What a program file turns out to be.
struct Loadable {
    enum class Kind { image, host, dos, other } kind = Kind::other;
    ProgramMain main = nullptr;  // for an image
    // A host executable: the file as its drive resolved it, and its path
    // (its name to itself).
    UniqueFd host_file;
    std::filesystem::path host_path;
};

// A program to run: a DOS path, or a built-in by name.
struct Launch {
    std::string target;
    std::string tail;
    bool builtin = false;
    ProgramStreams streams;  // what host programs take of the redirections
};

// How one program ended: its outcome, and the program it asked to start in
// its place, if any.
struct ProgramEnding {
    ProgramOutcome outcome;
    std::optional<Launch> next;
};

struct Machine::Impl {
    Impl(Machine& owner, MachineConfig machine_config);

    Machine& machine;
    MachineConfig config;
    VideoMemory video;
    MouseDriver mouse;
    Memory memory;
    Console console;
    KeyboardBuffer keyboard;
    Clock clock;
    RandomSource random;
    DosFileSystem files;
    std::vector<SoundEvent> sounds;
    std::vector<std::pair<std::string, std::string>> environment;
    FrontEnd* front_end = nullptr;
    PassThroughInput* pass_through = nullptr;
    std::vector<std::unique_ptr<ProgramState>> programs;
    bool booting = false;
    Registers last_mouse_report;
    std::optional<double> wait_end;  // of the running wait for the clock

    ProgramState& program() { return *programs.back(); }

    // ---- Time (machine.cpp) ----
    double poll_cost() const;
    // One pass of a wait: the front end's turn, then at least a millisecond.
    void wait_pass();
    // One pass of a wait for a key: the front end sleeps until input comes
    // where it can (real clock), otherwise `fallback`.
    void key_wait_pass(void (Impl::*fallback)());
    void idle_poll() { machine.idle_poll(); }
    // Wait passes until the clock reads `end` (elapsed seconds), or a key
    // comes where it ends the wait; meanwhile wait_end says when.
    void wait_until(double end, bool key_ends);
    void wait_seconds(double seconds);
    void sound(SoundEvent event, double seconds);

    // ---- Interrupts ----
    void dos_call(Registers& registers);
    void keyboard_call(Registers& registers);
    void mouse_call(Registers& registers);
    void console_output(std::uint8_t byte);
    // The next entry of the search kept for the DTA, into the DTA.
    void next_found(Registers& registers);

    // ---- Loader (program_loader.cpp) ----
    ProgramOutcome top_level(const Launch& launch);
    ProgramOutcome run_chain(Launch launch);
    // What the file at an existing DOS path is; error set when it is missing.
    Loadable inspect(const std::string& dos_path, DosError& error);
    ProgramEnding run_one(const Launch& launch);
    ProgramEnding run_program(ProgramMain main, const std::string& tail);
    ProgramOutcome run_host(const Loadable& host, const std::string& name, const std::string& tail,
                            const ProgramStreams& streams);
    // A real DOS program, through DOSBox.
    ProgramOutcome run_dos(const std::string& dos_path, const std::string& name,
                           const std::string& tail);
    ProgramOutcome refuse(const std::string& name, const std::string& why);
    ProgramOutcome report(const std::string& message, int exit_code);
    void write_psp(const ProgramState& state, std::string_view tail);
};

}  // namespace zv::pc
