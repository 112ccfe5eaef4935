#include "pc/terminal/front_end.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/devices/keyboard_layout.h"
#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"
#include "pc/runtime/job_control.h"
#include "pc/terminal/curses.h"
#include "pc/terminal/fold.h"
#include "pc/terminal/restore.h"
#include "pc/terminal/sleep_gathering.h"
#include "pc/terminal/terminal_type.h"

namespace zv::pc {

namespace {

constexpr std::string_view mouse_on = "\x1b[?1003h\x1b[?1006h";  // any motion, SGR form
constexpr std::string_view mouse_off = "\x1b[?1003l\x1b[?1006l";
constexpr std::string_view paste_on = "\x1b[?2004h";
constexpr std::string_view paste_off = "\x1b[?2004l";
// Between sleeps on the terminal (which see input at once) input is read
// at most this often: the machine polls far more often than that.
constexpr auto input_interval = std::chrono::milliseconds(2);
// Once nothing has been drawn for a spell, the machine's idle time gathers
// into longer sleeps (sleep_gathering.h); a change that waits to be drawn
// cuts them short.
constexpr auto still_spell = std::chrono::milliseconds(250);
// Between sleeps the idle polls come microseconds apart (their pacing is
// slept later, gathered): one with nothing held back that finds the screen
// as drawn reads the clock, and with it maybe the terminal, only at every
// this many.
constexpr int idle_polls_per_clock_read = 4;
// Bytes taken from the terminal at one poll; more wait for the next.
constexpr std::size_t input_limit = 4096;
// Input held back (keystrokes while the BIOS buffer is full, as in a
// paste); beyond this much it is dropped, as the BIOS drops keys.
constexpr std::size_t held_limit = 4096;
// Input a host program has not taken yet; beyond this much it is dropped.
constexpr std::size_t passed_limit = 1 << 20;

void write_out(std::string_view bytes) {
    std::fflush(stdout);
    while (!bytes.empty()) {
        ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Switches a mode of the terminal on or off; while it is on, a signal, a
// crash or std::terminate switches it off again (mark: where that is kept).
void switch_mode(bool on, std::string_view on_bytes, std::string_view off_bytes,
                 std::size_t& mark) {
    if (on) {
        mark = terminal_restore::remember_bytes(STDOUT_FILENO, off_bytes);
        write_out(on_bytes);
    } else {
        write_out(off_bytes);
        terminal_restore::forget(mark);
    }
}

// The glyphs are sent as UTF-8 whatever the user's locale says.
void use_utf8_characters() {
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

std::string terminfo_text(const char* name) {
    char* text = tigetstr(name);
    return text == nullptr || text == reinterpret_cast<char*>(-1) ? std::string() : text;
}

ScreenFrame frame_of(Machine& machine) {
    ScreenFrame frame;
    for (int row = 0; row < screen_rows; ++row) {
        std::string text = machine.row_text(row + 1);
        std::string attributes = machine.row_attributes(row + 1);
        for (std::size_t column = 0; column < screen_columns; ++column) {
            ScreenCell& cell = frame[static_cast<std::size_t>(row) * screen_columns + column];
            if (column < text.size()) {
                cell.character = static_cast<std::uint8_t>(text[column]);
            }
            if (column < attributes.size()) {
                cell.attribute = static_cast<std::uint8_t>(attributes[column]);
            }
        }
    }
    return frame;
}

ScreenState state_of(const Machine& machine) {
    return ScreenState{machine.video_changes(), machine.cursor()};
}

// Whether the front end holds the terminal now (not lent to a program), and
// whether a stop gave it back since, so that it is to be taken again.
std::atomic<bool> terminal_taken{false};
std::atomic<bool> given_back{false};
std::atomic<bool> taken_back_due{false};

void give_back_for_the_stop() {
    if (terminal_taken) {
        terminal_restore::give_back();
        given_back = true;
    }
}

void take_back_after_it() {
    if (given_back.exchange(false)) {
        taken_back_due = true;
    }
}

timespec timespec_of(std::chrono::steady_clock::duration span) {
    const auto nanoseconds = std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(span).count());
    return timespec{static_cast<time_t>(nanoseconds / 1'000'000'000),
                    static_cast<long>(nanoseconds % 1'000'000'000)};
}

}  // namespace

struct TerminalFrontEnd::Screen {
    SCREEN* screen = nullptr;
};

TerminalFrontEnd::TerminalFrontEnd(bool mouse_tracking)
    : screen_(std::make_unique<Screen>()), mouse_tracking_(mouse_tracking) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw std::runtime_error(
            "the screen needs a terminal (without one, use --headless --script FILE)");
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        throw std::runtime_error(
            "TERM is not set: set it to your terminal's type (xterm-256color for most terminal "
            "windows), or use --headless --script FILE");
    }
    use_utf8_characters();
    terminal_restore::install();
    // Before ncurses starts, which would stop on SIGTSTP its own way.
    job_control::install();
    job_control::set(job_control::Step::terminal, {give_back_for_the_stop, take_back_after_it});
    if (const std::string why_not = unusable_terminal_type(type); !why_not.empty()) {
        throw std::runtime_error(std::string("the terminal type TERM=") + type + why_not);
    }
    modes_mark_ = terminal_restore::remember_modes(STDIN_FILENO);
    screen_->screen = newterm(nullptr, stdout, stdin);
    if (screen_->screen == nullptr) {
        terminal_restore::undo(modes_mark_);
        throw std::runtime_error(std::string("ncurses cannot use the terminal type TERM=") + type);
    }
    // What endwin sends: the normal attributes, the cursor, the main screen.
    terminal_restore::remember_bytes(
        STDOUT_FILENO, terminfo_text("sgr0") + terminfo_text("cnorm") + terminfo_text("rmcup"));
    terminal_taken = true;
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Z are the PC's keys, not the host's signals
    noecho();
    nonl();
    nodelay(stdscr, TRUE);
    keypad(stdscr, FALSE);  // escape sequences are decoded here (terminal_keys.h)
    intrflush(stdscr, FALSE);
    painter_.emplace();
    refresh();
    mouse_reporting(true);
    bracketed_paste(true);
}

TerminalFrontEnd::~TerminalFrontEnd() {
    const job_control::Hold writing;
    terminal_taken = false;
    bracketed_paste(false);
    mouse_reporting(false);
    endwin();
    terminal_restore::forget(modes_mark_);
    delscreen(screen_->screen);
}

void TerminalFrontEnd::mouse_reporting(bool on) {
    if (!mouse_tracking_) {
        return;
    }
    const job_control::Hold writing;
    switch_mode(on, mouse_on, mouse_off, mouse_mark_);
}

void TerminalFrontEnd::bracketed_paste(bool on) {
    const job_control::Hold writing;
    switch_mode(on, paste_on, paste_off, paste_mark_);
}

void TerminalFrontEnd::take_back_if_stopped() {
    if (!taken_back_due.exchange(false)) {
        return;
    }
    const job_control::Hold writing;
    // ncurses learns that the terminal was given back, and takes it again:
    // its modes, the alternate screen, the cursor; then the whole screen.
    endwin();
    reset_prog_mode();
    refresh();
    if (mouse_tracking_) {
        write_out(mouse_on);
    }
    write_out(paste_on);
    painter_->redraw_all();
    pacer_.redraw();
}

void TerminalFrontEnd::on_poll(Machine& machine) {
    take_turn(machine, true);
}

void TerminalFrontEnd::on_busy(Machine& machine) {
    take_turn(machine, false);
}

void TerminalFrontEnd::take_turn(Machine& machine, bool idle) {
    take_back_if_stopped();
    if (idle && held_.empty() && ++idle_polls_unclocked_ < idle_polls_per_clock_read &&
        pacer_.poll_as_drawn(state_of(machine))) {
        return;
    }
    idle_polls_unclocked_ = 0;
    Clock::time_point now = Clock::now();
    if (now - last_input_ >= input_interval) {
        last_input_ = now;
        read_input(machine, now);
    }
    hand_over_held(machine);
    const ScreenState state = state_of(machine);
    if (pacer_.poll(state, idle, now)) {
        draw(machine, state, now);
    }
}

void TerminalFrontEnd::draw(Machine& machine, const ScreenState& state, Clock::time_point now) {
    const job_control::Hold writing;
    painter_->draw(frame_of(machine), state.cursor);
    pacer_.drawn(state, now);
}

double TerminalFrontEnd::sleep(Machine& machine, double seconds) {
    const Clock::time_point now = Clock::now();
    std::optional<double> wait_left = machine.clock_wait_end();
    if (wait_left) {
        *wait_left -= machine.elapsed_seconds();
    }
    if (puts_off_sleep(seconds, pacer_.still_since(now - still_spell), wait_left,
                       std::chrono::duration<double>(FramePacer::frame_interval).count())) {
        return seconds;
    }
    sleep_until(machine, now + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(seconds)));
    return 0;
}

void TerminalFrontEnd::await_input(Machine& machine) {
    take_turn(machine, true);
    if (machine.keyboard().empty()) {
        sleep_until(machine, std::nullopt);
    }
}

void TerminalFrontEnd::hold(const HeldInput& input) {
    if (held_.size() < held_limit) {
        held_.push_back(input);
    }
}

void TerminalFrontEnd::give(Machine& machine, const PassedInput& input) {
    PassThroughInput* program = machine.pass_through();
    const auto keys_held = [this] {
        return std::ranges::any_of(
            held_, [](const HeldInput& held) { return std::holds_alternative<Keystroke>(held); });
    };
    if (program != nullptr && !keys_held()) {
        if (program->size() < passed_limit) {
            program->push_back(input);
        }
    } else if (input.kind == PassedInput::Kind::key) {
        hold(input.key);
    }
}

void TerminalFrontEnd::hand_over_held(Machine& machine) {
    MouseDriver& mouse = machine.mouse();
    const std::uint16_t buttons_before = mouse.buttons();
    while (!held_.empty()) {
        if (const auto* key = std::get_if<Keystroke>(&held_.front())) {
            if (!machine.keyboard().push(*key)) {
                return;
            }
        } else {
            const MouseState& state = std::get<MouseState>(held_.front());
            if (mouse.buttons() != buttons_before) {
                return;  // the buttons changed at this poll: a move after it is seen there
            }
            mouse.move_to_pixels((state.column - 1) * 8, (state.row - 1) * 8);
            mouse.set_buttons(state.buttons);
        }
        held_.pop_front();
    }
}

void TerminalFrontEnd::sleep_until(Machine& machine, std::optional<Clock::time_point> deadline) {
    for (;;) {
        take_back_if_stopped();
        Clock::time_point now = Clock::now();
        const ScreenState state = state_of(machine);
        if (pacer_.before_sleep(state, now)) {
            draw(machine, state, now);
        }
        if (deadline && now >= *deadline) {
            return;
        }
        std::optional<Clock::duration> timeout = pacer_.due_in(now);
        const auto shorten = [&timeout](Clock::duration span) {
            timeout = timeout ? std::min(*timeout, span) : span;
        };
        if (deadline) {
            shorten(*deadline - now);
        }
        if (decoder_.waiting()) {
            shorten(TerminalDecoder::escape_delay);  // a lone Esc is a key once it has waited
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const timespec span = timeout ? timespec_of(*timeout) : timespec{};
        const int ready = ppoll(&input, 1, timeout ? &span : nullptr, nullptr);
        last_input_ = Clock::now();
        // Input, a signal (a resize comes as a key), or an Esc that has waited.
        if (ready != 0 || decoder_.waiting()) {
            read_input(machine, last_input_);
            hand_over_held(machine);
            return;
        }
    }
}

void TerminalFrontEnd::read_input(Machine& machine, Clock::time_point now) {
    std::string bytes;
    while (bytes.size() < input_limit) {
        int key = getch();
        if (key == ERR) {
            break;
        }
        if (key == KEY_RESIZE) {
            painter_->redraw_all();
            pacer_.redraw();
        } else if (key >= 0 && key < 256) {
            bytes += static_cast<char>(key);
        }
    }
    decoder_.feed(bytes, now);
    if (decoder_.waiting()) {
        for (const TerminalInput& input : decoder_.take(now)) {
            deliver(input, machine);
        }
    }
}

void TerminalFrontEnd::deliver(const TerminalInput& input, Machine& machine) {
    const auto key = [](Keystroke keystroke) {
        return PassedInput{PassedInput::Kind::key, keystroke};
    };
    switch (input.kind) {
        case TerminalInput::Kind::character:
            give(machine, key(keystroke_for_character(input.byte)));
            break;
        case TerminalInput::Kind::key: {
            Keystroke named;
            if (key_by_name(input.key, named)) {
                give(machine, key(named));
            }
            break;
        }
        case TerminalInput::Kind::control:
            give(machine, key(control_keystroke(input.byte)));
            break;
        case TerminalInput::Kind::alt:
            give(machine, key(alt_keystroke(input.byte)));
            break;
        case TerminalInput::Kind::paste_start:
            give(machine, {PassedInput::Kind::paste_start, {}});
            break;
        case TerminalInput::Kind::paste_end:
            give(machine, {PassedInput::Kind::paste_end, {}});
            break;
        case TerminalInput::Kind::mouse: {
            // At the cell the user saw: through the fold of the frame on screen.
            MouseReport report = input.mouse;
            report.row = pc_row_at(report.row, painter_->folded());
            if (auto state = mouse_.apply(report)) {
                hold(*state);
            }
            break;
        }
        case TerminalInput::Kind::print_screen:
            machine.print_screen();
            break;
        case TerminalInput::Kind::suspend:
            job_control::suspend();
            break;
        case TerminalInput::Kind::quit:
            throw MachineHalt{};
    }
}

int TerminalFrontEnd::host_program_rows() const {
    return LINES == folded_screen_rows && COLS >= screen_columns ? folded_screen_rows : screen_rows;
}

void TerminalFrontEnd::on_sound(const SoundEvent& event) {
    if (event.kind == SoundEvent::Kind::beep) {
        const job_control::Hold writing;
        ::beep();
    }
}

void TerminalFrontEnd::suspend() {
    const job_control::Hold writing;
    terminal_taken = false;
    bracketed_paste(false);
    mouse_reporting(false);
    def_prog_mode();
    endwin();
}

void TerminalFrontEnd::resume() {
    const job_control::Hold writing;
    terminal_taken = true;  // a stop on the way gives back what was taken so far
    reset_prog_mode();
    refresh();
    mouse_reporting(true);
    bracketed_paste(true);
    painter_->redraw_all();
    pacer_.redraw();
}

}  // namespace zv::pc
