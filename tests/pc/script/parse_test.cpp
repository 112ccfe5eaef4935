#include "pc/script/parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::pc {
namespace {

using Kind = ScriptEvent::Kind;

TEST(KeyNames, NamedKeysGiveTheirDosCharacterAndScanCode) {
    const struct {
        const char* name;
        Keystroke keystroke;
    } cases[] = {
        {"Enter", {13, 0x1C}}, {"Esc", {27, 0x01}},   {"Tab", {9, 0x0F}},  {"Backspace", {8, 0x0E}},
        {"Space", {32, 0x39}}, {"F1", {0, 0x3B}},     {"F5", {0, 0x3F}},   {"F10", {0, 0x44}},
        {"F11", {0, 0x85}},    {"F12", {0, 0x86}},    {"Up", {0, 0x48}},   {"Down", {0, 0x50}},
        {"Left", {0, 0x4B}},   {"Right", {0, 0x4D}},  {"Home", {0, 0x47}}, {"End", {0, 0x4F}},
        {"PgUp", {0, 0x49}},   {"PgDn", {0, 0x51}},   {"Ins", {0, 0x52}},  {"Del", {0, 0x53}},
        {"Ctrl+C", {3, 0x2E}}, {"enter", {13, 0x1C}}, {"pgdn", {0, 0x51}}, {"a", {'a', 0x1E}},
        {"A", {'A', 0x1E}},    {"1", {'1', 0x02}},    {"!", {'!', 0x02}},  {"?", {'?', 0x35}},
    };
    for (const auto& c : cases) {
        Keystroke keystroke;
        ASSERT_TRUE(key_by_name(c.name, keystroke)) << c.name;
        EXPECT_EQ(keystroke, c.keystroke) << c.name;
    }
    Keystroke untouched{1, 2};
    for (const char* unknown : {"", "Enterr", "F13", "Ctrl+X", "ab"}) {
        EXPECT_FALSE(key_by_name(unknown, untouched)) << unknown;
    }
}

TEST(KeyNames, TypedCharactersCarryTheUsKeyboardScanCode) {
    const struct {
        char character;
        std::uint8_t scan;
    } cases[] = {
        {'q', 0x10}, {'P', 0x19},  {'z', 0x2C}, {'M', 0x32},  {'0', 0x0B}, {')', 0x0B},
        {'9', 0x0A}, {'-', 0x0C},  {'_', 0x0C}, {'=', 0x0D},  {'+', 0x0D}, {'[', 0x1A},
        {'}', 0x1B}, {';', 0x27},  {':', 0x27}, {'\'', 0x28}, {'"', 0x28}, {'`', 0x29},
        {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B}, {',', 0x33},  {'<', 0x33}, {'.', 0x34},
        {'>', 0x34}, {'/', 0x35},  {' ', 0x39}, {'*', 0x09},  {'$', 0x05}, {'%', 0x06},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keystroke_for_character(static_cast<std::uint8_t>(c.character)),
                  (Keystroke{static_cast<std::uint8_t>(c.character), c.scan}))
            << c.character;
    }
    for (std::uint8_t other : {0x01, 0x7F, 0x80, 0xE1, 0xFF}) {
        EXPECT_EQ(keystroke_for_character(other), (Keystroke{other, 0})) << int(other);
    }
}

