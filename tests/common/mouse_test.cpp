#include "common/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/devices/mouse_driver.h"
#include "support/test_pc.h"
#include "watched_pc.h"

namespace zv {
namespace {

using test::TestPc;
using test::TestPcOptions;
using test::WatchedPc;

TestPcOptions without_driver() {
    TestPcOptions options;
    options.mouse_driver = false;
    return options;
}

TEST(MouseReset, CountIsTheDriversButtonsAndThePointerIsHidden) {
    TestPc pc;
    MouseState mouse;
    mouse_cursor(pc.machine(), mouse, 1);
    ASSERT_TRUE(pc.machine().mouse().pointer_shown());

    EXPECT_EQ(mouse_reset(pc.machine(), mouse), 2);
    EXPECT_EQ(mouse.visible, 0);
    EXPECT_FALSE(pc.machine().mouse().pointer_shown());
    // The flag follows the driver: the next show is not skipped.
    mouse_cursor(pc.machine(), mouse, 1);
    EXPECT_TRUE(pc.machine().mouse().pointer_shown());
}

TEST(MouseReset, NoDriverGivesNoButtonsAndNoDriverCall) {
    TestPc pc(without_driver());
    WatchedPc watched(pc.machine());
    MouseState mouse;
    EXPECT_EQ(mouse_reset(watched, mouse), 0);
    EXPECT_TRUE(watched.functions_of(0x33).empty());
}

TEST(MousePresent, InstalledDriverIsEnabled) {
    TestPc pc;
    WatchedPc watched(pc.machine());
    EXPECT_TRUE(mouse_present(watched));
    EXPECT_EQ(watched.functions_of(0x21), (std::vector<std::uint16_t>{0x3533}));
    EXPECT_EQ(watched.functions_of(0x33), (std::vector<std::uint16_t>{0x0020}));
}

TEST(MousePresent, NullVectorMeansNoDriverAndNoCall) {
    TestPc pc(without_driver());
    WatchedPc watched(pc.machine());
    EXPECT_FALSE(mouse_present(watched));
    EXPECT_TRUE(watched.functions_of(0x33).empty());
}

TEST(MouseCursor, RepeatedCallsDoNotNest) {
    struct Case {
        std::vector<int> states;
        bool shown;
        std::vector<std::uint16_t> driver_calls;
    } cases[] = {
        {{1, 1, 0}, false, {1, 2}},   {{0, 0, 1}, true, {1}}, {{1}, true, {1}},
        {{1, 0, 1}, true, {1, 2, 1}}, {{2, -1}, false, {}},  // neither show nor hide
    };
    for (const Case& c : cases) {
        TestPc pc;
        MouseState mouse;
        mouse_reset(pc.machine(), mouse);
        WatchedPc watched(pc.machine());
        for (int state : c.states) {
            mouse_cursor(watched, mouse, state);
        }
        EXPECT_EQ(pc.machine().mouse().pointer_shown(), c.shown)
            << ::testing::PrintToString(c.states);
        EXPECT_EQ(mouse.visible, c.shown ? 1 : 0);
        EXPECT_EQ(watched.functions_of(0x33), c.driver_calls) << ::testing::PrintToString(c.states);
    }
}

// A driver that reports the position and buttons a test gives it, for what
// the emulated one never reports (positions between cells, a middle button).
class ReportingDriver {
  public:
    explicit ReportingDriver(Platform& machine) : watched(machine) {
        watched.answer_with([this](std::uint8_t number, Registers& registers) {
            if (number != 0x33 || registers.ax != 3) {
                return false;
            }
            registers.bx = held;
            registers.cx = static_cast<std::uint16_t>(x);
            registers.dx = static_cast<std::uint16_t>(y);
            return true;
        });
    }

