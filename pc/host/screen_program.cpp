#include "pc/host/screen_program.h"

#include <fcntl.h>

#include <chrono>
#include <cstring>
#include <optional>

#include "pc/devices/mouse_driver.h"
#include "pc/host/program.h"
#include "pc/host/program_input.h"
#include "pc/host/pseudo_terminal.h"
#include "pc/host/screen_terminal.h"
#include "pc/machine/machine.h"

namespace zv::pc {

namespace {

using WallClock = std::chrono::steady_clock;

// A program that has written nothing for this long is taken to wait for
// input: the front end's turns are idle polls then (a script's next event
// may apply, the clock moves on), else busy ones, and input goes to it only
// then, or while it reads what it was given (its terminal's echo is output
// too), so that what is typed ahead of a program that is busy stays for the
// command interpreter, as on DOS. Starting takes longer.
constexpr auto quiet_time = std::chrono::milliseconds(30);
constexpr auto starting_time = std::chrono::milliseconds(250);
// How long one wait for its output lasts: short while it writes, so the
// screen and the keys keep up; longer when it is quiet.
constexpr int busy_wait_ms = 2;
constexpr int quiet_wait_ms = 10;
// Input given at one turn at most: what a terminal's input buffer holds.
constexpr std::size_t given_limit = 4096;

// Ctrl+C and Ctrl+\ reach a busy program too: its terminal turns them into
// signals.
bool interrupts(const PassedInput& input) {
    return input.kind == PassedInput::Kind::key &&
           (input.key.character == 0x03 || input.key.character == 0x1C);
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
    ProgramInput input(machine);
    const auto give = [&terminal, &input](const std::string& bytes,
                                          std::optional<PassedInput> given) {
        if (bytes.empty()) {
            return;
        }
        terminal.write(bytes);
        input.written(given, bytes.size());
    };
    // As if it had written just before starting_time is up.
    WallClock::time_point last_output = WallClock::now() + starting_time - quiet_time;
    WallClock::time_point last_turn = WallClock::now();
    WallClock::time_point last_given{};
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
            input.give_back(terminal.unread_input());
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
        give(screen.take_replies(), std::nullopt);  // answers to its queries
        const bool taking =
            terminal.ready_for_input() && (waiting || now - last_given < quiet_time);
        for (std::size_t given = 0; given < given_limit;) {
            const std::optional<PassedInput> next = input.next();
            if (!next || !(taking || interrupts(*next))) {
                break;
            }
            input.take();
            if (next->kind == PassedInput::Kind::key) {
                screen.type(next->key);
            } else {
                screen.paste(next->kind == PassedInput::Kind::paste_start);
            }
            const std::string bytes = screen.take_replies();
            give(bytes, next);
            given += bytes.size();
            last_given = now;
        }
        const MouseDriver& mouse = machine.mouse();
        screen.point(mouse.row(), mouse.column(), mouse.buttons());
        give(screen.take_replies(), std::nullopt);
    }
}

}  // namespace zv::pc
