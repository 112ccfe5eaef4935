// The software interrupts a program may call, and the BIOS side of them:
// int 11h (equipment), int 16h (keyboard buffer), int 33h (mouse driver).
// int 21h is in dos_interrupts.cpp.

#include "pc/machine/machine_impl.h"

namespace zv::pc {

namespace {
// The scan code goes into the high byte and the character into the low one, as programs expect
// them in AH and AL: Enter is 1C0Dh.
std::uint16_t key_word(Keystroke key) {
    return static_cast<std::uint16_t>((key.scan << 8) | key.character);
}

// The BIOS marks extended keys with character 0, or E0h on the cursor block.
bool is_extended(Keystroke key) {
    // E0h with scan code 0 is not extended: it is the code page 437 character itself, as entered
    // by its number.
    return key.character == 0 || (key.character == 0xE0 && key.scan != 0);
}
}  // namespace

void Machine::interrupt(std::uint8_t number, Registers& registers) {
    switch (number) {
        case 0x11:
            // Read from the BIOS data area at each call, so a program that changes the word there
            // gets its own value back.
            registers.ax = impl_->memory.read_word({bios_data_segment, equipment_word_offset});
            break;
        case 0x16:
            impl_->keyboard_call(registers);
            break;
        case 0x21:
            impl_->dos_call(registers);
            break;
        case 0x33:
            impl_->mouse_call(registers);
            break;
        default:
            break;  // nothing else is installed
    }
}

namespace {
// An extended key becomes two characters, a zero and the scan code, so Up is 00h 48h. The zero is
// built with a count because a string made from a literal would end before it.
std::string key_text(Keystroke key) {
    if (is_extended(key)) {
        return std::string(1, '\0') + static_cast<char>(key.scan);
    }
    return std::string(1, static_cast<char>(key.character));
}
}  // namespace

// Returns at once, with an empty string for no key. The idle poll gives the machine a turn, so
// that a program looping on this call can still receive keys.
std::string Machine::read_key() {
    const std::optional<Keystroke> key = impl_->keyboard.pop();
    if (!key) {
        idle_poll();
        return "";
    }
    return key_text(*key);
}

// Looks in the buffer before waiting, so a key typed ahead is returned without a pass.
std::string Machine::wait_for_key() {
    for (;;) {
        if (const std::optional<Keystroke> key = impl_->keyboard.pop()) {
            return key_text(*key);
        }
        impl_->key_wait_pass(&Impl::idle_poll);
    }
}

void Machine::Impl::keyboard_call(Registers& registers) {
    switch (registers.ah()) {
        case 0x00:
        case 0x10:
            // The key is popped only after the loop has seen one, so the dereference below always
            // has a value. Both function numbers are answered alike.
            while (keyboard.empty()) {
                key_wait_pass(&Impl::wait_pass);
            }
            registers.ax = key_word(*keyboard.pop());
            break;
        case 0x01:
        case 0x11:
            // Peeking leaves the key in the buffer, so the read that usually follows returns the
            // same one. The zero flag is clear when a key is there and set when none is; a key
            // that arrives during the idle poll is seen at the next call.
            if (const std::optional<Keystroke> key = keyboard.peek()) {
                registers.ax = key_word(*key);
                registers.flags = static_cast<std::uint16_t>(registers.flags & ~zero_flag);
            } else {
                registers.flags |= zero_flag;
                machine.idle_poll();
            }
            break;
        case 0x02:
            registers.set_al(0);  // no shift keys held
            break;
        case 0x05:
            // CL holds the character and CH the scan code; AL answers 0 when the key was stored
            // and 1 when the buffer did not take it.
            registers.set_al(keyboard.push(Keystroke{registers.cl(), registers.ch()}) ? 0 : 1);
            break;
        default:
            break;
    }
}

void Machine::Impl::mouse_call(Registers& registers) {
    // Noted before the driver runs, since it answers in the same registers.
    const bool position_query = registers.ax == 0x0003;
    mouse.handle_interrupt(registers);
    if (!position_query) {
        return;
    }
    if (!mouse.installed()) {
        machine.idle_poll();  // nothing will ever change
        return;
    }
    // A program that asks again and gets the same buttons and position is waiting, so it is given
    // an idle poll. A changed report returns without one, which lets the program follow a moving
    // mouse.
    const bool unchanged = registers.bx == last_mouse_report.bx &&
                           registers.cx == last_mouse_report.cx &&
                           registers.dx == last_mouse_report.dx;
    last_mouse_report = registers;
    if (unchanged) {
        machine.idle_poll();
    }
}

}  // namespace zv::pc
