#include "pc/terminal/front_end.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/devices/keyboard_layout.h"
#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"
#include "pc/terminal/curses.h"
#include "pc/terminal/restore.h"

namespace zv::pc {

namespace {

constexpr std::string_view mouse_on = "\x1b[?1003h\x1b[?1006h";  // any motion, SGR form
constexpr std::string_view mouse_off = "\x1b[?1003l\x1b[?1006l";
// Input is read at most this often, the screen drawn at most 60 times a
// second: the machine polls far more often than that when idle. A change is
// drawn as soon as the screen holds still over a few polls (the program
// waits for input; one pass of an input loop, which may poll two or three
// times before it draws what the input changed, is not enough), or once it
// has waited a frame for that. A screen that holds still may follow the
// frame before it sooner than 1/60 s, two frames in 2/60 s at most: a busy
// start-up drawn once on the way does not hold back the screen it settles
// on.
constexpr auto input_interval = std::chrono::milliseconds(2);
constexpr auto frame_interval = std::chrono::microseconds(1'000'000 / 60);
constexpr int still_polls = 8;
// Bytes taken from the terminal at one poll; more wait for the next.
constexpr std::size_t input_limit = 4096;
// Keystrokes held back while the BIOS buffer is full (a paste); beyond
// this many they are dropped, as the BIOS drops them.
constexpr std::size_t typed_limit = 4096;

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

bool same_cursor(const CursorState& a, const CursorState& b) {
    return a.row == b.row && a.column == b.column && a.visible == b.visible;
}

}  // namespace

struct TerminalFrontEnd::Screen {
    SCREEN* screen = nullptr;
};

TerminalFrontEnd::TerminalFrontEnd() : screen_(std::make_unique<Screen>()) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw std::runtime_error(
            "the screen needs a terminal (without one, use --headless --script FILE)");
    }
    use_utf8_characters();
    terminal_restore::install();
    modes_mark_ = terminal_restore::remember_modes(STDIN_FILENO);
    screen_->screen = newterm(nullptr, stdout, stdin);
    if (screen_->screen == nullptr) {
        terminal_restore::forget(modes_mark_);
        const char* type = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal type TERM=") +
                                 (type != nullptr ? type : ""));
    }
    // What endwin sends: the normal attributes, the cursor, the main screen.
    terminal_restore::remember_bytes(
        STDOUT_FILENO, terminfo_text("sgr0") + terminfo_text("cnorm") + terminfo_text("rmcup"));
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Z are the PC's keys, not the host's signals
    noecho();
    nonl();
    nodelay(stdscr, TRUE);
    keypad(stdscr, FALSE);  // escape sequences are decoded here (terminal_keys.h)
    intrflush(stdscr, FALSE);
    painter_.emplace();
    refresh();
    mouse_reporting(true);
}

TerminalFrontEnd::~TerminalFrontEnd() {
    mouse_reporting(false);
    endwin();
    terminal_restore::forget(modes_mark_);
    delscreen(screen_->screen);
}

void TerminalFrontEnd::mouse_reporting(bool on) {
    if (on) {
        mouse_mark_ = terminal_restore::remember_bytes(STDOUT_FILENO, mouse_off);
        write_out(mouse_on);
    } else {
        write_out(mouse_off);
        terminal_restore::forget(mouse_mark_);
    }
}

void TerminalFrontEnd::on_poll(Machine& machine) {
    take_turn(machine, true);
}

void TerminalFrontEnd::on_busy(Machine& machine) {
    take_turn(machine, false);
}

void TerminalFrontEnd::take_turn(Machine& machine, bool idle) {
    Clock::time_point now = Clock::now();
    if (now - last_input_ >= input_interval) {
        last_input_ = now;
        read_input(machine, now);
    }
    while (!typed_.empty() && machine.keyboard().push(typed_.front())) {
        typed_.pop_front();
    }
    draw_when_due(machine, now, idle);
}

void TerminalFrontEnd::draw_when_due(Machine& machine, Clock::time_point now, bool idle) {
    std::uint64_t changes = machine.video_changes();
    CursorState cursor = machine.cursor();
    if (!draw_next_ && drawn_changes_ == changes && same_cursor(drawn_cursor_, cursor)) {
        return;
    }
    // A busy machine (between batch lines) is not waiting, however still.
    if (idle && polled_changes_ == changes && same_cursor(polled_cursor_, cursor)) {
        ++polls_still_;
    } else {
        polls_still_ = 0;
    }
    polled_changes_ = changes;
    polled_cursor_ = cursor;
    if (!waiting_since_) {
        waiting_since_ = now;
    }
    const bool still = polls_still_ >= still_polls;
    const bool waited = now - *waiting_since_ >= frame_interval;
    const bool frame_free = now - last_draw_ >= frame_interval ||
                            (still && now - draw_before_last_ >= 2 * frame_interval);
    if (!(still || waited) || !frame_free) {
        return;
    }
    painter_->draw(frame_of(machine), cursor);
    drawn_changes_ = changes;
    drawn_cursor_ = cursor;
    draw_next_ = false;
    draw_before_last_ = last_draw_;
    last_draw_ = now;
    waiting_since_.reset();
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
            draw_next_ = true;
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
    auto type = [this](Keystroke key) {
        if (typed_.size() < typed_limit) {
            typed_.push_back(key);
        }
    };
    switch (input.kind) {
        case TerminalInput::Kind::character:
            type(keystroke_for_character(input.byte));
            break;
        case TerminalInput::Kind::key: {
            Keystroke key;
            if (key_by_name(input.key, key)) {
                type(key);
            }
            break;
        }
        case TerminalInput::Kind::control:
            type(control_keystroke(input.byte));
            break;
        case TerminalInput::Kind::alt:
            type(alt_keystroke(input.byte));
            break;
        case TerminalInput::Kind::mouse:
            if (auto state = mouse_.apply(input.mouse)) {
                machine.mouse().move_to_pixels((state->column - 1) * 8, (state->row - 1) * 8);
                machine.mouse().set_buttons(state->buttons);
            }
            break;
        case TerminalInput::Kind::print_screen:
            machine.print_screen();
            break;
        case TerminalInput::Kind::quit:
            throw MachineHalt{};
    }
}

void TerminalFrontEnd::on_sound(const SoundEvent& event) {
    if (event.kind == SoundEvent::Kind::beep) {
        ::beep();
    }
}

void TerminalFrontEnd::suspend() {
    mouse_reporting(false);
    def_prog_mode();
    endwin();
}

void TerminalFrontEnd::resume() {
    reset_prog_mode();
    refresh();
    mouse_reporting(true);
    painter_->redraw_all();
    draw_next_ = true;
}

}  // namespace zv::pc
