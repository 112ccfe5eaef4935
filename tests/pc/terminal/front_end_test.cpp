// The terminal front end on a pseudo terminal with a real Machine: keys and
// mouse reports reach the BIOS buffer and the mouse driver, the screen is
// sent only as it changes, the quit key halts, the terminal is given back.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "pc/devices/mouse_driver.h"
#include "pty_terminal.h"

namespace zv::pc {
namespace {

using test::PtyChild;
using test::PtyTerminal;

std::string hex(const Keystroke& key) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X:%02X", key.character, key.scan);
    return text;
}

// Polls until a keystroke arrives (or about two seconds pass).
std::optional<Keystroke> next_key(Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
    for (int i = 0; i < 400; ++i) {
        if (auto key = machine.keyboard().pop()) {
            return key;
        }
        child.poll_for(machine, terminal, 5);
    }
    return std::nullopt;
}

void put_character(Machine& machine, int row, int column, char character) {
    machine.poke(FarAddress{colour_video_segment,
                            static_cast<std::uint16_t>(2 * (80 * (row - 1) + column - 1))},
                 static_cast<std::uint8_t>(character));
}

TEST(TerminalFrontEnd, KeysBecomeBiosKeystrokes) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        std::string keys;
        for (int i = 0; i < 19; ++i) {
            auto key = next_key(machine, terminal, child);
            keys += key ? hex(*key) + " " : "none ";
        }
        child.report(keys);
    });
    pty.serve_until("ready");
    pty.type("aZ1 \r\t\x7f\x03\x1b[A\x1b[D\x1bOP\x1b[24~\x1b[3~\x1b[6~");
    pty.type("\xc3\xa9");   // e acute
    pty.type("\x01\x1bx");  // Ctrl+A, Alt+X
    pty.type("\x1b");       // Esc on its own, after the escape delay
    pty.type("\x1a");
    pty.finish();
    EXPECT_EQ(pty.reports,
              "61:1E 5A:2C 31:02 20:39 0D:1C 09:0F 08:0E 03:2E 00:48 00:4B 00:3B 00:86 00:53 "
              "00:51 82:00 01:1E 00:2D 1B:01 1A:2C \n");
}

TEST(TerminalFrontEnd, AFullKeyboardBufferHoldsKeysBackInsteadOfLosingThem) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        child.poll_for(machine, terminal, 300);  // nobody reads: the buffer fills
        child.report(std::to_string(machine.keyboard().size()));
        std::string typed;
        while (auto key = next_key(machine, terminal, child)) {
            typed += static_cast<char>(key->character);
            if (typed.size() == 20) {
                break;
            }
        }
        child.report(typed);
    });
    pty.serve_until("ready");
    pty.type("abcdefghijklmnopqrst");
    pty.finish();
    EXPECT_EQ(pty.reports, "15\nabcdefghijklmnopqrst\n");
}

TEST(TerminalFrontEnd, MouseReportsMoveTheDriver) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        // Each report is followed by a key; at each key, where the mouse is.
        for (int step = 0; step < 4; ++step) {
            next_key(machine, terminal, child);
            MouseDriver& mouse = machine.mouse();
            child.report(std::to_string(mouse.row()) + "," + std::to_string(mouse.column()) + " " +
                         std::to_string(mouse.buttons()));
            child.checkpoint("step " + std::to_string(step));
        }
    });
    pty.serve_until("ready");
    pty.type("\x1b[<35;11;6M.");  // moved to column 11, row 6
    pty.serve_until("step 0");
    pty.type("\x1b[<0;11;6M.");  // left pressed
    pty.serve_until("step 1");
    pty.type("\x1b[<32;80;25M\x1b[<2;80;25M.");  // dragged to the corner, right pressed too
    pty.serve_until("step 2");
    pty.type("\x1b[<0;80;25m\x1b[<2;120;40m.");  // both released, past the screen
    pty.finish();
    EXPECT_EQ(pty.reports, "6,11 0\n6,11 1\n25,80 3\n25,80 0\n");
}

// On a terminal of 24 rows a report's row is the PC row shown there: past
// the folded row, the one below it, through the fold of the frame on
// screen when the report came.
TEST(TerminalFrontEnd, MouseReportsMapThroughTheFoldOfTheFrameOnScreen) {
    PtyTerminal pty(80, 24);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        machine.show_cursor(false);
        for (int row = 1; row <= 25; ++row) {
            if (row != 5) {
                put_character(machine, row, 1, 'x');
            }
        }
        std::string rows;
        for (int step = 0; step < 3; ++step) {
            if (step == 2) {
                put_character(machine, 5, 1, 'x');
                put_character(machine, 20, 1, ' ');
            }
            child.poll_for(machine, terminal, 100);
            child.checkpoint("drawn " + std::to_string(step));
            next_key(machine, terminal, child);
            rows += std::to_string(machine.mouse().row()) + " ";
        }
        child.report(rows);
    });
    pty.serve_until("drawn 0");
    pty.type("\x1b[<35;11;4M.");  // above the fold: the same row
    pty.serve_until("drawn 1");
    pty.type("\x1b[<35;11;10M.");  // below row 5, folded: row 11
    pty.serve_until("drawn 2");
    pty.type("\x1b[<35;11;10M.");  // row 20 folded now: row 10 itself
    pty.finish();
    EXPECT_EQ(pty.reports, "4 11 10 \n");
}

