// Writing a picture to a file (HTML or PNG by the name) and taking the
// picture from a running machine.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pc/picture/screenshot.h"
#include "pc/runtime/host_files.h"
#include "picture_text.h"
#include "support/test_pc.h"
#include "test_fonts.h"

namespace zv::pc {
namespace {

TEST(WriteScreenshot, ChoosesHtmlByTheNameAndPngOtherwise) {
    TempFolder folder;
    ScreenPicture picture;
    put(picture, 1, 1, "Hello", 0x1F);
    const struct {
        const char* name;
        bool html;
    } cases[] = {{"screen.html", true}, {"SCREEN.Html", true}, {"screen.png", false},
                 {"screen", false},     {"screen.htm", false}, {"html", false}};
    for (const auto& [name, html] : cases) {
        const auto file = folder.path() / name;
        write_screenshot(file, picture, std::nullopt);
        EXPECT_EQ(read_host_file(file), html
                                            ? screenshot_html(picture)
                                            : screenshot_png(picture, test_fonts::installed_font()))
            << name;
    }
    EXPECT_EQ(read_host_file(folder.path() / "screen.png").substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST(WriteScreenshot, ReportsAFileItCannotWriteByName) {
    TempFolder folder;
    const auto file = folder.path() / "missing" / "screen.png";
    try {
        write_screenshot(file, ScreenPicture{}, std::nullopt);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(WriteScreenshot, DrawsAPngWithTheGivenFontAndNeedsNoneForHtml) {
    TempFolder folder;
    ScreenPicture picture;
    put(picture, 1, 1, "A", 0x07);
    const auto font_file =
        folder.write("font.psf.gz", test_fonts::gzip(test_fonts::psf1(16, 256, {{'A'}}, true)));
    write_screenshot(folder.path() / "given.png", picture, font_file);
    EXPECT_EQ(read_host_file(folder.path() / "given.png"),
              screenshot_png(picture, load_screen_font(font_file)));
    EXPECT_NE(read_host_file(folder.path() / "given.png"),
              screenshot_png(picture, test_fonts::installed_font()));

    const auto garbage = folder.write("garbage.psf", "\x72\xB5\x4A\x86 not a font");
    const auto no_fonts = folder.path() / "no fonts";
    std::filesystem::create_directory(no_fonts);
    const test_fonts::DataDirs dirs(no_fonts.string());
    for (const auto& [font, message] :
         {std::pair{std::optional<std::filesystem::path>{},
                    std::string("PNG screenshots need a VGA console font")},
          std::pair{std::optional{garbage}, "the font " + garbage.string() + ": "}}) {
        try {
            write_screenshot(folder.path() / "none.png", picture, font);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.png"));
        write_screenshot(folder.path() / "text.html", picture, font);
        EXPECT_EQ(read_host_file(folder.path() / "text.html"), screenshot_html(picture));
    }
}

TEST(ScreenPicture, IsVideoMemoryAndTheCursorOfTheMachine) {
    test::TestPc pc;
    Machine& machine = pc.machine();
    machine.clear_screen();
    machine.set_colour(14, 1);
    machine.move_cursor(24, 79);
    machine.print("\xDA\xBF");  // the row's last two cells
    machine.move_cursor(3, 7);
    machine.set_colour(15, 4);
    machine.print("Hi");

    const ScreenPicture picture = screen_picture(machine);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const ScreenCell& cell = picture.cells[row - 1][column - 1];
            ASSERT_EQ(cell.character, machine.screen_character(row, column))
                << row << "," << column;
            ASSERT_EQ(cell.attribute, machine.screen_attribute(row, column))
                << row << "," << column;
        }
    }
    EXPECT_EQ(picture.cells[23][79].character, 0xBF);
    EXPECT_EQ(picture.cells[23][79].attribute, 0x1E);
    EXPECT_EQ(picture.cells[2][7].character, 'i');
    EXPECT_EQ(picture.cells[2][7].attribute, 0x4F);
    EXPECT_EQ(picture.cursor.row, 3);
    EXPECT_EQ(picture.cursor.column, 9);
    EXPECT_TRUE(picture.cursor.visible);
}

}  // namespace
}  // namespace zv::pc
