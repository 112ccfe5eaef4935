/*
 * Turns one BIOS keystroke into a key event for libvterm, which writes the resulting bytes to its
 * output callback. A keystroke without a character is looked up by scan code in a table built at
 * compile time, then tried as Alt with a letter or digit, and dropped if neither fits. One with a
 * character goes as a named key if scan code and character both match, else as a Unicode
 * character. No state is kept here between keystrokes.
 */
#include "pc/host/terminal_keystrokes.h"

#include <vterm.h>

#include <array>
#include <optional>
#include <string_view>

#include "pc/devices/keyboard_layout.h"
#include "pc/text/code_page_437.h"
#include "pc/text/utf8.h"

namespace zv::pc {

namespace {

// The scan code alone selects an entry, as the BIOS gives each combination of key and modifier its
// own code.
struct ExtendedKey {
    std::uint8_t scan;
    VTermKey key;
    VTermModifier modifier;
};

// The libvterm macro yields an integer, which needs a cast to go into a VTermKey field.
constexpr VTermKey function(int number) {
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(number));
}

// The scan codes the BIOS stores, with no character, for the keys that are
// not characters.
constexpr auto extended_keys = [] {
    // The size is the 39 entries listed here plus the 40 filled in below. When a row is added,
    // both the size and the starting value of next have to grow with it: an index past the end
    // stops the build, while a size too large leaves zeroed entries.
    std::array<ExtendedKey, 79> keys{{
        {0x48, VTERM_KEY_UP, VTERM_MOD_NONE},     {0x50, VTERM_KEY_DOWN, VTERM_MOD_NONE},
        {0x4B, VTERM_KEY_LEFT, VTERM_MOD_NONE},   {0x4D, VTERM_KEY_RIGHT, VTERM_MOD_NONE},
        {0x47, VTERM_KEY_HOME, VTERM_MOD_NONE},   {0x4F, VTERM_KEY_END, VTERM_MOD_NONE},
        {0x49, VTERM_KEY_PAGEUP, VTERM_MOD_NONE}, {0x51, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE},
        {0x52, VTERM_KEY_INS, VTERM_MOD_NONE},    {0x53, VTERM_KEY_DEL, VTERM_MOD_NONE},
        {0x8D, VTERM_KEY_UP, VTERM_MOD_CTRL},     {0x91, VTERM_KEY_DOWN, VTERM_MOD_CTRL},
        {0x73, VTERM_KEY_LEFT, VTERM_MOD_CTRL},   {0x74, VTERM_KEY_RIGHT, VTERM_MOD_CTRL},
        {0x77, VTERM_KEY_HOME, VTERM_MOD_CTRL},   {0x75, VTERM_KEY_END, VTERM_MOD_CTRL},
        {0x84, VTERM_KEY_PAGEUP, VTERM_MOD_CTRL}, {0x76, VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL},
        {0x92, VTERM_KEY_INS, VTERM_MOD_CTRL},    {0x93, VTERM_KEY_DEL, VTERM_MOD_CTRL},
        {0x98, VTERM_KEY_UP, VTERM_MOD_ALT},      {0xA0, VTERM_KEY_DOWN, VTERM_MOD_ALT},
        {0x9B, VTERM_KEY_LEFT, VTERM_MOD_ALT},    {0x9D, VTERM_KEY_RIGHT, VTERM_MOD_ALT},
        {0x97, VTERM_KEY_HOME, VTERM_MOD_ALT},    {0x9F, VTERM_KEY_END, VTERM_MOD_ALT},
        {0x99, VTERM_KEY_PAGEUP, VTERM_MOD_ALT},  {0xA1, VTERM_KEY_PAGEDOWN, VTERM_MOD_ALT},
        {0xA2, VTERM_KEY_INS, VTERM_MOD_ALT},     {0xA3, VTERM_KEY_DEL, VTERM_MOD_ALT},
        {0x0F, VTERM_KEY_TAB, VTERM_MOD_SHIFT},   {0x85, function(11), VTERM_MOD_NONE},
        {0x86, function(12), VTERM_MOD_NONE},     {0x87, function(11), VTERM_MOD_SHIFT},
        {0x88, function(12), VTERM_MOD_SHIFT},    {0x89, function(11), VTERM_MOD_CTRL},
        {0x8A, function(12), VTERM_MOD_CTRL},     {0x8B, function(11), VTERM_MOD_ALT},
        {0x8C, function(12), VTERM_MOD_ALT},
    }};
    // F1-F10 plain, with Shift, with Ctrl and with Alt: four runs of ten.
    std::size_t next = 39;
    // Each run gives the scan code of F1; the other nine follow it without gaps.
    const std::array<std::pair<std::uint8_t, VTermModifier>, 4> runs{{
        {0x3B, VTERM_MOD_NONE},
        {0x54, VTERM_MOD_SHIFT},
        {0x5E, VTERM_MOD_CTRL},
        {0x68, VTERM_MOD_ALT},
    }};
    for (const auto& [first, modifier] : runs) {
        for (int number = 1; number <= 10; ++number) {
            // Shift+F3, for example, is 54h + 3 - 1 = 56h.
            keys[next++] = {static_cast<std::uint8_t>(first + number - 1), function(number),
                            modifier};
        }
    }
    return keys;
}();

// The keys a BIOS keystroke with a character stands for, by scan code.
std::optional<VTermKey> named_key(Keystroke key) {
    // Both parts have to match, because Ctrl with a letter gives the same characters: Ctrl+M is
    // also a carriage return, but with the scan code of M, and is sent as a plain control
    // character.
    if (key.scan == 0x1C && key.character == '\r') {
        return VTERM_KEY_ENTER;
    }
    if (key.scan == 0x0F && key.character == '\t') {
        return VTERM_KEY_TAB;
    }
    if (key.scan == 0x0E && key.character == '\b') {
        return VTERM_KEY_BACKSPACE;
    }
    if (key.scan == 0x01 && key.character == 0x1B) {
        return VTERM_KEY_ESCAPE;
    }
    return std::nullopt;
}

// Alt with a letter or digit key: the BIOS keeps only the key's scan code
// (Alt+1 to Alt+= have scan codes of their own, 78h on).
std::optional<char> alt_character(std::uint8_t scan) {
    // Searches the keyboard layout backwards, asking for each printable character which key types
    // it. Only lower-case letters count, so Alt+A comes out as a, and punctuation on other keys
    // finds nothing here.
    for (char character = ' '; character < 0x7F; ++character) {
        const Keystroke plain = keystroke_for_character(static_cast<std::uint8_t>(character));
        const bool letter = character >= 'a' && character <= 'z';
        if (letter && plain.scan == scan) {
            return character;
        }
    }
    constexpr std::string_view digit_row = "1234567890-=";
    // 78h gives 1, 81h gives 0 and 83h gives the equals sign; 84h is already past the end and
    // belongs to Ctrl+PgUp in the table.
    if (scan >= 0x78 && scan < 0x78 + digit_row.size()) {
        return digit_row[scan - 0x78];
    }
    return std::nullopt;
}

}  // namespace

