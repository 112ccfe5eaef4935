#pragma once
// zorpc as a user meets it, behind one set of verbs, so that a scenario is
// written once and played two ways:
//
// - ScriptedPc: headless, by script. The verbs become script lines; every
//   look() runs the whole script so far on an empty C: (Drives::reset) and
//   takes the screen and its colours from --screen-out and --attrs-out when
//   the script is used up. So each look sees the files as they are at that
//   step, and the run is the same every time (a virtual clock).
// - TerminalPc: the real zorpc in a real terminal under tmux, one session
//   for the whole scenario: keys and mouse reports sent as a terminal sends
//   them, the screen read back with capture-pane (text only); in a window
//   of 80x25 or, as most terminal windows open, 80x24.
//
//   ScriptedPc pc(drives);
//   pc.command("A:");
//   pc.command("ZORVANT");
//   Screen prompt = pc.look();

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drives.h"
#include "screen.h"
#include "support/tmux_session.h"

namespace zv::e2e {

class UserPc {
  public:
    virtual ~UserPc() = default;

    // A line typed at the keyboard, then Enter.
    virtual void command(std::string_view line) = 0;
    // One key by its script name (Enter, Esc, Space, a character...).
    virtual void key(std::string_view name) = 0;
    // The mouse moved onto a text cell (row 1-25, column 1-80).
    virtual void point(int row, int column) = 0;
    // The mouse moved onto a cell, its left button pressed and let go there.
    virtual void click(int row, int column) = 0;
    // The machine left alone for that long on its clock.
    virtual void wait(double seconds) = 0;
    // The screen once the machine has settled after the last input.
    virtual Screen look() = 0;
    // The screen once it satisfies the condition (for screens that never
    // stand still, such as the saver's); the last one seen when it never does.
    virtual Screen look_for(const std::function<bool(const Screen&)>& condition) = 0;
    // Whether wait(s) lets exactly s seconds pass on the machine's clock, so
    // that what must not happen yet can be checked.
    virtual bool keeps_time() const = 0;
};

class ScriptedPc final : public UserPc {
  public:
    explicit ScriptedPc(const Drives& drives);

    void command(std::string_view line) override;
    void key(std::string_view name) override;
    void point(int row, int column) override;
    void click(int row, int column) override;
    void wait(double seconds) override;
    Screen look() override;
    Screen look_for(const std::function<bool(const Screen&)>& condition) override;
    bool keeps_time() const override { return true; }

  private:
    const Drives& drives_;
    std::vector<std::string> lines_;
};

struct TerminalOptions {
    // With a virtual clock an idle machine runs ahead of the wall clock, so a
    // minute passes in moments; with the real clock it never does in a test.
    bool virtual_clock = false;
    // The window's rows: 25, or 24, where a row of the PC's screen is folded
    // away and the screens read back have 24 rows.
    int rows = 25;
};

class TerminalPc final : public UserPc {
  public:
    TerminalPc(const Drives& drives, TerminalOptions options);

    // Why the scenario cannot run in a terminal here (no tmux, or zorpc did
    // not start in it, which is a failure of its own); nothing when it can.
    const std::optional<std::string>& unavailable() const { return unavailable_; }

    void command(std::string_view line) override;
    void key(std::string_view name) override;
    void point(int row, int column) override;
    void click(int row, int column) override;
    void wait(double seconds) override;
    Screen look() override;
    Screen look_for(const std::function<bool(const Screen&)>& condition) override;
    bool keeps_time() const override { return !options_.virtual_clock; }

  private:
    Screen capture() const;
    // The window's row that shows a row of the PC's screen (1-25).
    int window_row(int pc_row) const;
    // The screen once it has not changed for `still`, or after `at_most`.
    Screen settled(std::chrono::milliseconds still, std::chrono::milliseconds at_most) const;

    TerminalOptions options_;
    std::unique_ptr<test::TmuxSession> session_;
    std::optional<std::string> unavailable_;
};

}  // namespace zv::e2e
