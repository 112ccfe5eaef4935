/*
 * Builds the screen's 256 glyphs of 8x16 pixels, in code page 437 order, from a console font.
 * load_screen_font() takes the given file or the first system font that exists, reads it and
 * passes it to screen_font(), which matches glyphs to codes through the font's Unicode table.
 */
#include "pc/picture/screen_font.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/text/code_page_437.h"
#include "pc/text/utf8.h"

namespace zv::pc {

namespace {

constexpr int glyph_width = 8;
constexpr int glyph_height = 16;

// rows must hold a byte for each row of the glyph; the size check in screen_font() sees to that.
ScreenGlyph to_screen_glyph(std::string_view rows) {
    ScreenGlyph glyph{};
    for (std::size_t row = 0; row < glyph.size(); ++row) {
        glyph[row] = static_cast<std::uint8_t>(rows[row]);
    }
    return glyph;
}

std::vector<std::filesystem::path> data_folders() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset, and the two usual folders are used.
    std::string_view list =
        dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> folders;
    while (!list.empty()) {
        // "/a:b:/c" gives /a and /c; empty entries drop out with the relative ones.
        const std::size_t colon = list.find(':');
        const std::string_view folder = list.substr(0, colon);
        // Relative entries are to be ignored.
        if (folder.starts_with('/')) {
            folders.emplace_back(std::string(folder));
        }
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return folders;
}

}  // namespace

ScreenFont screen_font(const PsfFont& font) {
    if (font.width != glyph_width || font.height != glyph_height) {
        throw PsfFontError("its glyphs are " + std::to_string(font.width) + "x" +
                           std::to_string(font.height) + " pixels, not the 8x16 of the screen");
    }
    auto glyph_index = [&font](char32_t character) -> std::optional<std::size_t> {
        const auto found = font.glyph_of.find(character);
        if (found == font.glyph_of.end()) {
            return std::nullopt;
        }
        return found->second;
    };
    // A character the font lacks is drawn as its question mark, or blank
    // when it lacks that too: the picture stays whole and shows the gap.
    const std::optional<std::size_t> question_mark = glyph_index(U'?');
    ScreenFont glyphs{};
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
        // Without a Unicode table this stays: glyph 65 draws code 65.
        std::optional<std::size_t> index = byte;  // code page 437 order
        if (!font.glyph_of.empty()) {
            std::string_view utf8 = cp437_glyph(static_cast<std::uint8_t>(byte));
            const std::optional<char32_t> character = take_utf8_character(utf8);
            index = character ? glyph_index(*character) : std::nullopt;
            if (!index) {
                index = question_mark;
            }
        }
        // A font may have fewer glyphs than codes; those left over stay blank, as glyphs starts
        // zeroed.
        if (index && *index < font.glyphs.size()) {
            glyphs[byte] = to_screen_glyph(font.glyphs[*index]);
        }
    }
    return glyphs;
}

std::vector<std::filesystem::path> system_font_files() {
    static constexpr const char* names[] = {
        "consolefonts/default8x16.psf.gz",
        "consolefonts/default8x16.psfu.gz",
        "kbd/consolefonts/default8x16.psfu.gz",
        "consolefonts/Lat15-VGA16.psf.gz",
    };
    std::vector<std::filesystem::path> files;
    const std::vector<std::filesystem::path> folders = data_folders();
    // Names go in the outer loop, so a better name in a later folder comes before a lesser one in
    // an earlier folder. With the two usual folders this gives 8 candidates.
    for (const char* name : names) {
        for (const std::filesystem::path& folder : folders) {
            files.push_back(folder / name);
        }
    }
    return files;
}

// A file given by the caller is not replaced by a system font when it fails; the error goes to the
// caller.
ScreenFont load_screen_font(const std::optional<std::filesystem::path>& font_file) {
    std::optional<std::filesystem::path> file = font_file;
    if (!file) {
        for (const std::filesystem::path& candidate : system_font_files()) {
            // With an error code, a missing or unreachable candidate counts as false instead of
            // throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                file = candidate;
                break;
            }
        }
    }
    if (!file) {
        throw std::runtime_error(
            "PNG screenshots need a VGA console font: install Debian's console-data, or give "
            "--font FILE");
    }
    // Kept outside the try, as errors from here already name the file.
    const PsfFont font = read_psf_font(*file);
    try {
        return screen_font(font);
    } catch (const PsfFontError& error) {
        throw PsfFontError("the font " + file->string() + ": " + error.what());
    }
}

}  // namespace zv::pc
