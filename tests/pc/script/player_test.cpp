// The player against a real machine, driven poll by poll.

#include "pc/script/player.h"

#include <gtest/gtest.h>

#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"
#include "pc/runtime/host_files.h"
#include "pc/script/parse.h"
#include "support/headless_machine.h"
#include "support/test_pc.h"

namespace zv::pc {
namespace {

using test::TestPc;

ScriptEvent typed(std::string text) {
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::type;
    event.text = std::move(text);
    return event;
}

ScriptEvent key(std::string_view name) {
    return *key_event(name);
}

ScriptEvent button(ScriptEvent::Kind kind, std::uint16_t buttons) {
    ScriptEvent event;
    event.kind = kind;
    event.buttons = buttons;
    return event;
}

ScriptEvent waiting(double seconds) {
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::wait;
    event.seconds = seconds;
    return event;
}

std::string typed_text(KeyboardBuffer& keyboard) {
    std::string text;
    while (auto keystroke = keyboard.pop()) {
        text += static_cast<char>(keystroke->character);
    }
    return text;
}

class Player : public ::testing::Test {
  protected:
    void play(std::vector<ScriptEvent> events) {
        player_ = std::make_unique<ScriptPlayer>(std::move(events));
        pc_.machine().set_front_end(player_.get());
    }
    void poll() { pc_.machine().idle_poll(); }
    void TearDown() override { pc_.machine().set_front_end(nullptr); }

