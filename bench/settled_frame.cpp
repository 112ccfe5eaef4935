/*
 * Boots the menu on a headless test PC and saves its text screen once the display has settled.
 * write_settled_frame attaches a FrameTaker as the machine's front end, which counts polls, copies
 * the screen and then stops the machine by throwing MachineHalt. A screen still empty after the
 * run means the menu never got that far.
 */
#include "settled_frame.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "menu_setup.h"
#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"

namespace zv::bench {

namespace {

// Takes the screen once the pointer loop has run a few passes (the
// highlight and both bars drawn), then stops the machine.
class FrameTaker : public pc::FrontEnd {
  public:
    void on_poll(pc::Machine& machine) override {
        if (++polls_ > poll_budget) {
            throw pc::MachineHalt{"the pointer loop never ran"};
        }
        // The order matters: polls_shown_ advances only while the pointer is shown, so the copy
        // happens on the 30th such poll.
        if (!machine.mouse().pointer_shown() || ++polls_shown_ < settle_polls) {
            return;
        }
        for (int row = 1; row <= 25; ++row) {
            const std::string text = machine.row_text(row);
            const std::string attributes = machine.row_attributes(row);
            for (std::size_t column = 0; column < text.size(); ++column) {
                // Character and attribute alternate, so 25 rows of 80 cells make 4,000 bytes.
                screen_ += text[column];
                screen_ += attributes[column];
            }
        }
        throw pc::MachineHalt{};
    }

    const std::string& screen() const { return screen_; }

  private:
    static constexpr long poll_budget = 1'000'000;
    static constexpr int settle_polls = 30;
    long polls_ = 0;
    int polls_shown_ = 0;
    std::string screen_;
};

}  // namespace

void write_settled_frame(const std::filesystem::path& file) {
    test::TestPcOptions options;
    options.pacing_microseconds = 0;
    test::TestPc pc(options);
    install_menu(pc, cfg_mouse_silent, 144);
    pc::Machine& machine = pc.machine();
    FrameTaker taker;
    machine.set_front_end(&taker);
    const pc::ProgramOutcome outcome = machine.run_builtin("zor", "");
    // The taker is destroyed before the PC that points to it, so it is detached first.
    machine.set_front_end(nullptr);
    if (taker.screen().empty()) {
        throw std::runtime_error("the menu did not come up: " + outcome.message);
    }
    std::ofstream(file, std::ios::binary) << taker.screen();
}

}  // namespace zv::bench
