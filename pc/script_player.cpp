#include "pc/script_player.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "pc/machine.h"
#include "pc/machine_halt.h"
#include "pc/mouse_driver.h"

namespace zv::pc {

namespace {
// A click holds its buttons this long, as a hand does: a program that polls
// the mouse at several places in one pass then sees the press at least once
// where it reads the buttons.
constexpr double click_hold_seconds = 0.1;
}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

bool ScriptPlayer::finished() const {
    return next_ == events_.size() && release_mask_ == 0;
}

void ScriptPlayer::on_poll(Machine& machine) {
    if (release_mask_ != 0) {
        if (machine.elapsed_seconds() < release_at_) {
            return;
        }
        MouseDriver& mouse = machine.mouse();
        mouse.set_buttons(static_cast<std::uint16_t>(mouse.buttons() & ~release_mask_));
        release_mask_ = 0;
        return;
    }
    while (next_ < events_.size()) {
        const Step step = apply(machine, events_[next_]);
        if (step == Step::unfinished) {
            return;
        }
        ++next_;
        typed_ = 0;
        wait_until_.reset();
        if (step == Step::seen_next) {
            return;
        }
    }
    throw MachineHalt{};
}

ScriptPlayer::Step ScriptPlayer::apply(Machine& machine, const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::type:
            while (typed_ < event.text.size()) {
                const auto character = static_cast<std::uint8_t>(event.text[typed_]);
                if (!machine.keyboard().push(keystroke_for_character(character))) {
                    return Step::unfinished;
                }
                ++typed_;
            }
            return Step::seen_next;
        case ScriptEvent::Kind::key:
            return machine.keyboard().push(event.keystroke) ? Step::seen_next : Step::unfinished;
        case ScriptEvent::Kind::mouse:
            machine.mouse().move_to_cell(event.row, event.column);
            return Step::seen_next;
        case ScriptEvent::Kind::press:
        case ScriptEvent::Kind::click: {
            MouseDriver& mouse = machine.mouse();
            mouse.set_buttons(static_cast<std::uint16_t>(mouse.buttons() | event.buttons));
            if (event.kind == ScriptEvent::Kind::click) {
                release_mask_ = event.buttons;
                release_at_ = machine.elapsed_seconds() + click_hold_seconds;
            }
            return Step::seen_next;
        }
        case ScriptEvent::Kind::release: {
            MouseDriver& mouse = machine.mouse();
            mouse.set_buttons(static_cast<std::uint16_t>(mouse.buttons() & ~event.buttons));
            return Step::seen_next;
        }
        case ScriptEvent::Kind::wait:
            if (!wait_until_) {
                wait_until_ = machine.elapsed_seconds() + event.seconds;
            }
            return machine.elapsed_seconds() >= *wait_until_ ? Step::go_on : Step::unfinished;
        case ScriptEvent::Kind::action:
            if (event.action) {
                event.action(machine);
            }
            return Step::go_on;
    }
    return Step::go_on;
}

namespace {

struct NamedKey {
    std::string_view name;
    Keystroke keystroke;
};

constexpr std::array<NamedKey, 28> named_keys = {{
    {"Enter", {13, 0x1C}}, {"Esc", {27, 0x01}}, {"Tab", {9, 0x0F}},  {"Backspace", {8, 0x0E}},
    {"Space", {32, 0x39}}, {"F1", {0, 0x3B}},   {"F2", {0, 0x3C}},   {"F3", {0, 0x3D}},
    {"F4", {0, 0x3E}},     {"F5", {0, 0x3F}},   {"F6", {0, 0x40}},   {"F7", {0, 0x41}},
    {"F8", {0, 0x42}},     {"F9", {0, 0x43}},   {"F10", {0, 0x44}},  {"F11", {0, 0x85}},
    {"F12", {0, 0x86}},    {"Up", {0, 0x48}},   {"Down", {0, 0x50}}, {"Left", {0, 0x4B}},
    {"Right", {0, 0x4D}},  {"Home", {0, 0x47}}, {"End", {0, 0x4F}},  {"PgUp", {0, 0x49}},
    {"PgDn", {0, 0x51}},   {"Ins", {0, 0x52}},  {"Del", {0, 0x53}},  {"Ctrl+C", {3, 0x2E}},
}};

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The US keyboard: scan codes of the keys, with the unshifted and shifted
// character each one gives.
struct KeyCap {
    std::uint8_t scan;
    char plain;
    char shifted;
};

constexpr std::array<KeyCap, 47> key_caps = {{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

}  // namespace

bool key_by_name(std::string_view name, Keystroke& keystroke) {
    if (name.size() == 1) {
        keystroke = keystroke_for_character(static_cast<std::uint8_t>(name[0]));
        return true;
    }
    for (const NamedKey& key : named_keys) {
        if (same_name(name, key.name)) {
            keystroke = key.keystroke;
            return true;
        }
    }
    return false;
}

Keystroke keystroke_for_character(std::uint8_t character) {
    if (character == ' ') {
        return {character, 0x39};
    }
    for (const KeyCap& cap : key_caps) {
        if (character == static_cast<std::uint8_t>(cap.plain) ||
            character == static_cast<std::uint8_t>(cap.shifted)) {
            return {character, cap.scan};
        }
    }
    return {character, 0};
}

}  // namespace zv::pc
