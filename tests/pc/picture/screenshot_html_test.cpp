// The HTML picture: the exact text rows (code page 437 as UTF-8, escaped),
// a span for each run of colours, blink drawn steady.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/picture/screenshot.h"
#include "picture_text.h"

namespace zv::pc {
namespace {

// The 25 lines between <pre ...> and </pre>, as written.
std::vector<std::string> pre_lines(const std::string& html) {
    const std::size_t start = html.find('\n', html.find("<pre")) + 1;
    const std::size_t end = html.find("</pre>");
    std::vector<std::string> lines;
    for (std::size_t at = start; at < end;) {
        const std::size_t line_end = html.find('\n', at);
        lines.push_back(html.substr(at, line_end - at));
        at = line_end + 1;
    }
    return lines;
}

// A line's text as a browser shows it: without tags, entities decoded.
std::string shown_text(std::string line) {
    std::string text;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == '<') {
            at = line.find('>', at) + 1;
        } else if (line[at] == '&') {
            const std::size_t semicolon = line.find(';', at);
            const std::string entity = line.substr(at, semicolon + 1 - at);
            text += entity == "&lt;" ? "<" : entity == "&gt;" ? ">" : entity == "&amp;" ? "&" : "?";
            at = semicolon + 1;
        } else {
            text += line[at++];
        }
    }
    return text;
}

std::string span(const std::string& colour, const std::string& background) {
    return "<span style=\"color:" + colour + ";background-color:" + background + "\">";
}

const std::string blank_span = span("#AAAAAA", "#000000");

TEST(ScreenshotHtml, HoldsTheRowsAsUtf8TextInAMonospacePre) {
    ScreenPicture picture;
    put(picture, 1, 1, "\xC9\xCD\xCD\xBB", 0x1F);  // a box's top
    put(picture, 2, 1, "\xBA\x01\x7F\xE0\xBA", 0x1F);
    put(picture, 25, 75, "Ready", 0x07);
    const std::string html = screenshot_html(picture);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<pre style=\"font-family:monospace;"), std::string::npos);

    const std::vector<std::string> lines = pre_lines(html);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(shown_text(lines[0]), "╔══╗" + std::string(76, ' '));
    EXPECT_EQ(shown_text(lines[1]), "║☺⌂α║" + std::string(75, ' '));
    for (int row = 3; row <= 24; ++row) {
        EXPECT_EQ(lines[row - 1], blank_span + std::string(80, ' ') + "</span>") << row;
    }
    EXPECT_EQ(lines[24], blank_span + std::string(74, ' ') + "Ready " + "</span>");
}

TEST(ScreenshotHtml, EscapesTheCharactersThatMarkUpHtml) {
    ScreenPicture picture;
    put(picture, 1, 1, "a<b> & \"c\"", 0x07);
    const std::vector<std::string> lines = pre_lines(screenshot_html(picture));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], blank_span + "a&lt;b&gt; &amp; \"c\"" + std::string(70, ' ') + "</span>");
}

TEST(ScreenshotHtml, GivesEachRunOfColoursOneSpanAndDrawsBlinkSteady) {
    ScreenPicture picture;
    put(picture, 1, 1, "GO", 0x1E);     // yellow on blue
    put(picture, 1, 3, "!!", 0x9E);     // the same, blinking: one run with GO
    put(picture, 1, 5, "ZOR", 0x4F);    // white on red
    put(picture, 1, 8, "x", 0xF0);      // blinking black on grey
    put(picture, 1, 9, "\xB0", 0x06);   // brown
    put(picture, 1, 10, "\xDB", 0x7D);  // light magenta on grey
    const std::vector<std::string> lines = pre_lines(screenshot_html(picture));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], span("#FFFF55", "#0000AA") + "GO!!</span>" + span("#FFFFFF", "#AA0000") +
                            "ZOR</span>" + span("#000000", "#AAAAAA") + "x</span>" +
                            span("#AA5500", "#000000") + "░</span>" + span("#FF55FF", "#AAAAAA") +
                            "█</span>" + blank_span + std::string(70, ' ') + "</span>");
}

}  // namespace
}  // namespace zv::pc
