#include "pc/host/screen_terminal.h"

#include <vterm.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "pc/devices/dos_palette.h"
#include "pc/host/terminal_keystrokes.h"
#include "pc/machine/machine.h"
#include "pc/text/code_page_437.h"

namespace zv::pc {

namespace {

constexpr int rows = VideoMemory::rows;
constexpr int columns = VideoMemory::columns;
constexpr std::uint16_t video_segment = VideoMemory::base >> 4;

// Terminal colours 0-7 are black, red, green, yellow, blue, magenta, cyan,
// white; the PC's are black, blue, green, cyan, red, magenta, brown, grey.
// The same table turns either order into the other.
constexpr std::array<int, 8> other_order = {0, 4, 2, 6, 1, 5, 3, 7};

int nearest_dos_colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    int nearest = 0;
    int best = std::numeric_limits<int>::max();
    for (int colour = 0; colour < 16; ++colour) {
        const std::uint32_t rgb = dos_palette[static_cast<std::size_t>(colour)];
        const int dr = static_cast<int>(rgb >> 16) - red;
        const int dg = static_cast<int>((rgb >> 8) & 0xFF) - green;
        const int db = static_cast<int>(rgb & 0xFF) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            nearest = colour;
        }
    }
    return nearest;
}

// A program's colour as a DOS colour; the default ones are the PC's light
// grey on black.
int dos_colour(const VTermState* state, VTermColor colour) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        return 7;
    }
    if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return 0;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        return (colour.indexed.idx & 8) | other_order[colour.indexed.idx & 7];
    }
    vterm_state_convert_color_to_rgb(state, &colour);
    return nearest_dos_colour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

}  // namespace

struct ScreenTerminal::Callbacks {
    static ScreenTerminal& of(void* user) { return *static_cast<ScreenTerminal*>(user); }

    static int putglyph(VTermGlyphInfo* info, VTermPos position, void* user) {
        ScreenTerminal& screen = of(user);
        const char32_t character = info->chars[0] == 0 ? U' ' : info->chars[0];
        const Cell cell{cp437_byte(character).value_or('?'), screen.pen_attribute()};
        screen.put(position.row, position.col, cell);
        if (info->width == 2) {
            screen.put(position.row, position.col + 1, Cell{' ', cell.attribute});
        }
        return 1;
    }

    static int moverect(VTermRect destination, VTermRect source, void* user) {
        ScreenTerminal& screen = of(user);
        const Cells before = screen.cells_;
        const int width = destination.end_col - destination.start_col;
        for (int row = 0; row < destination.end_row - destination.start_row; ++row) {
            const auto from =
                before.begin() + (source.start_row + row) * columns + source.start_col;
            std::copy(from, from + width,
                      screen.cells_.begin() + (destination.start_row + row) * columns +
                          destination.start_col);
        }
        return 1;
    }

    static int erase(VTermRect rect, int /*selective*/, void* user) {
        ScreenTerminal& screen = of(user);
        const Cell blank{' ', static_cast<std::uint8_t>(screen.pen_attribute() & 0x7F)};
        for (int row = rect.start_row; row < rect.end_row; ++row) {
            for (int column = rect.start_col; column < rect.end_col; ++column) {
                screen.put(row, column, blank);
            }
        }
        return 1;
    }

    static int movecursor(VTermPos position, VTermPos /*old*/, int /*visible*/, void* user) {
        ScreenTerminal& screen = of(user);
        if (screen.attached_) {
            screen.machine_.move_cursor(position.row + 1, position.col + 1);
        }
        return 1;
    }

    static int initpen(void* user) {
        of(user).pen_ = Pen{};
        return 1;
    }

    static int setpenattr(VTermAttr attribute, VTermValue* value, void* user) {
        ScreenTerminal& screen = of(user);
        Pen& pen = screen.pen_;
        switch (attribute) {
            case VTERM_ATTR_BOLD:
                pen.bold = value->boolean != 0;
                break;
            case VTERM_ATTR_BLINK:
                pen.blink = value->boolean != 0;
                break;
            case VTERM_ATTR_REVERSE:
                pen.reverse = value->boolean != 0;
                break;
            case VTERM_ATTR_FOREGROUND:
                pen.foreground = dos_colour(screen.state_, value->color);
                break;
            case VTERM_ATTR_BACKGROUND:
                pen.background = dos_colour(screen.state_, value->color);
                break;
            default:
                break;
        }
        return 1;
    }

    static int settermprop(VTermProp property, VTermValue* value, void* user) {
        ScreenTerminal& screen = of(user);
        if (!screen.attached_) {
            return 1;
        }
        if (property == VTERM_PROP_CURSORVISIBLE) {
            screen.machine_.show_cursor(value->boolean != 0);
        } else if (property == VTERM_PROP_ALTSCREEN) {
            // As a terminal does: the program's own screen while it runs,
            // the one before it back when it leaves that.
            if (value->boolean != 0) {
                screen.main_screen_ = screen.cells_;
            } else if (screen.main_screen_) {
                screen.cells_ = *screen.main_screen_;
                screen.main_screen_.reset();
            }
        }
        return 1;
    }

    static int bell(void* user) {
        ++of(user).bells_;
        return 1;
    }

