// The console in video memory (video_console.h) with the BIOS cursor kept at
// the console's cursor (so that DOS and the command interpreter write on from
// there), keys through int 16h, the bell and the speaker through the timer.

#include "dos/dos_platform.h"
#include "dos/real_mode.h"

namespace zv::dos {

namespace {
constexpr std::uint16_t zero_flag = 0x0040;
// 1573040 ticks, after which the BIOS count starts again at 0.
constexpr std::uint32_t ticks_per_day = 0x1800B0;
constexpr std::uint32_t timer_hertz = 1193182;

void out_port(std::uint16_t port, std::uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}
std::uint8_t in_port(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}
}  // namespace

// Tells a multitasker (Windows, OS/2, DESQview) that this program is idle,
// which ends its time slice (DOS alone and DOSBox leave the call be), then
// sleeps until the next interrupt (timer tick, key or mouse), so that a wait
// does not keep the processor busy.
void DosPlatform::idle() {
    software_interrupt(0x2F, 0x1680);
    asm volatile("sti\n\thlt");
}

void DosPlatform::set_width_80() {
    // Setting a mode clears the screen, so one already 80 columns wide is left alone.
    if (dos_peek(bios_data_segment, screen_columns_offset) == TextConsole::columns) {
        return;
    }
    // Mode 7 is monochrome text, mode 3 colour text. The mode change also homes the BIOS cursor,
    // which is why it is placed again.
    software_interrupt(0x10, video_segment() == mono_video_segment ? 0x0007 : 0x0003);
    place_bios_cursor();
}

void DosPlatform::clear_screen() {
    console_.clear();
    place_bios_cursor();
}

void DosPlatform::set_colour(int foreground, int background) {
    console_.set_colour(foreground, background);
}

void DosPlatform::move_cursor(int row, int column) {
    console_.move_cursor(row, column);
    place_bios_cursor();
}

void DosPlatform::show_cursor(bool visible) {
    // Bit 5 of CH, set in 2000h, hides the cursor.
    software_interrupt(0x10, 0x0100, 0, visible ? cursor_shape_ : 0x2000);
}

void DosPlatform::place_bios_cursor() {
    // The BIOS counts from 0, with the row in DH and the column in DL: row 25, column 80 becomes
    // 184Fh.
    software_interrupt(
        0x10, 0x0200, 0, 0,
        static_cast<std::uint16_t>(((console_.row() - 1) << 8) | (console_.column() - 1)));
}

void DosPlatform::take_bios_cursor() {
    // The opposite of place_bios_cursor: the console takes over the position the BIOS holds.
    const Registers position = software_interrupt(0x10, 0x0300);
    console_.move_cursor(position.dh() + 1, position.dl() + 1);
}

void DosPlatform::print(std::string_view text) {
    console_.print(text);
    place_bios_cursor();
}

void DosPlatform::print_line(std::string_view text) {
    console_.print_line(text);
    place_bios_cursor();
}

std::uint8_t DosPlatform::screen_character(int row, int column) {
    return dos_peek(video_segment(), cell_offset(row, column));
}

std::uint8_t DosPlatform::screen_attribute(int row, int column) {
    // A cell is two bytes, the character and then its attribute.
    return dos_peek(video_segment(), cell_offset(row, column) + 1);
}

bool DosPlatform::key_waiting() {
    return (software_interrupt(0x16, 0x0100).flags & zero_flag) == 0;
}

std::string DosPlatform::read_key() {
    // Function 00h waits for a key, so it is called only when one is there.
    if (!key_waiting()) {
        return "";
    }
    const Registers key = software_interrupt(0x16, 0x0000);
    // Keys without a character give two bytes, NUL and the scan code: F1 gives 0 and 3Bh.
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
        // Allows for one midnight: from 1573030 to 10 is 10 + 1573040 - 1573030 = 20 ticks.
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
    // About 18.2 ticks a second, multiplied first to keep the fraction: 5 seconds give 910 / 10 =
    // 91.
    const std::uint32_t ticks = static_cast<std::uint32_t>(seconds) * 182 / 10;
    const std::uint32_t start = bios_ticks();
    for (;;) {
        // The key is only looked at, so it stays for read_key.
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
    // Teletype output of character 7, the bell.
    software_interrupt(0x10, 0x0E07);
}

void DosPlatform::tone(int hertz, int ticks) {
    if (ticks <= 0) {
        return;
    }
    // The divisor must fit 16 bits: 19 hertz gives 62799, but 18 would give 66287. A pitch outside
    // the range is a silence of the same length.
    const bool audible = hertz > 18 && hertz < 20000;
    if (audible) {
        const std::uint32_t divisor = timer_hertz / static_cast<std::uint32_t>(hertz);
        // Timer channel 2, square wave, low byte before high byte; the two writes to port 42h must
        // keep that order.
        out_port(0x43, 0xB6);
        out_port(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
        out_port(0x42, static_cast<std::uint8_t>(divisor >> 8));
        // Bits 0 and 1 join the timer to the speaker; the port's other bits are kept, here and
        // when the tone ends.
        out_port(0x61, static_cast<std::uint8_t>(in_port(0x61) | 3));
    }
    wait_ticks(static_cast<std::uint32_t>(ticks));
    if (audible) {
        out_port(0x61, static_cast<std::uint8_t>(in_port(0x61) & ~3));
    }
}

}  // namespace zv::dos
