// SCRDUMP FILE: writes the text screen as the tests read it back: the 4000
// bytes of video page 0 (character, attribute for each of 80 x 25 cells),
// then the cursor's row and column (from 1).

#include "dos/dos_platform.h"
#include "dos/process_info.h"

namespace {
void dump(zv::Platform& pc) {
    std::string screen;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            screen += static_cast<char>(pc.screen_character(row, column));
            screen += static_cast<char>(pc.screen_attribute(row, column));
        }
    }
    screen += static_cast<char>(pc.cursor_row());
    screen += static_cast<char>(pc.cursor_column());
    const auto file = pc.open_output(zv::dos::command_tail());
    pc.write(file, screen);
    pc.close(file);
}
}  // namespace

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&dump);
}
