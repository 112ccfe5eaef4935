#include "common/command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_pc.h"

namespace zv {
namespace {

using test::TestPc;

CommandWords words_of(std::initializer_list<const char*> given) {
    CommandWords words;
    std::size_t k = 0;
    for (const char* word : given) {
        words.at(k++) = word;
    }
    return words;
}

TEST(SplitCommandWords, SingleBlanksSeparateNineWords) {
    struct Case {
        std::string text;
        CommandWords words;
    } cases[] = {
        {"", words_of({})},
        {"HELP", words_of({"HELP"})},
        {"DEL MYGAME", words_of({"DEL", "MYGAME"})},
        {"DEL  MYGAME", words_of({"DEL", "", "MYGAME"})},  // two blanks: an empty word
        {"A   B", words_of({"A", "", "", "B"})},
        {"A\tB C", words_of({"A\tB", "C"})},  // a tab is part of a word
        {"1 2 3 4 5 6 7 8 9", words_of({"1", "2", "3", "4", "5", "6", "7", "8", "9"})},
        {"1 2 3 4 5 6 7 8 9 10 11", words_of({"1", "2", "3", "4", "5", "6", "7", "8", "9"})},
        {"1 2 3 4 5 6 7 8 nine-and-more",
         words_of({"1", "2", "3", "4", "5", "6", "7", "8", "nine-and-more"})},
        {"mixed Case", words_of({"mixed", "Case"})},  // splitting keeps letter case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_command_words(c.text), c.words) << '"' << c.text << '"';
    }
}

TEST(CommandWords, TrimmedSplitUpperCasedAndTrimmedAgain) {
    struct Case {
        std::string tail;
        CommandWords words;
    } cases[] = {
        {"", words_of({})},
        {"   ", words_of({})},
        {" help", words_of({"HELP"})},
        {" del  mygame ", words_of({"DEL", "", "MYGAME"})},
        {" MyGame d games\\mygame play /s",
         words_of({"MYGAME", "D", "GAMES\\MYGAME", "PLAY", "/S"})},
        {" caf\x82 \x81x", words_of({"CAF\x82", "\x81X"})},  // a to z only
        {" go\t games", words_of({"GO\t", "GAMES"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(command_words(c.tail), c.words) << '"' << c.tail << '"';
    }
}

class ReadCommandTail : public ::testing::Test {
  protected:
    // Puts a tail where DOS keeps it: the length byte at 80h of the PSP and
    // the bytes from 81h on.
    void set_tail(std::uint8_t length, std::string_view bytes) {
        Platform& machine = pc.machine();
        Registers psp;
        psp.set_ah(0x62);
        machine.interrupt(0x21, psp);
        machine.poke(FarAddress{psp.bx, 0x80}, length);
        for (std::uint16_t i = 0; i < bytes.size(); ++i) {
            machine.poke(FarAddress{psp.bx, static_cast<std::uint16_t>(0x81 + i)},
                         static_cast<std::uint8_t>(bytes[i]));
        }
    }

    TestPc pc;
};

TEST_F(ReadCommandTail, TailExactlyAsDosPassedIt) {
    struct Case {
        std::uint8_t length;
        std::string bytes;
        std::string tail;
    } cases[] = {
        {0, "", ""},
        {12, " Del  MyGame\r", " Del  MyGame"},  // the CR behind it is not part of it
        {3, " \tx", " \tx"},
        {3, std::string(" \0y", 3), std::string(" \0y", 3)},
        {127, std::string(127, 'w'), std::string(127, 'w')},
        {200, std::string(127, 'v'), std::string(127, 'v')},  // a length past the PSP is cut
    };
    for (const Case& c : cases) {
        set_tail(c.length, c.bytes);
        EXPECT_EQ(read_command_tail(pc.machine()).command_tail, c.tail) << c.bytes;
    }
}

TEST_F(ReadCommandTail, StartDirectoryIsTheCurrentDriveAndDirectory) {
    pc.add_drive('D');
    pc.make_directory("C:\\ZORVANT\\GAMES\\OLD");
    pc.make_directory("D:\\WORK");
    const char* places[] = {"C:\\", "C:\\ZORVANT", "C:\\ZORVANT\\GAMES", "C:\\ZORVANT\\GAMES\\OLD",
                            "D:\\", "D:\\WORK"};
    for (const char* place : places) {
        pc.set_current(place);
        EXPECT_EQ(read_command_tail(pc.machine()).start_directory, place);
    }
}

}  // namespace
}  // namespace zv
