#pragma once
// Small console fonts made byte by byte, plain or gzip'd, for the reader and
// the screenshot's glyphs.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/picture/screen_font.h"

namespace zv::pc::test_fonts {

// The bitmap of glyph number index: size bytes, each different from the
// same row of every other glyph below 256.
inline std::string glyph_bitmap(std::size_t index, std::size_t size) {
    std::string rows;
    for (std::size_t row = 0; row < size; ++row) {
        rows += static_cast<char>((index + row * 37) & 0xFF);
    }
    return rows;
}

inline void put_little_endian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// Version 1: count glyphs (256 or 512) of height rows; with a table, each
// glyph's list of 16-bit units before its FFFF (FFFE starts sequences).
inline std::string psf1(int height, std::size_t count,
                        const std::vector<std::vector<std::uint16_t>>& table, bool has_table) {
    std::string bytes = "\x36\x04";
    bytes += static_cast<char>((count == 512 ? 0x01 : 0x00) | (has_table ? 0x02 : 0x00));
    bytes += static_cast<char>(height);
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bytes += glyph_bitmap(glyph, static_cast<std::size_t>(height));
    }
    if (has_table) {
        for (std::size_t glyph = 0; glyph < count; ++glyph) {
            if (glyph < table.size()) {
                for (std::uint16_t unit : table[glyph]) {
                    put_little_endian(bytes, unit, 2);
                }
            }
            put_little_endian(bytes, 0xFFFF, 2);
        }
    }
    return bytes;
}

// Version 2: count glyphs of width x height; with a table, each glyph's
// UTF-8 bytes before its FF (FE starts sequences).
inline std::string psf2(int width, int height, std::size_t count,
                        const std::vector<std::string>& table, bool has_table) {
    const std::size_t glyph_size = static_cast<std::size_t>(height * ((width + 7) / 8));
    std::string bytes = "\x72\xB5\x4A\x86";
    const std::uint32_t header_size = 36;  // a longer header than the 32 bytes read
    for (std::uint32_t value :
         {0u, header_size, has_table ? 1u : 0u, static_cast<std::uint32_t>(count),
          static_cast<std::uint32_t>(glyph_size), static_cast<std::uint32_t>(height),
          static_cast<std::uint32_t>(width)}) {
        put_little_endian(bytes, value, 4);
    }
    bytes += std::string(4, '\0');
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bytes += glyph_bitmap(glyph, glyph_size);
    }
    if (has_table) {
        for (std::size_t glyph = 0; glyph < count; ++glyph) {
            if (glyph < table.size()) {
                bytes += table[glyph];
            }
            bytes += '\xFF';
        }
    }
    return bytes;
}

// XDG_DATA_DIRS for the life of the object.
class DataDirs {
  public:
    explicit DataDirs(const std::string& value) {
        if (const char* old = getenv("XDG_DATA_DIRS")) {
            old_ = old;
        }
        setenv("XDG_DATA_DIRS", value.c_str(), 1);
    }
    ~DataDirs() {
        if (old_) {
            setenv("XDG_DATA_DIRS", old_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_DIRS");
        }
    }
    DataDirs(const DataDirs&) = delete;
    DataDirs& operator=(const DataDirs&) = delete;

  private:
    std::optional<std::string> old_;
};

// The font this system gives PNG screenshots (see load_screen_font).
inline const ScreenFont& installed_font() {
    static const ScreenFont font = load_screen_font(std::nullopt);
    return font;
}

inline std::string gzip(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace zv::pc::test_fonts
