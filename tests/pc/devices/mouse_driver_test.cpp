// The int 33h driver: answers, the show/hide counter, and its text pointer
// drawn into video memory as DOSBox's driver draws it.

#include "pc/devices/mouse_driver.h"

#include <gtest/gtest.h>

#include "pc/devices/console.h"
#include "pc/devices/memory.h"
#include "pc/devices/video_memory.h"

namespace zv::pc {
namespace {

class MouseDriverTest : public ::testing::Test {
  protected:
    // Makes one driver call the way a program does, with the function number in AX, and returns
    // the registers so that a test can read the answers from them.
    Registers call(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0) {
        Registers r;
        r.ax = function;
        r.cx = cx;
        r.dx = dx;
        mouse.handle_interrupt(r);
        return r;
    }
    std::uint8_t attribute(int row, int column) { return video.attribute(row, column); }
    // After a reset, as a program shows it.
    void show_pointer_at(int row, int column) {
        // The reset opens the window to the whole screen and leaves the pointer hidden by one, so
        // a single show is enough. The move comes before the show, so the pointer is drawn first
        // at the wanted cell and nowhere else.
        call(0x0000);
        mouse.move_to_cell(row, column);
        call(0x0001);
    }
    // A cell with its own colours, written as a program writes.
    void paint(int row, int column, std::uint8_t character, std::uint8_t colours) {
        // Each cell is two bytes in segment 0xB800, the character and then its attribute. Writing
        // through memory leaves the driver out, so it cannot refresh the cell it has saved.
        memory.write(
            FarAddress{0xB800, static_cast<std::uint16_t>(VideoMemory::cell_offset(row, column))},
            character);
        memory.write(FarAddress{0xB800, static_cast<std::uint16_t>(
                                            VideoMemory::cell_offset(row, column) + 1)},
                     colours);
    }