// A program sees a click only by reading the button down at one poll and up
// at a later one; a loaded machine may read a press and its release in one
// go, and the keys after them still come after them.
TEST(TerminalFrontEnd, APressAndItsReleaseReadInOneGoAreSeenAtPollsOfTheirOwn) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // all of it waits
        std::string seen;  // the place and buttons at each poll that changed them
        std::string last = "1,1 0";
        std::optional<Keystroke> key;
        for (int poll = 0; poll < 100 && !key; ++poll) {
            terminal.on_poll(machine);
            const MouseDriver& mouse = machine.mouse();
            const std::string now = std::to_string(mouse.row()) + "," +
                                    std::to_string(mouse.column()) + " " +
                                    std::to_string(mouse.buttons());
            key = machine.keyboard().pop();
            if (now != last) {
                seen += now + (key ? " ." : "") + " | ";
                last = now;
            } else if (key) {
                seen += ". | ";
            }
        }
        child.report(seen);
    });
    pty.serve_until("ready");
    pty.type(
        "\x1b[<35;11;6M\x1b[<0;11;6M\x1b[<0;11;6m\x1b[<32;20;8M\x1b[<2;20;8M"
        "\x1b[<2;20;8m\x1b[<0;30;9m\x1b[<35;40;10M.");
    pty.finish();
    EXPECT_EQ(pty.reports, "6,11 1 | 6,11 0 | 8,20 1 | 8,20 3 | 8,20 1 | 9,30 0 | 10,40 0 . | \n");
}

// While a host program on the PC's screen takes input, what is typed and
// pasted goes to it past the BIOS buffer, all of it at once and in order; a
// paste's host keys are its data, outside one they are the host's.
TEST(TerminalFrontEnd, AHostProgramTakesKeysAndPastesPastTheBiosBuffer) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        PassThroughInput program;
        machine.set_pass_through(&program);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // all of it waits
        terminal.on_busy(machine);
        std::string passed;
        for (const PassedInput& input : program) {
            passed += input.kind == PassedInput::Kind::paste_start ? std::string("[")
                      : input.kind == PassedInput::Kind::paste_end ? std::string("]")
                                                                   : hex(input.key) + " ";
        }
        child.report(passed);
        child.report("BIOS buffer " + std::to_string(machine.keyboard().size()));
        machine.set_pass_through(nullptr);
        child.checkpoint("passed");
        child.poll_for(machine, terminal, 3000);
        child.report("not halted");
    });
    pty.serve_until("ready");
    pty.type("a\r\x1b[200~" + std::string(100, 'x') + "\x1d\x10\x1b[201~b");
    pty.serve_until("passed");
    pty.type("\x1d");
    pty.finish();
    std::string pasted;
    for (int i = 0; i < 100; ++i) {
        pasted += "78:2D ";
    }
    EXPECT_EQ(pty.reports,
              "61:1E 0D:1C [" + pasted + "1D:00 10:00 ]62:30 \nBIOS buffer 0\nhalted\n");
}

TEST(TerminalFrontEnd, SendsOnlyChangesAndNothingWhileNothingChanges) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        machine.print("Hello");
        child.poll_for(machine, terminal, 100);
        child.checkpoint("first");
        child.poll_for(machine, terminal, 300);
        child.checkpoint("idle");
        machine.poke(FarAddress{colour_video_segment, 2 * (80 * 10 + 40)}, 0xC9);
        child.poll_for(machine, terminal, 100);
        child.checkpoint("one cell");
    });
    pty.finish();
    EXPECT_NE(pty.sent["first"].find("Hello"), std::string::npos);
    EXPECT_EQ(pty.sent["idle"], "") << "no byte while nothing changes";
    std::string one_cell = pty.sent["one cell"];
    EXPECT_NE(one_cell.find("\xe2\x95\x94"), std::string::npos) << "the box corner";
    EXPECT_LT(one_cell.size(), 64u) << one_cell;
    std::printf("bytes sent for one changed cell: %zu\n", one_cell.size());
}

