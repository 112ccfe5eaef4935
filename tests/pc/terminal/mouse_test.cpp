#include "pc/terminal/mouse.h"

#include <gtest/gtest.h>

namespace zv::pc {
namespace {

MouseReport sgr(std::string_view parameters, char final = 'M') {
    auto report = parse_sgr_mouse(parameters, final);
    EXPECT_TRUE(report.has_value()) << parameters;
    return report.value_or(MouseReport{});
}

TEST(TerminalMouse, SgrReports) {
    MouseReport press = sgr("0;12;5");
    EXPECT_EQ(press.column, 12);
    EXPECT_EQ(press.row, 5);
    EXPECT_EQ(press.button, 0);
    EXPECT_FALSE(press.release);
    EXPECT_FALSE(press.motion);

    MouseReport right_release = sgr("2;200;60", 'm');
    EXPECT_EQ(right_release.button, 2);
    EXPECT_EQ(right_release.column, 200);
    EXPECT_TRUE(right_release.release);

    MouseReport drag = sgr("32;3;4");
    EXPECT_TRUE(drag.motion);
    EXPECT_EQ(drag.button, 0);

    MouseReport shift_ctrl_press = sgr("20;1;1");  // shift (4) and ctrl (16) held
    EXPECT_EQ(shift_ctrl_press.button, 0);
    EXPECT_FALSE(shift_ctrl_press.motion);

    EXPECT_TRUE(sgr("64;1;1").wheel);
    EXPECT_TRUE(sgr("65;1;1").wheel);
}

TEST(TerminalMouse, MalformedSgrReportsAreRejected) {
    for (std::string_view bad :
         {"", "0;12", "0;12;5;7", "0;0;5", "0;5;0", "x;1;1", "0;1;1x", "-1;1;1", "0;;1"}) {
        EXPECT_FALSE(parse_sgr_mouse(bad, 'M').has_value()) << bad;
    }
    EXPECT_FALSE(parse_sgr_mouse("0;1;1", 'x').has_value());
}

TEST(TerminalMouse, OldFormReports) {
    MouseReport press = parse_x10_mouse(32 + 2, 32 + 10, 32 + 3);
    EXPECT_EQ(press.button, 2);
    EXPECT_EQ(press.column, 10);
    EXPECT_EQ(press.row, 3);
    EXPECT_FALSE(press.release);
    EXPECT_TRUE(parse_x10_mouse(32 + 3, 33, 33).release);
    EXPECT_TRUE(parse_x10_mouse(32 + 35, 33, 33).motion);
    EXPECT_EQ(parse_x10_mouse(0, 0, 0).column, 1);  // never left of the first cell
}

TEST(TerminalMouse, TrackerFollowsButtonsAndDropsDuplicates) {
    MouseTracker tracker;
    auto apply = [&](std::string_view parameters, char final = 'M') {
        return tracker.apply(sgr(parameters, final));
    };
    EXPECT_EQ(apply("35;10;5"), (MouseState{10, 5, 0}));  // first report: a place
    EXPECT_EQ(apply("35;10;5"), std::nullopt);            // the same again
    EXPECT_EQ(apply("35;11;5"), (MouseState{11, 5, 0}));
    EXPECT_EQ(apply("0;11;5"), (MouseState{11, 5, 1}));   // left down
    EXPECT_EQ(apply("0;11;5"), std::nullopt);             // repeated press
    EXPECT_EQ(apply("32;12;5"), (MouseState{12, 5, 1}));  // drag
    EXPECT_EQ(apply("2;12;5"), (MouseState{12, 5, 3}));   // right too
    EXPECT_EQ(apply("1;12;5"), (MouseState{12, 5, 7}));   // and middle
    EXPECT_EQ(apply("0;12;5", 'm'), (MouseState{12, 5, 6}));
    EXPECT_EQ(apply("1;12;5", 'm'), (MouseState{12, 5, 2}));
    EXPECT_EQ(apply("2;12;5", 'm'), (MouseState{12, 5, 0}));
    EXPECT_EQ(apply("2;12;5", 'm'), std::nullopt);  // a second release changes nothing
    EXPECT_EQ(apply("64;12;5"), std::nullopt);      // the wheel is not a button
    EXPECT_EQ(apply("64;30;9"), std::nullopt);
}

TEST(TerminalMouse, AMotionMendsAPressOrReleaseMissedOutsideTheWindow) {
    MouseTracker tracker;
    EXPECT_EQ(tracker.apply(sgr("32;4;4")), (MouseState{4, 4, 1}));  // moving with left held
    EXPECT_EQ(tracker.apply(sgr("35;5;4")), (MouseState{5, 4, 0}));  // moving with none held
    EXPECT_EQ(tracker.apply(parse_x10_mouse(32 + 0, 33, 33)), (MouseState{1, 1, 1}));
    EXPECT_EQ(tracker.apply(parse_x10_mouse(32 + 3, 33, 33)), (MouseState{1, 1, 0}));
}

}  // namespace
}  // namespace zv::pc