    // The memory and the driver are both constructed on this, so it has to come first.
    VideoMemory video;
    Memory memory{video};
    MouseDriver mouse{video, true, 2};
};

TEST_F(MouseDriverTest, ResetAnswersPresentWithItsButtonsAndCentresTheHiddenPointer) {
    const Registers r = call(0x0000);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    EXPECT_FALSE(mouse.pointer_shown());
    const Registers position = call(0x0003);
    // A cell is 8 pixels each way: column 41 starts at 40 * 8 = 320 and row 13 at 12 * 8 = 96.
    EXPECT_EQ(position.cx, 320);
    EXPECT_EQ(position.dx, 96);  // the top of the cell holding pixel 100
    EXPECT_EQ(mouse.row(), 13);
    EXPECT_EQ(mouse.column(), 41);
}

TEST_F(MouseDriverTest, ShowAndHideNestLikeTheStandardDriver) {
    call(0x0000);
    call(0x0001);
    EXPECT_TRUE(mouse.pointer_shown());
    // If extra shows were counted, the single hide that follows would not be enough to take the
    // pointer away.
    call(0x0001);  // the counter stops at shown
    call(0x0002);
    EXPECT_FALSE(mouse.pointer_shown());
    call(0x0002);
    call(0x0001);
    EXPECT_FALSE(mouse.pointer_shown()) << "two hides need two shows";
    call(0x0001);
    EXPECT_TRUE(mouse.pointer_shown());
    call(0x0000);
    EXPECT_FALSE(mouse.pointer_shown()) << "reset hides";
}

TEST_F(MouseDriverTest, PositionAndButtonsAsTheHostSetThem) {
    mouse.move_to_cell(25, 80);
    // All three button bits are set, and the driver masks them to the two buttons it was built
    // with.
    mouse.set_buttons(0x7);
    Registers r = call(0x0003);
    EXPECT_EQ(r.cx, 632);
    EXPECT_EQ(r.dx, 192);
    EXPECT_EQ(r.bx, 0x3) << "a two-button mouse has no middle button";
    // Host moves round down to the cell's corner: 13 becomes 8 and 21 becomes 16, which is column
    // 2, row 3.
    mouse.move_to_pixels(13, 21);
    r = call(0x0003);
    EXPECT_EQ(r.cx, 8);
    EXPECT_EQ(r.dx, 16);
    EXPECT_EQ(mouse.row(), 3);
    EXPECT_EQ(mouse.column(), 2);
}

TEST(MouseDriverThreeButtons, ResetCountsThreeAndEveryButtonIsReported) {
    VideoMemory video;
    MouseDriver mouse(video, true, 3);
    Registers r;
    r.ax = 0x0000;
    mouse.handle_interrupt(r);
    EXPECT_EQ(r.bx, 3);
    for (const std::uint16_t held : {0x1, 0x2, 0x4, 0x7}) {
        mouse.set_buttons(held);
        r.ax = 0x0003;
        mouse.handle_interrupt(r);
        EXPECT_EQ(r.bx, held);
    }
}

TEST_F(MouseDriverTest, APlacedPixelIsReportedAsItIsUntilTheNextMoveOrReset) {
    // Unlike move_to_pixels this keeps the exact pixel, and the cell is still derived from it: 33
    // / 8 is 4, so column 5, and 20 / 8 is 2, so row 3.
    mouse.place_at_pixel(33, 20);
    Registers r = call(0x0003);
    EXPECT_EQ(r.cx, 33);
    EXPECT_EQ(r.dx, 20);
    EXPECT_EQ(mouse.row(), 3);
    EXPECT_EQ(mouse.column(), 5);
    call(0x0008, 0, 16);  // a window above the pixel moves it, still unrounded
    EXPECT_EQ(call(0x0003).dx, 16);
    EXPECT_EQ(call(0x0003).cx, 33);
    mouse.move_to_pixels(13, 21);
    EXPECT_EQ(call(0x0003).cx, 8);
    mouse.place_at_pixel(7, 7);
    call(0x0000);
    EXPECT_EQ(call(0x0003).cx, 320);
    EXPECT_EQ(call(0x0003).dx, 96) << "back to the cell's top left pixel after a reset";
}

TEST_F(MouseDriverTest, TheWindowLimitsHostMovesAndMovesThePointerIntoIt) {
    mouse.move_to_cell(1, 1);
    // Function 7 limits the columns and function 8 the rows, both in pixels. The bounds 624 and 8
    // must be swapped first. The pointer at cell 1, 1 is then outside and is pulled in without a
    // host move.
    call(0x0007, 78 * 8, 8);  // columns 2 to 79, given in reverse order
    call(0x0008, 8, 23 * 8);  // rows 2 to 24
    EXPECT_EQ(mouse.row(), 2);
    EXPECT_EQ(mouse.column(), 2);
    mouse.move_to_cell(25, 80);
    EXPECT_EQ(mouse.row(), 24);
    EXPECT_EQ(mouse.column(), 79);
    mouse.move_to_pixels(-50, -50);
    EXPECT_EQ(mouse.row(), 2);
    EXPECT_EQ(mouse.column(), 2);
    call(0x0007, 0, 5000);  // kept on the screen
    mouse.move_to_cell(10, 200);
    EXPECT_EQ(mouse.column(), 80);
    call(0x0000);
    mouse.move_to_cell(1, 1);
    EXPECT_EQ(mouse.row(), 1) << "reset opens the window to the whole screen";
}

TEST_F(MouseDriverTest, ThePointerInvertsItsCellAndMovingRestoresIt) {
    paint(5, 5, 'A', 0x1E);
    paint(5, 6, 'B', 0x20);
    show_pointer_at(5, 5);
    EXPECT_EQ(video.character(5, 5), 'A');
    // The drawing keeps only the three colour bits of each half and flips them: 0x1E masked with
    // 0x77 is 0x16, and flipped 0x61. The intensity bit is lost, so flipping again could not bring
    // the cell back; the driver has to save it.
    EXPECT_EQ(attribute(5, 5), 0x61) << "yellow on blue as DOSBox's driver shows it";
    mouse.move_to_cell(5, 6);
    EXPECT_EQ(attribute(5, 5), 0x1E);
    EXPECT_EQ(attribute(5, 6), 0x57);
    call(0x0002);
    EXPECT_EQ(attribute(5, 6), 0x20);
}

TEST_F(MouseDriverTest, AWriteIntoThePointersCellReplacesItAndAMoveWritesTheSavedCellBack) {
    paint(7, 7, 'A', 0x1E);
    show_pointer_at(7, 7);
    paint(7, 7, 'Z', 0x20);
    EXPECT_EQ(video.character(7, 7), 'Z');
    EXPECT_EQ(attribute(7, 7), 0x20) << "the write replaced the pointer";
    // Leaving the cell writes back the saved copy without looking at what is there now, so the Z
    // is lost.
    mouse.move_to_cell(8, 8);
    EXPECT_EQ(video.character(7, 7), 'A') << "the cell saved when the pointer was drawn";
    EXPECT_EQ(attribute(7, 7), 0x1E);
    EXPECT_EQ(attribute(8, 8), 0x70);
    mouse.move_to_cell(8, 8);
    EXPECT_EQ(attribute(8, 8), 0x70) << "no move, no drawing";
}

TEST_F(MouseDriverTest, AScrollTakesThePointersDrawingAlongAndHidingWritesTheSavedCellBack) {
    Console console(video);
    console.set_colour(7, 1);
    console.clear();
    show_pointer_at(24, 1);
    EXPECT_EQ(attribute(24, 1), 0x60);
    console.set_colour(14, 4);
    console.move_cursor(25, 1);
    // The Q takes 14 on 4, or 0x4E. The empty print_line then scrolls, which moves the drawn
    // pointer up to row 23 while the driver still holds row 24 as its place.
    console.print("Q");  // row 25 moves up onto the pointer's row 24 on the scroll
    console.print_line("");
    EXPECT_EQ(video.character(24, 1), 'Q');
    EXPECT_EQ(attribute(24, 1), 0x4E);
    EXPECT_EQ(attribute(23, 1), 0x60) << "the scroll copied the pointer as drawn";
    // Hiding restores row 24, the place where the pointer was drawn, so the blank in 0x17 replaces
    // the Q that scrolled in.
    call(0x0002);
    EXPECT_EQ(video.character(24, 1), ' ');
    EXPECT_EQ(attribute(24, 1), 0x17);
}

TEST_F(MouseDriverTest, AResetWritesTheSavedCellBackAndANewWindowMovesOnlyThePosition) {
    paint(5, 5, 'A', 0x1E);
    show_pointer_at(5, 5);
    paint(5, 5, 'B', 0x20);
    call(0x0000);
    EXPECT_FALSE(mouse.pointer_shown());
    EXPECT_EQ(video.character(5, 5), 'A');
    EXPECT_EQ(attribute(5, 5), 0x1E);
    call(0x0001);
    EXPECT_EQ(attribute(13, 41), 0x70) << "drawn at the middle of the screen";
    // The position is clamped from row 13 to row 4 at once, but the drawing stays behind until the
    // next host move, which restores the old cell and draws at the new one.
    call(0x0008, 8, 24);  // rows 2 to 4
    EXPECT_EQ(mouse.row(), 4);
    EXPECT_EQ(attribute(13, 41), 0x70);
    EXPECT_EQ(attribute(4, 41), 0x07);
    mouse.move_to_cell(3, 10);
    EXPECT_EQ(attribute(13, 41), 0x07);
    EXPECT_EQ(attribute(3, 10), 0x70);
}

TEST(MouseDriverAbsent, ResetReportsNoButtonsAndOtherCallsDoNothing) {
    VideoMemory video;
    MouseDriver mouse(video, false, 2);
    EXPECT_FALSE(mouse.installed());
    Registers r;
    r.ax = 0x0000;
    // BX starts with a value that is not zero, so the zero read back must be the driver's answer.
    r.bx = 0x1234;
    mouse.handle_interrupt(r);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bx, 0);
    r.ax = 0x0001;
    mouse.handle_interrupt(r);
    EXPECT_FALSE(mouse.pointer_shown());
    // A drawn pointer would have turned this cell from 0x07 into 0x70.
    EXPECT_EQ(video.attribute(13, 41), 0x07);
}

}  // namespace
}  // namespace zv::pc
