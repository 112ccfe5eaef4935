#include "pc/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace zv::pc {
namespace {

using Kind = TerminalInput::Kind;
using Clock = TerminalDecoder::Clock;

// Inputs in a form that reads well in a table.
std::string describe(const TerminalInput& input) {
    switch (input.kind) {
        case Kind::character:
            return "char " + std::to_string(input.byte);
        case Kind::key:
            return std::string(input.key);
        case Kind::control:
            return std::string("Ctrl+") + static_cast<char>(input.byte);
        case Kind::alt:
            return std::string("Alt+") + static_cast<char>(input.byte);
        case Kind::mouse:
            return "mouse " + std::to_string(input.mouse.column) + "," +
                   std::to_string(input.mouse.row) + " button " +
                   std::to_string(input.mouse.button) + (input.mouse.release ? " up" : "") +
                   (input.mouse.motion ? " moved" : "");
        case Kind::print_screen:
            return "PrintScreen";
        case Kind::suspend:
            return "Suspend";
        case Kind::quit:
            return "Quit";
        case Kind::paste_start:
            return "Paste";
        case Kind::paste_end:
            return "Pasted";
    }
    return "?";
}

// Feeds bytes at one moment and takes what they say at once and, if asked,
// again after the escape delay.
std::string decode(std::string_view bytes, bool after_delay = true) {
    TerminalDecoder decoder;
    Clock::time_point start{};
    decoder.feed(bytes, start);
    std::vector<TerminalInput> inputs = decoder.take(start);
    if (after_delay) {
        for (const TerminalInput& input : decoder.take(start + TerminalDecoder::escape_delay)) {
            inputs.push_back(input);
        }
    }
    std::string text;
    for (const TerminalInput& input : inputs) {
        text += (text.empty() ? "" : " | ") + describe(input);
    }
    return text;
}

TEST(TerminalKeys, SequencesOfTheCommonTerminals) {
    struct Case {
        std::string_view bytes;
        std::string_view meaning;
    } cases[] = {
        {"a", "char 97"},
        {"Z", "char 90"},
        {" ", "char 32"},
        {"~", "char 126"},
        {"\r", "Enter"},
        {"\n", "Enter"},
        {"\t", "Tab"},
        {"\x7f", "Backspace"},
        {"\b", "Backspace"},
        {"\x03", "Ctrl+c"},
        {"\x01", "Ctrl+a"},
        {"\x1a", "Ctrl+z"},
        {"\x10", "PrintScreen"},
        {"\x1d", "Quit"},
        {"\x1e", "Suspend"},
        {"\x1b[A", "Up"},
        {"\x1b[B", "Down"},
        {"\x1b[C", "Right"},
        {"\x1b[D", "Left"},
        {"\x1bOA", "Up"},  // application cursor mode
        {"\x1bOD", "Left"},
        {"\x1b[1;5C", "Right"},  // with Ctrl: the modifier is dropped
        {"\x1b[H", "Home"},
        {"\x1b[F", "End"},
        {"\x1bOH", "Home"},
        {"\x1b[1~", "Home"},
        {"\x1b[4~", "End"},
        {"\x1b[7~", "Home"},  // rxvt
        {"\x1b[8~", "End"},
        {"\x1b[2~", "Ins"},
        {"\x1b[3~", "Del"},
        {"\x1b[5~", "PgUp"},
        {"\x1b[6~", "PgDn"},
        {"\x1bOP", "F1"},
        {"\x1bOS", "F4"},
        {"\x1b[11~", "F1"},
        {"\x1b[[A", "F1"},  // Linux console
        {"\x1b[[E", "F5"},
        {"\x1b[15~", "F5"},
        {"\x1b[17~", "F6"},
        {"\x1b[21~", "F10"},
        {"\x1b[23~", "F11"},
        {"\x1b[24~", "F12"},
        {"\x1b[15;2~", "F5"},
        {"\x1b[1;2P", "F1"},
        {"\x1bOM", "Enter"},  // keypad Enter
        {"\x1bx", "Alt+x"},
        {"\x1bX", "Alt+x"},
        {"\x1b", "Esc"},
        {"\x1b\x1b", "Esc | Esc"},
        {"\x1b[99~", ""},  // an unknown key is dropped whole
        {"\x1b[I", ""},    // focus report
        {"\x1b[<0;12;5M", "mouse 12,5 button 0"},
        {"\x1b[<0;12;5m", "mouse 12,5 button 0 up"},
        {"\x1b[<35;80;25M", "mouse 80,25 button 3 moved"},
        {"\x1b[M #%", "mouse 3,5 button 0"},  // the old form: bytes plus 32
        {"\xc3\xa9", "char 130"},             // e acute, 82h in code page 437
        {"\xe2\x94\x80", "char 196"},         // a box line
        {"\xe2\x82\xac", ""},                 // the euro sign has no code page 437 byte
        {"\x80", ""},                         // a stray continuation byte
        {"ab\x1b[Ac", "char 97 | char 98 | Up | char 99"},
        // A bracketed paste: the host keys in it are its data, the other
        // keys as typed.
        {"\x1b[200~a\x1d\x10\r\t\x03\x1b[A\x1b[201~\x1d",
         "Paste | char 97 | char 29 | char 16 | Enter | Tab | Ctrl+c | Up | Pasted | Quit"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.meaning) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TerminalKeys, AnEscapeWaitsForTheRestOfItsSequence) {
    EXPECT_EQ(decode("\x1b", false), "");
    EXPECT_EQ(decode("\x1b[", false), "");
    EXPECT_EQ(decode("\x1b[1", false), "");
    EXPECT_EQ(decode("\xe2\x94", false), "");

    TerminalDecoder decoder;
    Clock::time_point start{};
    decoder.feed("x\x1b[", start);
    ASSERT_EQ(decoder.take(start).size(), 1u);  // the x at once
    EXPECT_TRUE(decoder.waiting());
    auto later = start + TerminalDecoder::escape_delay / 2;
    decoder.feed("2", later);
    EXPECT_TRUE(decoder.take(start + TerminalDecoder::escape_delay).empty())
        << "the delay counts from the last byte";
    decoder.feed("~", later + std::chrono::milliseconds(1));
    auto inputs = decoder.take(later + std::chrono::milliseconds(1));
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].key, "Ins");
    EXPECT_FALSE(decoder.waiting());
}

TEST(TerminalKeys, APasteLastsAcrossReadsUntilItsEnd) {
    TerminalDecoder decoder;
    Clock::time_point start{};
    const auto next = [&decoder, &start](std::string_view bytes) {
        decoder.feed(bytes, start);
        std::string kinds;
        for (const TerminalInput& input : decoder.take(start)) {
            kinds += describe(input) + " ";
        }
        return kinds;
    };
    EXPECT_EQ(next("\x1b[200~x"), "Paste char 120 ");
    EXPECT_EQ(next("\x1d\x1b[201"), "char 29 ");
    EXPECT_EQ(next("~\x1d"), "Pasted Quit ");
}

TEST(TerminalKeys, AnUnfinishedSequenceGivesEscAndThenWhatFollowed) {
    EXPECT_EQ(decode("\x1b["), "Esc | char 91");
    EXPECT_EQ(decode("\x1bO"), "Esc | char 79");
    EXPECT_EQ(decode("\xe2\x94"), "");  // a broken character is dropped
}

TEST(TerminalKeys, ABrokenOffSequenceIsDroppedAndTheRestDecoded) {
    EXPECT_EQ(decode("\x1b[12\ra"), "Enter | char 97");
}

}  // namespace
}  // namespace zv::pc