    // Fewer rows with the cursor below them: the rows above it move up with
    // it, as a terminal window does when it shrinks.
    static int resize(int new_rows, int /*new_columns*/, VTermPos* delta, void* user) {
        ScreenTerminal& screen = of(user);
        VTermPos cursor{};
        vterm_state_get_cursorpos(screen.state_, &cursor);
        const int up = cursor.row - new_rows + 1;
        if (up > 0) {
            std::copy(screen.cells_.begin() + up * columns, screen.cells_.end(),
                      screen.cells_.begin());
            delta->row = -up;
        }
        return 1;
    }

    static void output(const char* bytes, std::size_t length, void* user) {
        of(user).replies_.append(bytes, length);
    }

    static constexpr VTermStateCallbacks table = {
        .putglyph = putglyph,
        .movecursor = movecursor,
        .scrollrect = nullptr,  // libvterm scrolls by moverect and erase
        .moverect = moverect,
        .erase = erase,
        .initpen = initpen,
        .setpenattr = setpenattr,
        .settermprop = settermprop,
        .bell = bell,
        .resize = resize,
        .setlineinfo = nullptr,
    };
};

ScreenTerminal::ScreenTerminal(Machine& machine, int terminal_rows) : machine_(machine) {
    terminal_ = vterm_new(rows, columns);
    vterm_set_utf8(terminal_, 1);
    vterm_output_set_callback(terminal_, &Callbacks::output, this);
    state_ = vterm_obtain_state(terminal_);
    vterm_state_set_callbacks(state_, &Callbacks::table, this);
    // The reset clears a terminal's screen: not the PC's, which the program
    // starts on as it stands.
    vterm_state_reset(state_, 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t offset = VideoMemory::cell_offset(row + 1, column + 1);
            Cell& cell = cells_[static_cast<std::size_t>(row * columns + column)];
            cell.character =
                machine.peek(FarAddress{video_segment, static_cast<std::uint16_t>(offset)});
            cell.attribute =
                machine.peek(FarAddress{video_segment, static_cast<std::uint16_t>(offset + 1)});
        }
    }
    shown_ = cells_;
    const CursorState cursor = machine.cursor();
    const std::string place = "\x1b[" + std::to_string(cursor.row) + ";" +
                              std::to_string(cursor.column) + "H" +
                              (cursor.visible ? "" : "\x1b[?25l");
    vterm_input_write(terminal_, place.data(), place.size());
    attached_ = true;
    if (terminal_rows != rows) {
        resize(terminal_rows);
    }
}

void ScreenTerminal::resize(int terminal_rows) {
    vterm_set_size(terminal_, terminal_rows, columns);
    rows_ = terminal_rows;
    // The PC's rows below the terminal's are none of the program's: blank,
    // so that a terminal of as many rows shows the program's whole.
    std::fill(cells_.begin() + rows_ * columns, cells_.end(), Cell{});
    show();
}

ScreenTerminal::~ScreenTerminal() {
    vterm_free(terminal_);
}

void ScreenTerminal::feed(std::string_view bytes) {
    std::vector<ModeSwitch> switches;
    const std::string split = mode_switches_.split(bytes, switches);
    for (const ModeSwitch& mode : switches) {
        mouse_.switch_mode(mode.mode, mode.on);
    }
    vterm_input_write(terminal_, split.data(), split.size());
    show();
}

void ScreenTerminal::show() {
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        if (cells_[index] == shown_[index]) {
            continue;
        }
        shown_[index] = cells_[index];
        const auto offset = static_cast<std::uint16_t>(index * 2);
        machine_.poke(FarAddress{video_segment, offset}, cells_[index].character);
        machine_.poke(FarAddress{video_segment, static_cast<std::uint16_t>(offset + 1)},
                      cells_[index].attribute);
    }
}

void ScreenTerminal::type(Keystroke key) {
    send_keystroke(terminal_, key);
}

void ScreenTerminal::paste(bool starts) {
    if (starts) {
        vterm_keyboard_start_paste(terminal_);
    } else {
        vterm_keyboard_end_paste(terminal_);
    }
}

void ScreenTerminal::point(int row, int column, std::uint16_t buttons) {
    replies_ += mouse_.update(row, column, buttons);
}

std::string ScreenTerminal::take_replies() {
    return std::exchange(replies_, std::string());
}

int ScreenTerminal::take_bells() {
    return std::exchange(bells_, 0);
}

void ScreenTerminal::put(int row, int column, Cell cell) {
    if (!attached_ || row < 0 || row >= rows_ || column < 0 || column >= columns) {
        return;
    }
    cells_[static_cast<std::size_t>(row * columns + column)] = cell;
}

std::uint8_t ScreenTerminal::pen_attribute() const {
    int foreground = pen_.foreground;
    int background = pen_.background;
    if (pen_.bold && foreground < 8) {
        foreground += 8;
    }
    if (pen_.reverse) {
        std::swap(foreground, background);
    }
    // Bit 7 is blink, so a background has only the eight dark colours.
    return static_cast<std::uint8_t>((pen_.blink ? 0x80 : 0) | (background & 7) << 4 | foreground);
}

}  // namespace zv::pc
