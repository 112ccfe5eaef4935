#include "pc/host/mouse_reports.h"

#include <array>

namespace zv::pc {

namespace {

struct Button {
    std::uint16_t driver_bit;
    int code;
};
// In xterm's order: left, middle, right.
constexpr std::array<Button, 3> button_order = {{{1, 0}, {4, 1}, {2, 2}}};
constexpr int none_held = 3;  // also the code of a release in all but SGR
constexpr int move = 32;
constexpr int offset = 32;  // of the X10 bytes and of urxvt's numbers

void append_utf8(std::string& text, int value) {
    if (value < 0x80) {
        text += static_cast<char>(value);
    } else {
        text += static_cast<char>(0xC0 | value >> 6);
        text += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}  // namespace

void MouseReports::switch_mode(int mode, bool on) {
    const auto events = [this, on](Events asked) { events_ = on ? asked : Events::none; };
    const auto form = [this, on](Form asked) {
        if (on) {
            form_ = asked;
        } else if (form_ == asked) {
            form_ = Form::x10;
        }
    };
    switch (mode) {
        case 1000:
            events(Events::clicks);
            break;
        case 1002:
            events(Events::drags);
            break;
        case 1003:
            events(Events::moves);
            break;
        case 1005:
            form(Form::utf8);
            break;
        case 1006:
            form(Form::sgr);
            break;
        case 1015:
            form(Form::urxvt);
            break;
        default:
            break;
    }
}

std::string MouseReports::update(int row, int column, std::uint16_t buttons) {
    std::string reports;
    const bool moved = row_ != 0 && (row != row_ || column != column_);
    row_ = row;
    column_ = column;
    if (events_ != Events::none) {
        if (moved && (events_ == Events::moves || (events_ == Events::drags && buttons_ != 0))) {
            int held = none_held;
            for (const Button& button : button_order) {
                if ((buttons_ & button.driver_bit) != 0) {
                    held = button.code;
                    break;
                }
            }
            reports += report(move + held, false);
        }
        for (const Button& button : button_order) {
            if (((buttons ^ buttons_) & button.driver_bit) != 0) {
                reports += report(button.code, (buttons & button.driver_bit) == 0);
            }
        }
    }
    buttons_ = buttons;
    return reports;
}

std::string MouseReports::report(int code, bool released) const {
    const std::string place = std::to_string(column_) + ";" + std::to_string(row_);
    if (form_ == Form::sgr) {
        return "\x1b[<" + std::to_string(code) + ";" + place + (released ? "m" : "M");
    }
    const int button = offset + (released ? none_held : code);
    if (form_ == Form::urxvt) {
        return "\x1b[" + std::to_string(button) + ";" + place + "M";
    }
    std::string bytes = "\x1b[M";
    for (const int value : {button, offset + column_, offset + row_}) {
        if (form_ == Form::utf8) {
            append_utf8(bytes, value);
        } else {
            bytes += static_cast<char>(value);  // the PC's 80x25 fits a byte
        }
    }
    return bytes;
}

}  // namespace zv::pc
