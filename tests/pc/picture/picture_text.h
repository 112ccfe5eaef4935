#pragma once
// Writing text into a picture of the screen, as a program would into video
// memory.

#include <cstdint>
#include <string_view>

#include "pc/picture/screenshot.h"

namespace zv::pc {

// Row and column from 1; the text must fit in the row.
inline void put(ScreenPicture& picture, int row, int column, std::string_view bytes,
                std::uint8_t attribute) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        picture.cells.at(row - 1).at(column - 1 + i) = {static_cast<std::uint8_t>(bytes[i]),
                                                        attribute};
    }
}

}  // namespace zv::pc
