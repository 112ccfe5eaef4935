/*
 * Copies the screen into text rows, at once or as a queued step of the script, for whole-row
 * comparison.
 */
#include "host_snapshot.h"

namespace zv::test {

ScreenRows screen_rows(pc::Machine& machine) {
    ScreenRows rows;
    for (int row = 1; row <= 25; ++row) {
        rows.push_back(machine.row_text(row));
    }
    return rows;
}

void capture_at_key_wait(TestPc& pc, ScreenRows& into) {
    pc.wait(30);
    // Filled in only when the queued step runs, so into must outlive that run.
    pc.then([&into](pc::Machine& machine) { into = screen_rows(machine); });
}

bool shows_row(const ScreenRows& rows, std::string_view text) {
    const std::string wanted = padded(text);
    for (const std::string& row : rows) {
        if (row == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace zv::test
