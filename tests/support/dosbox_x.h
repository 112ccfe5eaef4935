#pragma once
// DOSBox-X as a real DOS PC for tests: the emulators package's DOSBox-X, run
// by node with tests/dosbox_x/dos_pc.js on the drive folders of a DosBox. Its
// configuration is DosBox's own, with SCRSNAP loaded first; the drives live
// in the emulator's memory while it runs, SCRSNAP's snapshot is copied to
// drive C's folder as it comes (so that a ScenarioRunner reads it as it reads
// DOSBox's), and end() writes the drives back into their folders.
//
// Tests call ZV_NEED_DOSBOX_X() first: without node or the package (npm ci
// in the build installs it) they are skipped with the reason, or fail when
// ZV_REQUIRE_DOS is set.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/dosbox.h"
#include "support/scenario_runner.h"

namespace zv::test {

class DosBoxX final : public PcInput {
  public:
    // Why DOSBox-X tests cannot run here, or nothing when they can.
    static std::optional<std::string> unavailable();

    explicit DosBoxX(DosBox& drives);
    ~DosBoxX() override;
    DosBoxX(const DosBoxX&) = delete;
    DosBoxX& operator=(const DosBoxX&) = delete;

    // Starts DOSBox-X with SCRSNAP loaded, then the command lines, which end
    // at the prompt. False (and a test failure) when it does not come up.
    bool start(const std::vector<std::string>& commands);
    // Ends it with its drives written back; false (and a test failure) when
    // that fails.
    bool end();

    // DOSBox-X's driver reports a text-mode position by its cell, as a
    // mouse driver of the period does: x = share of the screen x 640, y =
    // share x 200, each down to a multiple of 8 (DOSBox 0.74's reports the
    // pixel, also inside a cell).
    static std::pair<int, int> reported_by_cell(int x, int y) { return {x & ~7, y & ~7}; }

    // The pointer goes to the middle of the pixel.
    bool point_at(int x, int y) override;
    std::pair<int, int> reported(int x, int y) const override { return reported_by_cell(x, y); }
    void press(const std::string& button) override;
    void release(const std::string& button) override;
    void key(const Input& key) override;  // the script's name of the key

  private:
    void send(const std::string& line);
    // The next line dos_pc.js prints, or nothing when none comes in time.
    std::optional<std::string> next_line(int seconds);
    std::string log() const;

    DosBox& drives_;
    pid_t child_ = 0;
    int commands_ = -1;  // its standard input
    int replies_ = -1;   // its standard output
    std::string pending_;
};

#define ZV_NEED_DOSBOX_X() ZV_NEED_FOR_DOS(::zv::test::DosBoxX::unavailable())

}  // namespace zv::test