// Every refresh that drew cells ends with ncurses going back to the normal
// attributes (sgr0): one per frame sent.
int frames_in(const std::string& bytes) {
    int frames = 0;
    for (std::size_t at = 0; (at = bytes.find("\x1b(B\x1b[m", at)) != std::string::npos; ++at) {
        ++frames;
    }
    return frames;
}

// A program that draws in steps with polls in between (a pointer loop asks
// for the mouse and the keyboard before it draws the highlight) is drawn
// once it holds still, in one frame and at once, not at the next 1/60 s.
TEST(TerminalFrontEnd, AChangeAfterAQuietSpellIsDrawnInOneFrameOnceTheScreenHoldsStill) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        child.poll_for(machine, terminal, 200);
        child.checkpoint("quiet");
        for (char character : {'X', 'Y', 'Z'}) {
            put_character(machine, 5, 10 + character - 'X', character);
            terminal.on_poll(machine);
            terminal.on_poll(machine);
        }
        for (int poll = 0; poll < 10; ++poll) {
            terminal.on_poll(machine);
        }
        child.checkpoint("still");
    });
    pty.finish();
    const std::string& still = pty.sent["still"];
    EXPECT_NE(still.find("XYZ"), std::string::npos) << still;
    EXPECT_EQ(frames_in(still), 1) << still;
}

// A start-up that works on for more than a frame (batch lines, no input
// asked for) is drawn once on the way; the screen it then settles on is
// not held back a further frame for that.
TEST(TerminalFrontEnd, AFrameDrawnWhileBusyDoesNotHoldBackTheSettledScreen) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        child.poll_for(machine, terminal, 200);
        child.checkpoint("quiet");
        put_character(machine, 1, 1, 'B');
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
        while (std::chrono::steady_clock::now() < end) {
            terminal.on_busy(machine);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        put_character(machine, 1, 2, 'S');
        for (int poll = 0; poll < 10; ++poll) {
            terminal.on_poll(machine);
        }
        child.checkpoint("settled");
    });
    pty.finish();
    const std::string& sent = pty.sent["settled"];
    EXPECT_EQ(frames_in(sent), 2) << "one while busy, one settled: " << sent;
    EXPECT_NE(sent.find('S'), std::string::npos) << sent;
}

TEST(TerminalFrontEnd, AScreenChangingAtEveryPollIsDrawnAtMostSixtyTimesASecond) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        child.poll_for(machine, terminal, 100);
        child.checkpoint("quiet");
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        for (int poll = 0; std::chrono::steady_clock::now() < end; ++poll) {
            put_character(machine, 1, 1, static_cast<char>('a' + poll % 26));
            terminal.on_poll(machine);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        child.checkpoint("busy");
    });
    pty.finish();
    const int frames = frames_in(pty.sent["busy"]);
    EXPECT_LE(frames, 13) << "200 ms at 60 a second";
    EXPECT_GE(frames, 4) << "drawn all the same while it never holds still";
}

TEST(TerminalFrontEnd, ABeepRingsTheBellAndATonePlaysNothing) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        child.poll_for(machine, terminal, 50);
        child.checkpoint("drawn");
        machine.tone(440, 2);
        child.checkpoint("tone");
        machine.beep();
        child.checkpoint("beep");
    });
    pty.finish();
    EXPECT_EQ(pty.sent["tone"], "");
    EXPECT_EQ(pty.sent["beep"], "\a");
}

TEST(TerminalFrontEnd, QuitKeyHaltsAndTheTerminalIsGivenBack) {
    PtyTerminal pty(80, 25);
    pty.start([](Machine& machine, TerminalFrontEnd& terminal, PtyChild& child) {
        child.poll_for(machine, terminal, 3000);
        child.report("not halted");
    });
    pty.serve_until("ready");
    pty.type("\x1d");  // Ctrl+]
    pty.finish();
    EXPECT_EQ(pty.reports, "halted\n");
    EXPECT_NE(pty.sent["ready"].find("\x1b[?1049h"), std::string::npos) << "alternate screen";
    EXPECT_NE(pty.sent["ready"].find("\x1b[?1003h\x1b[?1006h"), std::string::npos);
    EXPECT_NE(pty.sent["ready"].find("\x1b[?2004h"), std::string::npos) << "bracketed paste";
    const std::string& end = pty.sent["end"];
    EXPECT_NE(end.find("\x1b[?1003l\x1b[?1006l"), std::string::npos) << "mouse reporting off";
    EXPECT_NE(end.find("\x1b[?2004l"), std::string::npos) << "bracketed paste off";
    EXPECT_NE(end.find("\x1b[?1049l"), std::string::npos) << "the main screen back";
    EXPECT_TRUE(WIFEXITED(pty.status));
}

}  // namespace
}  // namespace zv::pc