TEST(ScriptText, EachLineBecomesOneEvent) {
    const std::vector<ScriptEvent> events = parse_script(
        "# a comment\r\n"
        "\n"
        "type  DIR | SORT  \r\n"
        "   key Enter\n"
        "KEY f12\n"
        "key #\n"
        "mouse 12 40\n"
        "Mouse-Pixel 33 20\n"
        "press left\n"
        "release RIGHT\n"
        "click middle\n"
        "wait 2.5\n"
        "wait 0\n"
        "key PrtSc\n"
        "screen out dir/screen.txt\n"
        "Screenshot out dir/screen.png\n"
        "type x");
    ASSERT_EQ(events.size(), 15u);
    EXPECT_EQ(events[0].kind, Kind::type);
    EXPECT_EQ(events[0].text, " DIR | SORT  ");
    EXPECT_EQ(events[1].kind, Kind::key);
    EXPECT_EQ(events[1].keystroke, (Keystroke{13, 0x1C}));
    EXPECT_EQ(events[2].keystroke, (Keystroke{0, 0x86}));
    EXPECT_EQ(events[3].keystroke, (Keystroke{'#', 0x04}));
    EXPECT_EQ(events[4].kind, Kind::mouse);
    EXPECT_EQ(events[4].row, 12);
    EXPECT_EQ(events[4].column, 40);
    EXPECT_EQ(events[5].kind, Kind::mouse_pixel);
    EXPECT_EQ(events[5].x, 33);
    EXPECT_EQ(events[5].y, 20);
    EXPECT_EQ(events[6].kind, Kind::press);
    EXPECT_EQ(events[6].buttons, 1);
    EXPECT_EQ(events[7].kind, Kind::release);
    EXPECT_EQ(events[7].buttons, 2);
    EXPECT_EQ(events[8].kind, Kind::click);
    EXPECT_EQ(events[8].buttons, 4);
    EXPECT_EQ(events[9].kind, Kind::wait);
    EXPECT_DOUBLE_EQ(events[9].seconds, 2.5);
    EXPECT_DOUBLE_EQ(events[10].seconds, 0);
    EXPECT_EQ(events[11].kind, Kind::action);  // the print-screen service, not a key
    EXPECT_TRUE(events[11].action);
    EXPECT_EQ(events[12].kind, Kind::action);
    EXPECT_TRUE(events[12].action);
    EXPECT_EQ(events[13].kind, Kind::action);
    EXPECT_TRUE(events[13].action);
    EXPECT_EQ(events[14].text, "x");
}

TEST(ScriptText, ABadLineIsRefusedWithItsNumber) {
    const char* bad_lines[] = {
        "jump 3",        "key",
        "key Foo",       "mouse 3",
        "mouse a b",     "mouse 1 2 3",
        "mouse-pixel 3", "mouse-pixel 1 2 3",
        "mouse-pixel -", "mousepixel 1 2",
        "click",         "click up",
        "press left up", "wait",
        "wait -1",       "wait soon",
        "type",          "screen",
        "typex",         "wait 1s",
        "screenshot",    "screenshot  ",
        "wait nan",      "wait NAN",
        "wait inf",      "wait -inf",
        "wait 1e10",     "wait 86400.5",
    };
    for (const char* bad : bad_lines) {
        const std::string script = "# fine\ntype ok\n\n" + std::string(bad) + "\nkey Enter\n";
        try {
            parse_script(script);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ScriptSyntaxError& error) {
            EXPECT_EQ(error.line, 4) << bad;
            EXPECT_EQ(std::string(error.what()).rfind("script line 4: ", 0), 0u) << error.what();
        }
    }
}

TEST(ScriptText, AWaitOutsideItsRangeSaysWhatItTakes) {
    for (const char* bad : {"wait nan", "wait inf", "wait -1"}) {
        try {
            parse_script(std::string("key Enter\n") + bad + "\n");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ScriptSyntaxError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "script line 2: wait needs a number of seconds from 0 to 86400, not \"" +
                          std::string(bad + 5) + "\"");
        }
    }
    EXPECT_EQ(parse_script("wait 86400\n").at(0).seconds, 86400);
}

TEST(ScriptText, TypedTextIsUtf8AndEachCharacterItsCodePage437Key) {
    const struct {
        const char* line;
        const char* keys;
    } cases[] = {
        {"type ECHO äx", "ECHO \x84x"},
        {"type ╔═╗ ß½", "\xC9\xCD\xBB \xE1\xAB"},
        {"type plain\tASCII ", "plain\tASCII "},
    };
    for (const auto& c : cases) {
        const std::vector<ScriptEvent> events = parse_script(c.line);
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].text, c.keys) << c.line;
    }
}

TEST(ScriptText, ACharacterWithoutAKeyIsRefusedWithItsLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"type 5 €", "script line 2: \"€\" has no code page 437 key"},
        {"type ☺", "script line 2: \"☺\" has no code page 437 key"},
        {"type a\xC3", "script line 2: type text is not UTF-8"},
        {"type \x84", "script line 2: type text is not UTF-8"},
    };
    for (const auto& c : cases) {
        try {
            parse_script(std::string("type ok\n") + c.line + "\n");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptSyntaxError& error) {
            EXPECT_EQ(error.line, 2) << c.line;
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ScriptText, ButtonNames) {
    EXPECT_EQ(button_by_name("left"), 1);
    EXPECT_EQ(button_by_name("Right"), 2);
    EXPECT_EQ(button_by_name("MIDDLE"), 4);
    EXPECT_EQ(button_by_name("centre"), std::nullopt);
}

}  // namespace
}  // namespace zv::pc
