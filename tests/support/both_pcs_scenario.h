#pragma once
// The fixture of the scenarios that run on a real DOS PC beside the emulated
// one: each PC with the distribution disk in drive A and the program of the
// menu entry MYGAME (it writes its parameters to D:\GAMES\MYGAME\ARGS.TXT). A
// scenario runs its command lines and steps on the real PC first (a DOSBox
// window, or DOSBox-X in Node: the subclass's run_on_real_pc), then on the
// emulated PC with the pointer at the pixels that the real PC's driver
// reported, and the snapshots must be the same cell by cell.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/dosbox.h"
#include "support/emulated_pc.h"
#include "support/scenario.h"

namespace zv::test {

class BothPcsScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Returns the real PC's snapshots (after the comparison), for the test to
    // spell out what a user sees.
    std::vector<Snapshot> run_and_compare(const std::vector<std::string>& commands,
                                          const std::vector<Step>& steps);

    // A file on both PCs: equal, and returned (nothing when missing on one).
    std::optional<std::string> file_on_both(char drive, const std::string& path);

    // Scenarios that every real PC runs, with what a user sees spelt out:
    // the installation from A:, which waits for a key and shows the menu;
    void install_from_drive_a();
    // the configuration screen driven by keys, which starts the menu;
    void drive_the_configuration_screen();
    // the saver, started after the menu ends at a key, ended by a click or a
    // move, and the menu it starts.
    void end_the_saver(bool click);

    // Runs the command lines on both PCs first, DOSBox headless, for what a
    // scenario starts from.
    void prepare_on_both(const std::vector<std::string>& commands);
    // Writes a file of drive C on both PCs, or deletes it (no bytes).
    void write_on_both(const std::string& path, std::optional<std::string_view> bytes);

    // The real PC's snapshots of the steps that compare, its drives left in
    // dosbox_'s folders.
    virtual std::vector<Snapshot> run_on_real_pc(const std::vector<std::string>& commands,
                                                 const std::vector<Step>& steps) = 0;
    // Where the real PC's driver reports a pointer that the emulated one
    // reports at (x, y): the same place, unless the real PC's driver is known
    // to report it otherwise.
    virtual std::pair<int, int> reported_on_real_pc(int x, int y) const { return {x, y}; }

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
