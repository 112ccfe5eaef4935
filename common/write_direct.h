#pragma once
// Text straight into video memory, without moving the cursor and without
// DOS or the BIOS.

#include <string_view>

#include "platform/platform.h"

namespace zv {

// Puts each byte of text with the low byte of attribute into display page 0,
// from row and column (1 = top left) on. Nothing is clipped: text past the
// last column goes on at column 1 of the next row. Callers keep row 1 to 25
// and column + length - 1 within 80. Monochrome adapters get B000h.
void write_direct(Platform& platform, std::string_view text, int row, int column, int attribute);

}  // namespace zv
