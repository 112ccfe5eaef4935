// Machine time of the menu, headless with pacing off (a virtual clock, no
// sleeping): the start-up to the prompt, one pass of the pointer loop, and
// the cycle from a click through an entry's host program back to the menu.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "menu_setup.h"
#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"

namespace zv::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

test::TestPcOptions machine_time() {
    test::TestPcOptions options;
    options.pacing_microseconds = 0;
    return options;
}

bool shows_full_grid(pc::Machine& machine) {
    return machine.row_text(22).find("WARNING") != std::string::npos;
}

// zor in keyboard mode draws the menu and ends at the prompt with the
// cursor parked below it. 144 .BAT files fill the grid exactly; with 1,500
// the listing is longer than the grid, and about as long as SORT takes.
void start_to_prompt(benchmark::State& state) {
    test::TestPc pc(machine_time());
    install_menu(pc, cfg_keyboard, static_cast<int>(state.range(0)));
    pc::Machine& machine = pc.machine();
    for (auto _ : state) {
        const pc::ProgramOutcome outcome = machine.run_builtin("zor", "");
        if (!outcome.message.empty()) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    if (!shows_full_grid(machine)) {
        state.SkipWithError("the menu did not come up with the full grid");
    }
}
BENCHMARK(start_to_prompt)
    ->ArgName("bat_files")
    ->Arg(144)
    ->Arg(1500)
    ->Unit(benchmark::kMillisecond);

// Once the pointer loop runs, moves the pointer between two neighbouring
// entry cells at every poll. A pass of the loop polls three times then
// (the position query that finds the pointer where the one before it left
// it, the key read, the clock read), and each pass finds the pointer in the
// other cell: the lit cell, the highlight and both bars change every pass.
class PointerMover : public pc::FrontEnd {
  public:
    static constexpr int polls_per_pass = 3;
    static constexpr int warm_up_polls = 30;

    explicit PointerMover(int passes) : passes_(passes) {}

    void on_poll(pc::Machine& machine) override {
        if (!machine.mouse().pointer_shown()) {
            return;  // the start-up
        }
        ++polls_;
        if (polls_ == warm_up_polls) {
            start_ = Clock::now();
        } else if (polls_ == warm_up_polls + polls_per_pass * passes_) {
            end_ = Clock::now();
            finished_ = true;
            throw pc::MachineHalt{};
        }
        machine.mouse().move_to_cell(3, polls_ % 2 == 0 ? 5 : 15);
    }

    bool finished() const { return finished_; }
    double seconds_per_pass() const { return seconds_between(start_, end_) / passes_; }

  private:
    int passes_;
    int polls_ = 0;
    bool finished_ = false;
    Clock::time_point start_, end_;
};

void pointer_pass(benchmark::State& state) {
    constexpr int passes_per_run = 2000;
    test::TestPc pc(machine_time());
    install_menu(pc, cfg_mouse, 144);
    pc::Machine& machine = pc.machine();
    for (auto _ : state) {
        PointerMover mover(passes_per_run);
        machine.set_front_end(&mover);
        const pc::ProgramOutcome outcome = machine.run_builtin("zor", "");
        machine.set_front_end(nullptr);
        if (!mover.finished()) {
            state.SkipWithError(("the pointer loop did not run: " + outcome.message).c_str());
            break;
        }
        state.SetIterationTime(mover.seconds_per_pass());
    }
}
BENCHMARK(pointer_pass)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// Clicks the QUIT entry whenever the menu's pointer loop runs, and times
// each click until the pointer loop of the next menu: zor types the name,
// DOS runs QUIT.BAT, which runs the host program and GO, and GO starts zor,
// which draws the menu again.
class EntryClicker : public pc::FrontEnd {
  public:
    explicit EntryClicker(int cycles) : cycles_(cycles) {}

    void on_poll(pc::Machine& machine) override {
        if (++polls_ > poll_budget) {
            throw pc::MachineHalt{"stuck"};  // the menu never came back
        }
        pc::MouseDriver& mouse = machine.mouse();
        switch (phase_) {
            case Phase::waiting_for_menu:
                if (mouse.pointer_shown()) {
                    click(machine);
                }
                break;
            case Phase::holding:
                // Held over two passes, so that the press is seen before the
                // release, as a hand clicks.
                if (++held_polls_ == 6) {
                    mouse.set_buttons(0);
                    phase_ = Phase::released;
                }
                break;
            case Phase::released:
                if (!mouse.pointer_shown()) {
                    phase_ = Phase::away;
                }
                break;
            case Phase::away:
                if (mouse.pointer_shown()) {
                    total_seconds_ += seconds_between(clicked_at_, Clock::now());
                    ++cycles_done_;
                    click(machine);
                }
                break;
        }
    }

    int cycles_done() const { return cycles_done_; }
    double seconds_per_cycle() const { return total_seconds_ / cycles_done_; }

  private:
    enum class Phase { waiting_for_menu, holding, released, away };
    static constexpr long poll_budget = 1'000'000;

    void click(pc::Machine& machine) {
        if (cycles_done_ == cycles_) {
            throw pc::MachineHalt{};
        }
        const auto [row, column] = cell_of_entry(machine, quick_entry);
        machine.mouse().move_to_cell(row, column);
        machine.mouse().set_buttons(1);
        clicked_at_ = Clock::now();
        held_polls_ = 0;
        phase_ = Phase::holding;
    }

    int cycles_;
    int cycles_done_ = 0;
    Phase phase_ = Phase::waiting_for_menu;
    int held_polls_ = 0;
    long polls_ = 0;
    Clock::time_point clicked_at_;
    double total_seconds_ = 0;
};

void menu_cycle(benchmark::State& state) {
    constexpr int cycles_per_run = 20;
    test::TestPc pc(machine_time());
    install_menu(pc, cfg_mouse, 144, true);
    pc.write_file("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nGO\r\n");
    pc::Machine& machine = pc.machine();
    for (auto _ : state) {
        EntryClicker clicker(cycles_per_run);
        machine.set_front_end(&clicker);
        machine.boot();
        machine.set_front_end(nullptr);
        if (clicker.cycles_done() != cycles_per_run) {
            state.SkipWithError("the cycle did not come back to the menu");
            break;
        }
        state.SetIterationTime(clicker.seconds_per_cycle());
    }
}
BENCHMARK(menu_cycle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv::bench