void send_keystroke(VTerm* terminal, Keystroke key) {
    // The table is searched before the Alt letters, so a scan code listed there is never taken for
    // one of them.
    if (key.character == 0) {
        for (const ExtendedKey& extended : extended_keys) {
            if (extended.scan == key.scan) {
                vterm_keyboard_key(terminal, extended.key, extended.modifier);
                return;
            }
        }
        if (const std::optional<char> character = alt_character(key.scan)) {
            vterm_keyboard_unichar(terminal, static_cast<std::uint32_t>(*character), VTERM_MOD_ALT);
        }
        // A scan code that fits neither sends nothing.
        return;
    }
    if (const std::optional<VTermKey> named = named_key(key)) {
        vterm_keyboard_key(terminal, *named, VTERM_MOD_NONE);
        return;
    }
    // Control characters go as they are; the rest as the glyph the byte shows.
    char32_t character = key.character;
    // Below 80h the byte already equals its Unicode number. Above, it is translated through its
    // glyph: 82h is an e with an acute accent and goes out as U+00E9.
    if (key.character >= 0x80) {
        std::string_view glyph = cp437_glyph(key.character);
        character = take_utf8_character(glyph).value_or(U'?');
    }
    vterm_keyboard_unichar(terminal, static_cast<std::uint32_t>(character), VTERM_MOD_NONE);
}

}  // namespace zv::pc
