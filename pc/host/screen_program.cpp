#include "pc/host/screen_program.h"

#include <fcntl.h>

#include <chrono>
#include <cstring>

#include "pc/devices/mouse_driver.h"
#include "pc/host/program.h"
#include "pc/host/pseudo_terminal.h"
#include "pc/host/screen_terminal.h"
#include "pc/machine/machine.h"

namespace zv::pc {

namespace {

using WallClock = std::chrono::steady_clock;

// A program that has written nothing for this long is taken to wait for
// input: the front end's turns are idle polls then (a script's next event
// may apply, the clock moves on), else busy ones, and typed keys go to it
// only then, so that what is typed ahead of a program that ends without
// reading it stays for the command interpreter, as on DOS. Starting takes
// longer.
constexpr auto quiet_time = std::chrono::milliseconds(30);
constexpr auto starting_time = std::chrono::milliseconds(250);
// How long one wait for its output lasts: short while it writes, so the
// screen and the keys keep up; longer when it is quiet.
constexpr int busy_wait_ms = 2;
constexpr int quiet_wait_ms = 10;

// Ctrl+C and Ctrl+\ reach a busy program too: its terminal turns them into
// signals.
bool interrupts(Keystroke key) {
    return key.character == 0x03 || key.character == 0x1C;
}

// The rows of the program's terminal: as many as the front end shows.
int terminal_rows(const Machine& machine) {
    const FrontEnd* front_end = machine.front_end();
    return front_end != nullptr ? front_end->host_program_rows() : VideoMemory::rows;
}

}  // namespace

HostRun run_on_screen(Machine& machine, const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_directory, int program_file,
                      int working_folder) {
    HostRun run;
    UniqueFd opened_program, opened_folder;
    const int file = descriptor_of(program_file, program, 0, opened_program);
    if (file < 0 || !is_host_executable(file)) {
        run.error = "not a host program: " + program.string();
        return run;
    }
    const int folder = descriptor_of(working_folder, working_directory, O_DIRECTORY, opened_folder);
    if (folder < 0) {
        run.error = "cannot start " + program.string() + ": " + std::strerror(errno);
        return run;
    }
    // Its name as the host knows it; what runs is the descriptor.
    std::error_code error;
    std::vector<std::string> argv{std::filesystem::absolute(program, error).string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    int rows = terminal_rows(machine);
    ScreenTerminal screen(machine, rows);
    PseudoTerminal terminal;
    if (!terminal.start(argv, file, folder, rows, VideoMemory::columns, run.error)) {
        return run;
    }
    run.started = true;
    // As if it had written just before starting_time is up.
    WallClock::time_point last_output = WallClock::now() + starting_time - quiet_time;
    WallClock::time_point last_turn = WallClock::now();
    for (;;) {
        const bool quiet = WallClock::now() - last_output >= quiet_time;
        const std::string output = terminal.read(quiet ? quiet_wait_ms : busy_wait_ms);
        if (!output.empty()) {
            screen.feed(output);
            last_output = WallClock::now();
        }
        for (int bells = screen.take_bells(); bells > 0; --bells) {
            machine.beep();
        }
        if (const std::optional<int> exit_code = terminal.finished()) {
            run.exit_code = *exit_code;
            return run;
        }
        const WallClock::time_point now = WallClock::now();
        const bool waiting = now - last_output >= quiet_time;
        if (waiting) {
            machine.idle_poll_after(std::chrono::duration<double>(now - last_turn).count());
        } else {
            machine.busy_poll();
        }
        last_turn = now;
        if (const int now_rows = terminal_rows(machine); now_rows != rows) {
            rows = now_rows;
            screen.resize(rows);
            terminal.resize(rows, VideoMemory::columns);
        }
        KeyboardBuffer& keys = machine.keyboard();
        // A line at a time, so that the program's terminal can show it has
        // an unread line before the next one goes.
        while (!keys.empty() &&
               ((waiting && terminal.ready_for_input()) || interrupts(*keys.peek()))) {
            screen.type(*keys.pop());
            const std::string bytes = screen.take_replies();
            terminal.write(bytes);
            if (bytes.find_first_of("\r\n") != std::string::npos) {
                break;
            }
        }
        const MouseDriver& mouse = machine.mouse();
        screen.point(mouse.row(), mouse.column(), mouse.buttons());
        terminal.write(screen.take_replies());
    }
}

}  // namespace zv::pc
