/*
 * Compares a frame cell by cell with the one kept from the last call; index 165 becomes row 2,
 * column 5.
 */
#include "pc/terminal/screen.h"

namespace zv::pc {

std::vector<CellChange> ScreenShadow::changes(const ScreenFrame& frame) {
    std::vector<CellChange> changed;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (!known_ || frame[i] != shown_[i]) {
            int at = static_cast<int>(i);
            changed.push_back({at / screen_columns, at % screen_columns, frame[i]});
        }
    }
    shown_ = frame;
    known_ = true;
    return changed;
}

}  // namespace zv::pc
