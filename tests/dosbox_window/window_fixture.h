#pragma once
// The fixture of the window tests: DOSBox in a window of its own X display
// and the emulated PC, each with the distribution disk in drive A and the
// program of the menu entry MYGAME (it writes its parameters to
// D:\GAMES\MYGAME\ARGS.TXT). A scenario runs its command lines and steps on
// DOSBox first, then on the emulated PC with the pointer at the pixels that
// DOSBox's driver reported, and the snapshots must be the same cell by cell.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dosbox_window/scenario.h"
#include "dosbox_window/x_display.h"
#include "support/dosbox.h"
#include "support/emulated_pc.h"

namespace zv::test {

// Skips (or fails, under ZV_REQUIRE_DOS) the running test without an X
// server and xdotool.
#define ZV_NEED_X_DISPLAY() ZV_NEED_FOR_DOS(::zv::test::XDisplay::unavailable())

class DosBoxWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Returns DOSBox's snapshots (after the comparison), for the test to
    // spell out what a user sees.
    std::vector<Snapshot> run_and_compare(const std::vector<std::string>& commands,
                                          const std::vector<Step>& steps);

    // A file on both PCs: equal, and returned (nothing when missing on one).
    std::optional<std::string> file_on_both(char drive, const std::string& path);

    // Runs the command lines on both PCs first, DOSBox headless, for what a
    // scenario starts from.
    void prepare_on_both(const std::vector<std::string>& commands);
    // Writes a file of drive C on both PCs, or deletes it (no bytes).
    void write_on_both(const std::string& path, std::optional<std::string_view> bytes);

    std::unique_ptr<DosBox> dosbox_;
    EmulatedPc emulated_;
};

// Installation, the entry MYGAME, then the configuration screen switches the
// mouse on and starts the menu in mouse mode: row 3 holds GAMES, GO, MYGAME
// and ZORVANT, rows 2 and 4 the bars.
extern const std::vector<std::string> menu_with_mouse;
// The installation and the entry MYGAME, with no key wait left at the end.
extern const std::vector<std::string> installed_with_an_entry;
// The bars' label while the pointer is on no entry.
extern const std::string exit_label;

// The driver's pixel in a text cell (row, column from 1; dx, dy 0 to 7).
Input pointer_in_cell(int row, int column, int dx, int dy);

}  // namespace zv::test