    WatchedPc watched;
    std::uint16_t held = 0;
    int x = 0, y = 0;
};

TEST(MousePosition, TextCellsAndPixels) {
    struct Case {
        int x, y;  // pixels
        bool text;
        int row, column;
    } cases[] = {
        {0, 0, true, 1, 1},
        {632, 192, true, 25, 80},
        {320, 96, true, 13, 41},
        // Pixels inside a cell, as DOSBox's driver reports them: the cell
        // the pointer is drawn in, each corner of it the same.
        {33, 20, true, 3, 5},
        {32, 16, true, 3, 5},
        {39, 16, true, 3, 5},
        {32, 23, true, 3, 5},
        {39, 23, true, 3, 5},
        {11, 13, true, 2, 2},
        {639, 199, true, 25, 80},
        {632, 192, false, 192, 632},
        {11, 13, false, 13, 11},
    };
    for (const Case& c : cases) {
        TestPc pc;
        ReportingDriver driver(pc.machine());
        driver.x = c.x;
        driver.y = c.y;
        const MousePosition position = mouse_position(driver.watched, c.text);
        EXPECT_EQ(position.row, c.row) << c.x << "," << c.y << " text " << c.text;
        EXPECT_EQ(position.column, c.column) << c.x << "," << c.y << " text " << c.text;
    }
}

TEST(MousePosition, CellsOfTheDriverComeBackUnchanged) {
    TestPc pc;
    const MousePosition cells[] = {{1, 1}, {25, 80}, {1, 80}, {25, 1}, {13, 41}};
    for (const MousePosition& cell : cells) {
        pc.machine().mouse().move_to_cell(cell.row, cell.column);
        const MousePosition position = mouse_position(pc.machine(), true);
        EXPECT_EQ(position.row, cell.row);
        EXPECT_EQ(position.column, cell.column);
    }
}

TEST(MouseWindow, LimitsThePointerToTheCellsGiven) {
    TestPc pc;
    mouse_window(pc.machine(), 5, 10, 6, 20, true);
    pc::MouseDriver& driver = pc.machine().mouse();
    driver.move_to_cell(25, 80);
    MousePosition position = mouse_position(pc.machine(), true);
    EXPECT_EQ(position.row, 6);
    EXPECT_EQ(position.column, 20);
    driver.move_to_cell(1, 1);
    position = mouse_position(pc.machine(), true);
    EXPECT_EQ(position.row, 5);
    EXPECT_EQ(position.column, 10);
}

TEST(MouseWindow, RegistersInTextCellsAndInPixels) {
    struct Case {
        int top, left, bottom, right;
        bool text;
        std::vector<Registers> calls;  // ax, cx, dx of each call
    };
    auto call = [](std::uint16_t function, std::uint16_t low, std::uint16_t high) {
        Registers registers;
        registers.ax = function;
        registers.cx = low;
        registers.dx = high;
        return registers;
    };
    const Case cases[] = {
        {1, 1, 25, 80, true, {call(8, 0, 192), call(7, 0, 632)}},
        {3, 1, 21, 80, true, {call(8, 16, 160), call(7, 0, 632)}},
        {16, 0, 160, 632, false, {call(8, 16, 160), call(7, 0, 632)}},  // pixels: 0 is a value
        {0, 1, 25, 80, true, {}},
        {1, 0, 25, 80, true, {}},
        {1, 1, -1, 80, true, {}},
        {1, 1, 25, 0, true, {}},
    };
    for (const Case& c : cases) {
        TestPc pc;
        WatchedPc watched(pc.machine());
        mouse_window(watched, c.top, c.left, c.bottom, c.right, c.text);
        const auto& made = watched.calls();
        ASSERT_EQ(made.size(), c.calls.size())
            << c.top << "," << c.left << "," << c.bottom << "," << c.right << " text " << c.text;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].number, 0x33);
            EXPECT_EQ(made[i].in.ax, c.calls[i].ax);
            EXPECT_EQ(made[i].in.cx, c.calls[i].cx);
            EXPECT_EQ(made[i].in.dx, c.calls[i].dx);
        }
    }
}

TEST(MouseWindow, NonPositiveCellLeavesTheWindowAsItWas) {
    TestPc pc;
    mouse_window(pc.machine(), 0, 10, 6, 20, true);
    pc.machine().mouse().move_to_cell(25, 80);
    const MousePosition position = mouse_position(pc.machine(), true);
    EXPECT_EQ(position.row, 25);
    EXPECT_EQ(position.column, 80);
}

struct ClickStep {
    std::uint16_t held;  // buttons down at this call
    bool left, middle, right;
};

TEST(MouseClicks, ReportedOnceAfterAllButtonsAreUp) {
    struct Case {
        const char* name;
        std::vector<ClickStep> steps;
    } cases[] = {
        {"left held, released, next call",
         {{1, false, false, false},
          {1, false, false, false},
          {0, true, false, false},
          {0, false, false, false}}},
        {"right", {{2, false, false, false}, {0, false, false, true}}},
        {"middle", {{4, false, false, false}, {0, false, true, false}}},
        {"left and right together", {{3, false, false, false}, {0, true, false, true}}},
        {"all three", {{7, false, false, false}, {0, true, true, true}}},
        {"right let go first: only left",
         {{3, false, false, false}, {1, false, false, false}, {0, true, false, false}}},
        {"left, then right alone: only right",
         {{1, false, false, false}, {2, false, false, false}, {0, false, false, true}}},
        {"nothing pressed", {{0, false, false, false}, {0, false, false, false}}},
    };
    for (const Case& c : cases) {
        TestPc pc;
        ReportingDriver driver(pc.machine());
        MouseState mouse;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const ClickStep& step = c.steps[i];
            driver.held = step.held;
            const MouseClicks clicks = mouse_clicks(driver.watched, mouse);
            EXPECT_EQ(clicks.left, step.left) << c.name << ", call " << i + 1;
            EXPECT_EQ(clicks.middle, step.middle) << c.name << ", call " << i + 1;
            EXPECT_EQ(clicks.right, step.right) << c.name << ", call " << i + 1;
        }
        EXPECT_EQ(mouse.click_state, 0) << c.name;
    }
}

TEST(MouseClicks, LeftClickOnTheDriver) {
    TestPc pc;
    MouseState mouse;
    pc::MouseDriver& driver = pc.machine().mouse();
    driver.set_buttons(1);
    EXPECT_FALSE(mouse_clicks(pc.machine(), mouse).left);
    driver.set_buttons(0);
    const MouseClicks released = mouse_clicks(pc.machine(), mouse);
    EXPECT_TRUE(released.left);
    EXPECT_FALSE(released.right);
    EXPECT_FALSE(mouse_clicks(pc.machine(), mouse).left);
}

}  // namespace
}  // namespace zv
