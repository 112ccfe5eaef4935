// The console font reader: both versions, plain and gzip'd, with their
// Unicode tables; a broken file is an error that says so, never a crash.

#include "pc/picture/psf_font.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/runtime/host_files.h"
#include "test_fonts.h"

namespace zv::pc {
namespace {

using namespace test_fonts;

// In version 1, glyph 3 draws 'A' and U+0391; U+00C5 after FFFE is only a
// sequence's start. Glyph 4 draws 'B'; a later glyph naming 'A' again loses.
const std::vector<std::vector<std::uint16_t>> psf1_table = {
    {}, {}, {}, {'A', 0x0391, 0xFFFE, 0x00C5, 0x030A}, {'B'}, {'A'},
};
// The same in version 2, with multi-byte characters: glyph 2 draws U+250C,
// glyph 3 'A' and U+0391 (CE 91), then a sequence; glyph 5 U+1F600.
const std::vector<std::string> psf2_table = {
    "",
    "",
    "\xE2\x94\x8C",
    "A\xCE\x91\xFE\xC3\x85\xCC\x8A",
    "B",
    "\xF0\x9F\x98\x80"
    "A",
};

// One set of expectations serves all four fonts, since both tables give 'A', U+0391 and 'B' the
// same glyph numbers. What only version 2 can hold, a character beyond 16 bits, is checked after
// the loop.
TEST(PsfFont, ReadsBothVersionsPlainOrGzippedWithTheirUnicodeTables) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t count;
        std::size_t glyph_size;
    } fonts[] = {
        {"version 1", psf1(16, 256, psf1_table, true), 256, 16},
        {"version 1, 512 glyphs, gzip'd", gzip(psf1(16, 512, psf1_table, true)), 512, 16},
        {"version 2", psf2(8, 16, 300, psf2_table, true), 300, 16},
        {"version 2, gzip'd", gzip(psf2(8, 16, 300, psf2_table, true)), 300, 16},
    };
    for (const auto& [name, bytes, count, glyph_size] : fonts) {
        const PsfFont font = parse_psf_font(bytes);
        EXPECT_EQ(font.width, 8) << name;
        EXPECT_EQ(font.height, 16) << name;
        ASSERT_EQ(font.glyphs.size(), count) << name;
        EXPECT_EQ(font.glyphs[0], glyph_bitmap(0, glyph_size)) << name;
        EXPECT_EQ(font.glyphs[3], glyph_bitmap(3, glyph_size)) << name;
        // The last glyph shows that the reader steps through the bitmaps by the right size up to
        // the end. glyph_bitmap repeats every 256 numbers, so glyph 511 looks like glyph 255 and
        // glyph 299 like glyph 43; a mix-up by exactly 256 would not show here.
        EXPECT_EQ(font.glyphs[count - 1], glyph_bitmap(count - 1, glyph_size)) << name;
        // Glyph 5 lists 'A' as well, so 3 here means that the first glyph to name a character
        // keeps it.
        EXPECT_EQ(font.glyph_of.at(U'A'), 3u) << name;
        EXPECT_EQ(font.glyph_of.at(U'\u0391'), 3u) << name;
        EXPECT_EQ(font.glyph_of.at(U'B'), 4u) << name;
        // Both characters stand only behind the sequence mark (FFFE, or FE in version 2), so
        // neither may get a glyph of its own.
        EXPECT_FALSE(font.glyph_of.contains(U'\u00C5')) << name;
        EXPECT_FALSE(font.glyph_of.contains(U'\u030A')) << name;
    }
    const PsfFont font = parse_psf_font(psf2(8, 16, 300, psf2_table, true));
    EXPECT_EQ(font.glyph_of.at(U'\u250C'), 2u);
    EXPECT_EQ(font.glyph_of.at(U'\U0001F600'), 5u);
    // The five are U+250C, 'A', U+0391, 'B' and U+1F600. The second 'A' and the sequence add
    // nothing.
    EXPECT_EQ(font.glyph_of.size(), 5u);
}

TEST(PsfFont, ReadsOtherSizesAndFontsWithoutATable) {
    const PsfFont narrow = parse_psf_font(psf1(14, 256, {}, false));
    EXPECT_EQ(narrow.height, 14);
    // Without a table the file ends with this glyph, at bytes 3574 to 3587 (4 + 255 * 14 onwards),
    // so a reader that assumed 16 rows would run past the end.
    EXPECT_EQ(narrow.glyphs.at(255), glyph_bitmap(255, 14));
    EXPECT_TRUE(narrow.glyph_of.empty());

    const PsfFont wide = parse_psf_font(gzip(psf2(12, 24, 10, {}, false)));
    EXPECT_EQ(wide.width, 12);
    EXPECT_EQ(wide.height, 24);
    ASSERT_EQ(wide.glyphs.size(), 10u);
    // A row of 12 pixels is rounded up to whole bytes, (12 + 7) / 8 = 2, and 24 rows of 2 bytes
    // make 48.
    EXPECT_EQ(wide.glyphs[9], glyph_bitmap(9, 48));  // two bytes a row
    EXPECT_TRUE(wide.glyph_of.empty());
}

