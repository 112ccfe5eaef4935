/*
 * Fills text with trailing spaces up to width; longer text comes back uncut.
 */
#include "support/test_pc.h"

namespace zv::test {

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

}  // namespace zv::test
