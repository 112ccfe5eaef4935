#include "pc/text/code_page_437.h"

#include <gtest/gtest.h>

#include <optional>

#include "pc/text/utf8.h"

namespace zv::pc {
namespace {

TEST(CodePage437, EveryByteIsOneVisibleGlyph) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string_view glyph = cp437_glyph(static_cast<std::uint8_t>(byte));
        // Ends the test at an empty glyph, since glyph[0] below must not be read from an empty
        // view.
        ASSERT_FALSE(glyph.empty()) << byte;
        // One UTF-8 sequence: a lead byte, then only continuation bytes.
        EXPECT_NE(static_cast<unsigned char>(glyph[0]) & 0xC0, 0x80) << byte;
        for (std::size_t i = 1; i < glyph.size(); ++i) {
            EXPECT_EQ(static_cast<unsigned char>(glyph[i]) & 0xC0, 0x80) << byte;
        }
        // Only a one-byte glyph can be a raw control character; 0Ah, for one, gives ◙, which takes
        // three bytes.
        if (glyph.size() == 1 && byte != 0) {
            EXPECT_GE(glyph[0], ' ') << "control character for byte " << byte;
            EXPECT_NE(glyph[0], '\x7F') << byte;
        }
    }
}

TEST(CodePage437, KnownGlyphs) {
    const struct {
        std::uint8_t byte;
        const char* glyph;
    } cases[] = {
        {0x00, " "}, {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x07, "•"},      {0x0A, "◙"},
        {0x0D, "♪"}, {0x10, "►"}, {0x18, "↑"}, {0x1B, "←"}, {0x1F, "▼"},      {' ', " "},
        {'A', "A"},  {'~', "~"},  {0x7F, "⌂"}, {0x80, "Ç"}, {0x9B, "¢"},      {0xB0, "░"},
        {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"}, {0xCD, "═"}, {0xBB, "╗"},      {0xDB, "█"},
        {0xE1, "ß"}, {0xE6, "µ"}, {0xF8, "°"}, {0xFE, "■"}, {0xFF, "\u00A0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_glyph(c.byte), c.glyph) << int(c.byte);
    }
}

TEST(CodePage437, TextDecodesByteByByte) {
    // The length 9 keeps the closing NUL in the view, where a plain literal would end before it;
    // it becomes the last blank.
    EXPECT_EQ(cp437_to_utf8(std::string_view("\x01 Hi \xC9\xCD\xBB\0", 9)), "☺ Hi ╔═╗ ");
    EXPECT_EQ(cp437_to_utf8(""), "");
}

TEST(CodePage437, EveryGlyphLeadsBackToItsByteAndKey) {
    // Starts at 1 because byte 0 shows the same blank as 20h, and a blank leads back to 20h.
    for (int byte = 1; byte < 256; ++byte) {
        std::string_view glyph = cp437_glyph(static_cast<std::uint8_t>(byte));
        const std::optional<char32_t> character = take_utf8_character(glyph);
        ASSERT_TRUE(character) << byte;
        EXPECT_EQ(cp437_byte(*character), byte) << byte;
        if (byte >= 0x80) {  // and typed, each from 80h up is the key of its glyph
            EXPECT_EQ(cp437_key(*character), byte) << byte;
        }
    }
    EXPECT_EQ(cp437_byte(U' '), 0x20);
    EXPECT_EQ(cp437_byte(U'\u00A0'), 0xFF);
    for (const char32_t missing : {U'\u20AC', U'\u2019', U'\0', U'\u00A9', U'\U0001F600'}) {
        EXPECT_EQ(cp437_byte(missing), std::nullopt) << static_cast<std::uint32_t>(missing);
    }
}

TEST(CodePage437, ATypedCharacterIsTheKeyThatShowsIt) {
    // Tab and U+007F pass through as their own codes, while ⌂, the glyph of byte 7Fh, has no key.
    // The Greek β is not taken for ß, which is E1h.
    const struct {
        char32_t character;
        std::optional<std::uint8_t> key;
    } cases[] = {
        {U'A', 'A'},          {U' ', ' '},          {U'~', '~'},
        {U'\t', '\t'},        {U'\x7F', 0x7F},      {U'ä', 0x84},
        {U'Ç', 0x80},         {U'ß', 0xE1},         {U'µ', 0xE6},
        {U'╔', 0xC9},         {U'█', 0xDB},         {U'\u00A0', 0xFF},
        {U'€', std::nullopt}, {U'☺', std::nullopt}, {U'⌂', std::nullopt},
        {U'β', std::nullopt}, {U'😀', std::nullopt}, {U'\u0308', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_key(c.character), c.key) << std::hex << std::uint32_t(c.character);
    }
}

// What a name on the PC is on the host and back: every byte a DOS name may
// hold survives the way there and back; what the code page lacks, or what
// is no UTF-8, has no way back.
TEST(CodePage437, Utf8TextBecomesCodePageBytesAndBack) {
    std::string bytes;
    for (int byte = 0x20; byte < 0x100; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(bytes)), bytes);
    EXPECT_EQ(utf8_to_cp437("\xC3\x96L.TXT"), "\x99L.TXT");  // ÖL.TXT
    EXPECT_EQ(utf8_to_cp437("\xE2\x82\xAC"), std::nullopt);  // € is not in it
    EXPECT_EQ(utf8_to_cp437("\x8EPFEL"), std::nullopt);      // no UTF-8
    EXPECT_EQ(utf8_to_cp437("\xC3"), std::nullopt);          // cut short
}

// Small letters whose capitals the code page holds take them; the others,
// and everything that is no small letter, stay.
TEST(CodePage437, CapitalsThroughTheCaseTable) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {'a', 'A'},   {'z', 'Z'},   {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
        {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
    for (const auto& [small, capital] : pairs) {
        EXPECT_EQ(cp437_upper(small), capital) << int(small);
    }
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(cp437_upper(cp437_upper(b)), cp437_upper(b)) << byte;
    }
    for (const int stays : {0x83, 0x85, 0x93, 0x98, 0x9A, 0xE1, 0xE0, int('1'), int('~')}) {
        EXPECT_EQ(cp437_upper(static_cast<std::uint8_t>(stays)), stays);  // â à ô ÿ Ü ß α
    }
}

}  // namespace
}  // namespace zv::pc
