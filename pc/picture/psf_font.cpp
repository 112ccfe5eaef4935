/*
 * Turns the bytes of a console font into a PsfFont. read_psf_font() loads the file and adds its
 * name to errors; parse_psf_font() unpacks gzip data and picks the parser by signature. Both
 * parsers check the header, let read_glyphs() cut out the bitmaps and then walk the Unicode table,
 * whose lists follow the order of the glyphs.
 */
#include "pc/picture/psf_font.h"

#include <cstdint>
#include <fstream>

#include "pc/picture/gunzip.h"
#include "pc/text/utf8.h"

namespace zv::pc {

namespace {

// Far more than any console font; a file beyond it is not one.
constexpr std::size_t largest_font = 4 << 20;

// Goes from the last byte down, so the bytes 34 12 give 0x1234. The caller makes sure that at +
// size lies within bytes; size is at most 4.
std::uint32_t little_endian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        // Without the cast a char above 0x7F could be negative and set all the higher bits.
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

void read_glyphs(std::string_view bytes, std::size_t at, std::size_t count, std::size_t size,
                 PsfFont& font) {
    if (count == 0 || size == 0) {
        throw PsfFontError("it has no glyphs");
    }
    // Dividing avoids a product that could overflow. With 16-byte glyphs from offset 4, a file of
    // 4100 bytes holds 4096 / 16 = 256 of them; one byte less gives 255 and is refused.
    if (at > bytes.size() || (bytes.size() - at) / size < count) {
        throw PsfFontError("it is cut short in its glyphs");
    }
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        font.glyphs.emplace_back(bytes.substr(at + glyph * size, size));
    }
}

// Version 1: 36 04, mode, height; 256 glyphs (512 with mode bit 0), 8 pixels
// wide; with mode bit 1 or 2 a table of 16-bit characters, each glyph's list
// ended by FFFF, where FFFE starts its sequences.
PsfFont parse_version_1(std::string_view bytes) {
    if (bytes.size() < 4) {
        throw PsfFontError("it is cut short in its header");
    }
    const auto mode = static_cast<std::uint8_t>(bytes[2]);
    PsfFont font;
    font.width = 8;
    font.height = static_cast<std::uint8_t>(bytes[3]);
    const std::size_t count = (mode & 0x01) != 0 ? 512 : 256;
    // At 8 pixels wide a row is one byte, so the height is also the glyph size. A height of 0 is
    // refused in there.
    read_glyphs(bytes, 4, count, static_cast<std::size_t>(font.height), font);
    if ((mode & 0x06) == 0) {
        return font;
    }
    // The table follows the glyphs directly: 256 glyphs of 16 rows put it at 4 + 4096 = 4100.
    std::size_t at = 4 + count * static_cast<std::size_t>(font.height);
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool in_sequences = false;
        for (;;) {
            if (at + 2 > bytes.size()) {
                throw PsfFontError("it is cut short in its Unicode table");
            }
            const auto unit = static_cast<char32_t>(little_endian(bytes, at, 2));
            at += 2;
            if (unit == 0xFFFF) {
                break;
            }
            if (unit == 0xFFFE) {
                in_sequences = true;
            } else if (!in_sequences) {
                // emplace() keeps an existing entry, so a character listed under several glyphs
                // stays with the first.
                font.glyph_of.emplace(unit, glyph);
            }
        }
    }
    return font;
}

// Version 2: 72 B5 4A 86, then 32-bit numbers: version, header size, flags,
// glyph count, bytes a glyph, height, width; with flag bit 0 a table of UTF-8
// characters, each glyph's list ended by FF, where FE starts its sequences.
PsfFont parse_version_2(std::string_view bytes) {
    if (bytes.size() < 32) {
        throw PsfFontError("it is cut short in its header");
    }
    const std::uint32_t header_size = little_endian(bytes, 8, 4);
    const std::uint32_t flags = little_endian(bytes, 12, 4);
    const std::uint32_t count = little_endian(bytes, 16, 4);
    const std::uint32_t glyph_size = little_endian(bytes, 20, 4);
    const std::uint32_t height = little_endian(bytes, 24, 4);
    const std::uint32_t width = little_endian(bytes, 28, 4);
    // Rows are padded to whole bytes: 12 pixels take 2 bytes, so 24 rows need a glyph size of 48.
    // The bound of 256 keeps the product small and the casts to int exact.
    if (header_size < 32 || width == 0 || height == 0 || width > 256 || height > 256 ||
        glyph_size != height * ((width + 7) / 8)) {
        throw PsfFontError("its header does not hold together");
    }
    PsfFont font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    read_glyphs(bytes, header_size, count, glyph_size, font);
    if ((flags & 0x01) == 0) {
        return font;
    }
    // read_glyphs() has shown that the glyphs end within bytes, so this offset is at most its
    // size.
    std::string_view table = bytes.substr(header_size + std::size_t{count} * glyph_size);
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool in_sequences = false;
        for (;;) {
            if (table.empty()) {
                throw PsfFontError("it is cut short in its Unicode table");
            }
            // FF and FE never occur in UTF-8, so they can be told from characters, but they must
            // be tested before decoding.
            if (table.front() == '\xFF') {
                table.remove_prefix(1);
                break;
            }
            if (table.front() == '\xFE') {
                table.remove_prefix(1);
                in_sequences = true;
                continue;
            }
            // Takes the character off the front of table, which moves the loop on.
            const std::optional<char32_t> character = take_utf8_character(table);
            if (!character) {
                throw PsfFontError("its Unicode table is not UTF-8");
            }
            if (!in_sequences) {
                font.glyph_of.emplace(*character, glyph);
            }
        }
    }
    return font;
}

}  // namespace

PsfFont parse_psf_font(std::string_view bytes) {
    // Declared out here because bytes points into it after unpacking, until the parser has copied
    // the glyphs.
    std::string unpacked;
    if (is_gzip(bytes)) {
        try {
            unpacked = gunzip(bytes, largest_font);
        } catch (const std::runtime_error& error) {
            // Changed to PsfFontError, the type read_psf_font() catches to add the file name.
            throw PsfFontError(error.what());
        }
        bytes = unpacked;
    }
    if (bytes.starts_with("\x36\x04")) {
        return parse_version_1(bytes);
    }
    if (bytes.starts_with("\x72\xB5\x4A\x86")) {
        return parse_version_2(bytes);
    }
    throw PsfFontError("not a PC screen font (PSF)");
}

PsfFont read_psf_font(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw PsfFontError("cannot read the font " + file.string());
    }
    // One byte over the limit tells a file that is too big from one that just fits. A shorter file
    // sets only eof and fail, not bad, and gcount() gives its real size.
    std::string bytes(largest_font + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        throw PsfFontError("cannot read the font " + file.string());
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    try {
        if (bytes.size() > largest_font) {
            // Thrown inside the try so that this message gets the file name as well.
            throw PsfFontError("too big for a console font");
        }
        return parse_psf_font(bytes);
    } catch (const PsfFontError& error) {
        throw PsfFontError("the font " + file.string() + ": " + error.what());
    }
}

}  // namespace zv::pc
