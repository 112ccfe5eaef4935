// The console in video memory with the BIOS cursor kept at the console's
// cursor (so that DOS and the command interpreter write on from there), keys
// through int 16h, the bell and the speaker through the timer.

#include "dos/dos_platform.h"
#include "dos/real_mode.h"

namespace zv::dos {

namespace {
constexpr int rows = 25;
constexpr int columns = 80;
constexpr int tab_width = 8;
constexpr std::uint16_t zero_flag = 0x0040;
constexpr std::uint32_t ticks_per_day = 0x1800B0;
constexpr std::uint32_t timer_hertz = 1193182;
constexpr std::uint16_t screen_corner = ((rows - 1) << 8) | (columns - 1);

void out_port(std::uint16_t port, std::uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}
std::uint8_t in_port(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}
// Sleeps until the next interrupt (timer tick or key), so that a wait does
// not keep the processor busy.
void idle() {
    asm volatile("sti\n\thlt");
}
}  // namespace

std::uint16_t DosPlatform::video_segment() {
    return (dos_peek(bios_data_segment, equipment_word_offset) & 0x30) == 0x30
               ? mono_video_segment
               : colour_video_segment;
}

std::uint8_t DosPlatform::attribute() const {
    const int blink = foreground_ >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>((foreground_ & 15) | (background_ << 4) | blink);
}

void DosPlatform::set_width_80() {
    if (dos_peek(bios_data_segment, screen_columns_offset) == columns) {
        return;
    }
    call(0x10, video_segment() == mono_video_segment ? 0x0007 : 0x0003);
    place_bios_cursor();
}

void DosPlatform::clear_screen() {
    call(0x10, 0x0600, static_cast<std::uint16_t>(attribute() << 8), 0, screen_corner);
    move_cursor(1, 1);
}

void DosPlatform::set_colour(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 7;
}

void DosPlatform::move_cursor(int row, int column) {
    row_ = row < 1 ? 1 : row > rows ? rows : row;
    column_ = column < 1 ? 1 : column > columns ? columns : column;
    place_bios_cursor();
}

void DosPlatform::show_cursor(bool visible) {
    call(0x10, 0x0100, 0, visible ? cursor_shape_ : 0x2000);
}

void DosPlatform::place_bios_cursor() {
    call(0x10, 0x0200, 0, 0, static_cast<std::uint16_t>(((row_ - 1) << 8) | (column_ - 1)));
}

void DosPlatform::take_bios_cursor() {
    const Registers position = call(0x10, 0x0300);
    row_ = position.dh() + 1 > rows ? rows : position.dh() + 1;
    column_ = position.dl() + 1 > columns ? columns : position.dl() + 1;
}

void DosPlatform::print(std::string_view text) {
    for (char c : text) {
        put(static_cast<std::uint8_t>(c));
    }
    place_bios_cursor();
}

void DosPlatform::print_line(std::string_view text) {
    for (char c : text) {
        put(static_cast<std::uint8_t>(c));
    }
    column_ = 1;
    line_feed();
    place_bios_cursor();
}

void DosPlatform::put(std::uint8_t byte) {
    switch (byte) {
        case '\r':
            column_ = 1;
            return;
        case '\n':
            line_feed();
            return;
        case '\b':
            column_ = column_ > 1 ? column_ - 1 : 1;
            return;
        case '\t':
            do {
                write_cell(' ');
            } while ((column_ - 1) % tab_width != 0);
            return;
        default:
            write_cell(byte);
            return;
    }
}

void DosPlatform::write_cell(std::uint8_t character) {
    const std::uint32_t offset = cell_offset(row_, column_);
    const std::uint16_t segment = video_segment();
    dos_poke(segment, offset, character);
    dos_poke(segment, offset + 1, attribute());
    if (++column_ > columns) {
        column_ = 1;
        line_feed();
    }
}

void DosPlatform::line_feed() {
    if (row_ < rows) {
        ++row_;
        return;
    }
    call(0x10, 0x0601, static_cast<std::uint16_t>(attribute() << 8), 0, screen_corner);
}

std::uint8_t DosPlatform::screen_character(int row, int column) {
    return dos_peek(video_segment(), cell_offset(row, column));
}

std::uint8_t DosPlatform::screen_attribute(int row, int column) {
    return dos_peek(video_segment(), cell_offset(row, column) + 1);
}

bool DosPlatform::key_waiting() {
    return (call(0x16, 0x0100).flags & zero_flag) == 0;
}

std::string DosPlatform::read_key() {
    if (!key_waiting()) {
        return "";
    }
    const Registers key = call(0x16, 0x0000);
    if (key.al() == 0 || key.al() == 0xE0) {
        return std::string{'\0', static_cast<char>(key.ah())};
    }
    return std::string(1, static_cast<char>(key.al()));
}

std::uint32_t DosPlatform::bios_ticks() {
    std::uint32_t ticks = 0;
    for (int i = 3; i >= 0; --i) {
        ticks = (ticks << 8) | dos_peek(bios_data_segment, 0x6C + i);
    }
    return ticks;
}

void DosPlatform::wait_ticks(std::uint32_t ticks) {
    const std::uint32_t start = bios_ticks();
    for (;;) {
        const std::uint32_t now = bios_ticks();
        const std::uint32_t passed = now >= start ? now - start : now + ticks_per_day - start;
        if (passed >= ticks) {
            return;
        }
        idle();
    }
}

void DosPlatform::pause(int seconds) {
    if (seconds <= 0) {
        return;
    }
    const std::uint32_t ticks = static_cast<std::uint32_t>(seconds) * 182 / 10;
    const std::uint32_t start = bios_ticks();
    for (;;) {
        if (key_waiting()) {
            return;
        }
        const std::uint32_t now = bios_ticks();
        const std::uint32_t passed = now >= start ? now - start : now + ticks_per_day - start;
        if (passed >= ticks) {
            return;
        }
        idle();
    }
}

void DosPlatform::beep() {
    call(0x10, 0x0E07);
}

void DosPlatform::tone(int hertz, int ticks) {
    if (ticks <= 0) {
        return;
    }
    const bool audible = hertz > 18 && hertz < 20000;
    if (audible) {
        const std::uint32_t divisor = timer_hertz / static_cast<std::uint32_t>(hertz);
        out_port(0x43, 0xB6);
        out_port(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
        out_port(0x42, static_cast<std::uint8_t>(divisor >> 8));
        out_port(0x61, static_cast<std::uint8_t>(in_port(0x61) | 3));
    }
    wait_ticks(static_cast<std::uint32_t>(ticks));
    if (audible) {
        out_port(0x61, static_cast<std::uint8_t>(in_port(0x61) & ~3));
    }
}

}  // namespace zv::dos
