#include <cstdio>

#include "pc/devices/dos_palette.h"
#include "pc/picture/screenshot.h"
#include "pc/text/code_page_437.h"

namespace zv::pc {

namespace {

std::string css_colour(int index) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(dos_palette[index]));
    return text;
}

void append_escaped(std::string& html, std::uint8_t character) {
    switch (character) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        default:
            html += cp437_glyph(character);
    }
}

// A span for each run of cells in the same colours (blinking or not).
void append_row(std::string& html, const std::array<ScreenCell, 80>& cells) {
    int open_colours = -1;
    for (const ScreenCell& cell : cells) {
        const int colours = cell.attribute & 0x7F;
        if (colours != open_colours) {
            if (open_colours >= 0) {
                html += "</span>";
            }
            html += "<span style=\"color:" + css_colour(colours & 0x0F) +
                    ";background-color:" + css_colour(colours >> 4) + "\">";
            open_colours = colours;
        }
        append_escaped(html, cell.character);
    }
    html += "</span>\n";
}

}  // namespace

std::string screenshot_html(const ScreenPicture& picture) {
    std::string html =
        "<!DOCTYPE html>\n"
        "<html>\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<title>zorpc screen</title>\n"
        "</head>\n"
        "<body>\n"
        "<pre style=\"font-family:monospace;line-height:1.0;background-color:#000000;"
        "display:inline-block\">\n";
    for (const auto& row : picture.cells) {
        append_row(html, row);
    }
    html +=
        "</pre>\n"
        "</body>\n"
        "</html>\n";
    return html;
}

}  // namespace zv::pc
