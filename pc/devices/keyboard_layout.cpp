/*
 * Turns key names and typed characters into the pair of character and scan code that the keyboard
 * buffer holds. Names are looked up in one table and characters in another, and single-character
 * names, Ctrl and Alt all go through the character lookup, so their scan codes agree. Nothing here
 * keeps state.
 */
#include "pc/devices/keyboard_layout.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zv::pc {

namespace {

struct NamedKey {
    std::string_view name;
    Keystroke keystroke;
};

// Keys without a character carry 0 and are told apart by scan code alone.
constexpr std::array<NamedKey, 28> named_keys = {{
    {"Enter", {13, 0x1C}}, {"Esc", {27, 0x01}}, {"Tab", {9, 0x0F}},  {"Backspace", {8, 0x0E}},
    {"Space", {32, 0x39}}, {"F1", {0, 0x3B}},   {"F2", {0, 0x3C}},   {"F3", {0, 0x3D}},
    {"F4", {0, 0x3E}},     {"F5", {0, 0x3F}},   {"F6", {0, 0x40}},   {"F7", {0, 0x41}},
    {"F8", {0, 0x42}},     {"F9", {0, 0x43}},   {"F10", {0, 0x44}},  {"F11", {0, 0x85}},
    {"F12", {0, 0x86}},    {"Up", {0, 0x48}},   {"Down", {0, 0x50}}, {"Left", {0, 0x4B}},
    {"Right", {0, 0x4D}},  {"Home", {0, 0x47}}, {"End", {0, 0x4F}},  {"PgUp", {0, 0x49}},
    {"PgDn", {0, 0x51}},   {"Ins", {0, 0x52}},  {"Del", {0, 0x53}},  {"Ctrl+C", {3, 0x2E}},
}};

// Ignores case, so "pgup" finds "PgUp"; names of different length never match. The casts matter
// because tolower is undefined for negative char values.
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

// Space is absent because it gives the same character with or without Shift; the lookup handles it
// separately.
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
    // A single character is taken literally and keeps its case: "a" and "A" give different
    // characters with the same scan code 0x1E. This path accepts any character, even one the table
    // lacks.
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
    // The caller's keystroke is left untouched when no name matches.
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
    // Characters that no key in the table gives, such as those above 127, are still delivered,
    // with scan code 0.
    return {character, 0};
}

// The letter must be lower case, since the code counts from 'a': 'c' gives 99 - 97 + 1 = 3 with
// scan code 0x2E, the same as the named key "Ctrl+C".
Keystroke control_keystroke(std::uint8_t letter) {
    return {static_cast<std::uint8_t>(letter - 'a' + 1), keystroke_for_character(letter).scan};
}

// Alt with 'q' gives {0, 0x10}.
Keystroke alt_keystroke(std::uint8_t key) {
    return {0, keystroke_for_character(key).scan};
}

}  // namespace zv::pc