    TestPc pc_;
    std::unique_ptr<ScriptPlayer> player_;
};

TEST_F(Player, EachEventWaitsForAPollAfterTheOneBefore) {
    play({typed("dir"), key("Enter"), key("F1")});
    KeyboardBuffer& keyboard = pc_.machine().keyboard();
    poll();
    EXPECT_EQ(keyboard.contents(), (std::vector<Keystroke>{{'d', 0x20}, {'i', 0x17}, {'r', 0x13}}));
    keyboard.clear();
    poll();
    EXPECT_EQ(keyboard.contents(), (std::vector<Keystroke>{{13, 0x1C}}));
    poll();
    EXPECT_EQ(keyboard.contents(), (std::vector<Keystroke>{{13, 0x1C}, {0, 0x3B}}));
    EXPECT_TRUE(player_->finished());
    EXPECT_THROW(poll(), MachineHalt);
}

TEST_F(Player, TypingStoresWhatTheBufferHoldsAndTheRestLater) {
    const std::string text = "COPY A:*.* C:\\ZORVANT >NUL";  // 26 keys, the buffer holds 15
    play({typed(text), key("Enter")});
    KeyboardBuffer& keyboard = pc_.machine().keyboard();
    poll();
    EXPECT_EQ(keyboard.size(), KeyboardBuffer::capacity);
    std::string seen = typed_text(keyboard);
    poll();
    seen += typed_text(keyboard);
    EXPECT_EQ(seen, text);
    // A full buffer holds a key back too.
    for (std::size_t i = 0; i < KeyboardBuffer::capacity; ++i) {
        keyboard.push({'x', 0x2D});
    }
    poll();
    EXPECT_FALSE(player_->finished());
    keyboard.clear();
    poll();
    EXPECT_EQ(keyboard.contents(), (std::vector<Keystroke>{{13, 0x1C}}));
}

TEST_F(Player, ClickHoldsTheButtonATenthOfASecondThenReleases) {
    play({button(ScriptEvent::Kind::click, 1), button(ScriptEvent::Kind::press, 2),
          button(ScriptEvent::Kind::release, 2)});
    Machine& machine = pc_.machine();
    MouseDriver& mouse = machine.mouse();
    poll();
    EXPECT_EQ(mouse.buttons(), 1);
    const double pressed = machine.elapsed_seconds();
    int polls = 0;
    while (mouse.buttons() == 1) {
        poll();
        ASSERT_LT(++polls, 1000000);
    }
    EXPECT_GE(polls, 2);
    EXPECT_NEAR(machine.elapsed_seconds() - pressed, 0.1, 0.01);
    EXPECT_EQ(mouse.buttons(), 0);
    poll();
    EXPECT_EQ(mouse.buttons(), 2);
    poll();
    EXPECT_EQ(mouse.buttons(), 0);
    EXPECT_THROW(poll(), MachineHalt);
}

TEST_F(Player, MouseMovesToTheCellWithinTheScreen) {
    ScriptEvent to_cell;
    to_cell.kind = ScriptEvent::Kind::mouse;
    to_cell.row = 12;
    to_cell.column = 40;
    ScriptEvent off_screen = to_cell;
    off_screen.row = 99;
    off_screen.column = 0;
    play({to_cell, off_screen});
    MouseDriver& mouse = pc_.machine().mouse();
    poll();
    EXPECT_EQ(mouse.row(), 12);
    EXPECT_EQ(mouse.column(), 40);
    poll();
    EXPECT_EQ(mouse.row(), 25);
    EXPECT_EQ(mouse.column(), 1);
}

TEST_F(Player, MousePixelPlacesThePointerInsideACellAsTheDriverReportsIt) {
    ScriptEvent inside;
    inside.kind = ScriptEvent::Kind::mouse_pixel;
    inside.x = 33;
    inside.y = 20;
    ScriptEvent off_screen = inside;
    off_screen.x = 700;
    off_screen.y = -5;
    play({inside, off_screen});
    const auto position = [&] {
        Registers registers;
        registers.ax = 0x0003;
        pc_.machine().interrupt(0x33, registers);
        return std::pair<int, int>(registers.cx, registers.dx);
    };
    poll();
    EXPECT_EQ(position(), (std::pair<int, int>(33, 20)));
    EXPECT_EQ(pc_.machine().mouse().row(), 3);  // the cell the pointer is drawn in
    EXPECT_EQ(pc_.machine().mouse().column(), 5);
    poll();
    EXPECT_EQ(position(), (std::pair<int, int>(639, 0)));
}

TEST_F(Player, WaitLetsTheClockRunOnBeforeTheNextEvent) {
    play({waiting(1.5), key("Esc")});
    Machine& machine = pc_.machine();
    const double start = machine.elapsed_seconds();
    int polls = 0;
    while (machine.keyboard().empty()) {
        poll();
        ASSERT_LT(++polls, 1000000);
    }
    EXPECT_GE(machine.elapsed_seconds() - start, 1.5);
    EXPECT_LT(machine.elapsed_seconds() - start, 1.6);
}

TEST_F(Player, ActionsRunAtThePollAfterTheEventBefore) {
    int runs = 0;
    ScriptEvent count;
    count.kind = ScriptEvent::Kind::action;
    count.action = [&runs](Machine&) { ++runs; };
    play({key("a"), count, count, key("b")});
    poll();
    EXPECT_EQ(runs, 0);
    poll();  // both actions, then the next key at the same poll
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(typed_text(pc_.machine().keyboard()), "ab");
}

TEST_F(Player, NoEventsHaltsAtTheFirstPoll) {
    play({});
    EXPECT_TRUE(player_->finished());
    EXPECT_THROW(poll(), MachineHalt);
}

TEST(PlayerPrintScreen, PrtScAppendsTheScreenToThePrinterWithoutAKey) {
    zv::test::HeadlessMachine pc;
    pc.map_drive('C');
    Machine& machine = pc.machine();
    machine.print_line("HELLO");
    ScriptPlayer player({key("PrtSc"), key("PrtSc")});
    machine.set_front_end(&player);
    EXPECT_THROW(machine.idle_poll(), MachineHalt);  // both at one poll, then used up
    machine.set_front_end(nullptr);
    EXPECT_TRUE(machine.keyboard().empty());
    const std::string printed = pc::read_host_file(pc.config.printer_file);
    EXPECT_EQ(printed.substr(0, 5), "HELLO");
    EXPECT_NE(printed.find("HELLO", 5), std::string::npos);  // twice: appended
}

}  // namespace
}  // namespace zv::pc