TEST(PsfFont, RejectsBrokenFontsWithAClearError) {
    const std::string version_1 = psf1(16, 256, psf1_table, true);
    const std::string version_2 = psf2(8, 16, 300, psf2_table, true);
    std::string bad_size = version_2;
    // After the four magic bytes come four-byte fields: version at 4, header size at 8, flags at
    // 12, glyph count at 16 and glyph size at 20. The lowest byte comes first, so this one byte
    // turns 16 into 17.
    bad_size[20] = 17;  // bytes a glyph: not 16 rows of one byte
    std::string bad_utf8 = version_2;
    // The table starts after the 36-byte header and 300 glyphs of 16 bytes. Glyphs 0 and 1 have
    // empty lists, one FF each, so 2 bytes further on is the E2 that begins glyph 2's character.
    // Adding entries for the first two glyphs would move it.
    bad_utf8[36 + 300 * 16 + 2] = '\x80';  // glyph 2's U+250C now starts with a stray byte
    std::string no_glyphs = psf2(8, 16, 0, {}, false);
    const std::string packed = gzip(version_1);

    // Each cut ends inside the part its message names: 3 of the 4 header bytes, 100 of 256 glyphs,
    // 299 of 300 glyphs, or a table without its last end mark. The garbage case keeps the two gzip
    // magic bytes so that it is taken for gzip at all, while the gzip of text unpacks well and
    // fails only as a font.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "not a PC screen font"},
        {"text", "hello, world\n", "not a PC screen font"},
        {"version 1 header cut", "\x36\x04\x02", "cut short in its header"},
        {"version 1 glyphs cut", version_1.substr(0, 4 + 100 * 16), "cut short in its glyphs"},
        {"version 1 table cut", version_1.substr(0, version_1.size() - 3),
         "cut short in its Unicode table"},
        {"version 1 no rows", psf1(0, 256, {}, false), "no glyphs"},
        {"version 2 header cut", version_2.substr(0, 20), "cut short in its header"},
        {"version 2 glyphs cut", version_2.substr(0, 36 + 299 * 16), "cut short in its glyphs"},
        {"version 2 table cut", version_2.substr(0, version_2.size() - 1),
         "cut short in its Unicode table"},
        {"version 2 glyph size", bad_size, "header does not hold together"},
        {"version 2 no glyphs", no_glyphs, "no glyphs"},
        {"version 2 bad UTF-8", bad_utf8, "not UTF-8"},
        {"gzip cut", packed.substr(0, packed.size() / 2), "cut short"},
        {"gzip garbage", "\x1F\x8B" + std::string(40, 'x'), "not valid gzip data"},
        {"gzip of text", gzip("hello"), "not a PC screen font"},
    };
    for (const auto& [name, bytes, message] : cases) {
        try {
            parse_psf_font(bytes);
            ADD_FAILURE() << name << ": no error";
        } catch (const PsfFontError& error) {
            // Looks for the message anywhere in the error, so the words around it are free to
            // change.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << name << ": " << error.what();
        }
    }
}

TEST(PsfFont, NamesTheFileInItsErrors) {
    TempFolder folder;
    const auto font_file = folder.write("font.psf.gz", gzip(psf1(16, 256, psf1_table, true)));
    EXPECT_EQ(read_psf_font(font_file).glyph_of.at(U'A'), 3u);

    // A valid version 1 header, with a table and 16 rows a glyph, followed by 10 bytes where 256
    // glyphs need 4096.
    const auto garbage = folder.write("garbage.psf", "\x36\x04\x02\x10 too short");
    // Three ways to fail: a file that opens but does not parse, one that does not exist, and a
    // folder in place of a file.
    for (const auto& [file, message] :
         {std::pair{garbage, "the font " + garbage.string() + ": it is cut short"},
          std::pair{folder.path() / "missing.psf",
                    "cannot read the font " + (folder.path() / "missing.psf").string()},
          std::pair{folder.path(), "cannot read the font " + folder.path().string()}}) {
        try {
            read_psf_font(file);
            ADD_FAILURE() << file << ": no error";
        } catch (const PsfFontError& error) {
            // rfind from position 0 matches only at the start, so the error must begin with this
            // text, and the reason that follows is left open.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace zv::pc
