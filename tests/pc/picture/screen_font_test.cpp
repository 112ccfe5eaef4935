// The screenshot's glyphs: each code page 437 byte through the font's Unicode
// table, the question mark for what it lacks, and where the font is found.

#include "pc/picture/screen_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "pc/runtime/host_files.h"
#include "test_fonts.h"

namespace zv::pc {
namespace {

using namespace test_fonts;

// The glyph expected for a given number, built with the same formula as the fonts' bitmaps. Only
// 16-row glyphs one byte wide compare equal to it, and numbers 256 apart give the same one.
ScreenGlyph glyph_number(std::size_t index) {
    const std::string rows = glyph_bitmap(index, 16);
    ScreenGlyph glyph{};
    std::copy(rows.begin(), rows.end(), glyph.begin());
    return glyph;
}

// 'A' is glyph 3, the box corner U+250C glyph 7, U+263A (byte 01) glyph 8,
// '?' glyph 9, in both versions; nothing else is in the table.
const std::vector<std::vector<std::uint16_t>> psf1_table = {
    {}, {}, {}, {'A'}, {}, {}, {}, {0x250C}, {0x263A}, {'?'},
};
// The position in the list is the glyph number, so the empty strings matter: removing one shifts
// all the glyphs after it.
const std::vector<std::string> psf2_table = {
    "", "", "", "A", "", "", "", "\xE2\x94\x8C", "\xE2\x98\xBA", "?",
};

TEST(ScreenFont, GivesEachByteTheGlyphOfItsCharacterAndTheQuestionMarkForAGap) {
    for (const std::string& bytes :
         {psf1(16, 256, psf1_table, true), gzip(psf2(8, 16, 20, psf2_table, true))}) {
        const ScreenFont font = screen_font(parse_psf_font(bytes));
        EXPECT_EQ(font['A'], glyph_number(3));
        // Code page 437 has the corner U+250C at DA and U+263A at 01, so these two pass only if
        // the byte is turned into its character before the table is searched.
        EXPECT_EQ(font[0xDA], glyph_number(7));
        EXPECT_EQ(font[0x01], glyph_number(8));
        EXPECT_EQ(font['?'], glyph_number(9));
        // 0x41 + 1 is 'B', right after a character that the font does have. None of the six has a
        // table entry.
        for (const std::uint8_t missing : {0x00, 0x03, 0x41 + 1, 0xB0, 0xDB, 0xFF}) {
            EXPECT_EQ(font[missing], glyph_number(9)) << int{missing};
        }
    }
    // Without a question mark, a gap is blank.
    const ScreenFont without = screen_font(parse_psf_font(psf2(8, 16, 9, psf2_table, true)));
    // Nine glyphs are numbers 0 to 8, so psf2 leaves out the tenth table entry, the question mark.
    EXPECT_EQ(without['A'], glyph_number(3));
    EXPECT_EQ(without['B'], ScreenGlyph{});
}

TEST(ScreenFont, TakesAFontWithoutATableInCodePage437Order) {
    const ScreenFont font = screen_font(parse_psf_font(psf1(16, 256, {}, false)));
    for (std::size_t byte = 0; byte < 256; ++byte) {
        ASSERT_EQ(font[byte], glyph_number(byte)) << byte;
    }
    // A short one leaves the bytes it has no glyph for blank.
    const ScreenFont short_font = screen_font(parse_psf_font(psf2(8, 16, 128, {}, false)));
    EXPECT_EQ(short_font[127], glyph_number(127));
    // This font does have a glyph 63, the place of '?', but a gap is still blank here and does not
    // borrow it. Glyph 128 would start with the byte 80, so it could not pass for a blank one.
    EXPECT_EQ(short_font[128], ScreenGlyph{});
}

TEST(ScreenFont, RejectsGlyphsOfAnotherSizeNamingTheSizeAndTheFile) {
    TempFolder folder;
    // One font is wrong only in height and the other only in width, so each dimension is checked
    // by itself.
    const auto narrow = folder.write("8x14.psf", psf1(14, 256, psf1_table, true));
    const auto wide = folder.write("9x16.psf", psf2(9, 16, 20, psf2_table, true));
    for (const auto& [file, size] : {std::pair{narrow, "8x14"}, std::pair{wide, "9x16"}}) {
        try {
            load_screen_font(file);
            ADD_FAILURE() << file << ": no error";
        } catch (const PsfFontError& error) {
            EXPECT_EQ(std::string(error.what()), "the font " + file.string() + ": its glyphs are " +
                                                     size + " pixels, not the 8x16 of the screen");
        }
    }
}

TEST(ScreenFont, IsTheGivenFileOrElseTheFirstConsoleFontOfTheDataFolders) {
    TempFolder folder;
    // Each font file gives 'A' a different glyph number, 0, 1 or 2, so the bitmap found for 'A'
    // tells which file was loaded.
    const auto given = folder.write("given.psf", psf1(16, 256, {{'A'}}, true));
    const auto first =
        folder.write("two/consolefonts/default8x16.psf.gz", gzip(psf1(16, 256, {{}, {'A'}}, true)));
    folder.write("one/consolefonts/default8x16.psfu.gz",
                 gzip(psf1(16, 256, {{}, {}, {'A'}}, true)));
    // Not a font, so loading it would raise an error. It shows that consolefonts is searched
    // before kbd/consolefonts for the same file name.
    folder.write("one/kbd/consolefonts/default8x16.psfu.gz", "not read");
    const DataDirs dirs("relative/ignored:" + (folder.path() / "one").string() + ":" +
                        (folder.path() / "two").string());

    EXPECT_EQ(load_screen_font(given)['A'], glyph_number(0));
    // default8x16.psf.gz in any folder comes before default8x16.psfu.gz.
    EXPECT_EQ(load_screen_font(std::nullopt)['A'], glyph_number(1));
    // With the preferred name gone from both folders, the search moves on to the next name, which
    // folder one has.
    std::filesystem::remove(first);
    EXPECT_EQ(load_screen_font(std::nullopt)['A'], glyph_number(2));

    const std::vector<std::filesystem::path> files = system_font_files();
    // Four file names in each of the two absolute folders; the relative entry adds none. The names
    // form the outer order and the folders the inner one, so the list runs from the first name in
    // folder one to the last name in folder two.
    ASSERT_EQ(files.size(), 8u);
    EXPECT_EQ(files[0], folder.path() / "one/consolefonts/default8x16.psf.gz");
    EXPECT_EQ(files[7], folder.path() / "two/consolefonts/Lat15-VGA16.psf.gz");
}

TEST(ScreenFont, WithoutDataFoldersIsTheSystemsOwn) {
    const DataDirs dirs("");
    const std::vector<std::filesystem::path> files = system_font_files();
    for (const char* file : {"/usr/share/consolefonts/default8x16.psf.gz",
                             "/usr/share/consolefonts/default8x16.psfu.gz",
                             "/usr/share/kbd/consolefonts/default8x16.psfu.gz",
                             "/usr/share/consolefonts/Lat15-VGA16.psf.gz"}) {
        // Asks only that each path is listed once; its place and any further entries are left
        // open.
        EXPECT_EQ(std::ranges::count(files, std::filesystem::path(file)), 1) << file;
    }
}

TEST(ScreenFont, SaysWhatToInstallWhenThereIsNone) {
    TempFolder folder;
    // The folder is empty and takes the place of the system's list, so a font installed on the
    // host is not found and the test gives the same result on every machine.
    const DataDirs dirs(folder.path().string());
    try {
        load_screen_font(std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "PNG screenshots need a VGA console font: install Debian's console-data, or "
                  "give --font FILE");
    }
}

}  // namespace
}  // namespace zv::pc
