#include "pc/shell/line_editor.h"

#include <gtest/gtest.h>

namespace zv::pc {
namespace {

// Feeds keys; returns the echoed text with erasures shown as '<'.
std::string feed(LineEditor& editor, const std::vector<std::string>& keys,
                 LineEditor::Step* last = nullptr) {
    std::string shown;
    for (const std::string& key : keys) {
        LineEditor::Step step = editor.key(key);
        shown += step.erase ? "<" : step.echo;
        if (last != nullptr) {
            *last = step;
        }
    }
    return shown;
}

TEST(ShellLineEditor, TypingBackspaceAndEnter) {
    LineEditor editor;
    LineEditor::Step last;
    std::string shown =
        feed(editor, {"G", "X", "\b", "O", std::string("\0\x48", 2), "\x01", "\r"}, &last);
    EXPECT_EQ(shown, "GX<O\r\n");
    EXPECT_TRUE(last.done);
    EXPECT_EQ(editor.text(), "GO");
}

TEST(ShellLineEditor, BackspaceOnEmptyLineDoesNothing) {
    LineEditor editor;
    EXPECT_EQ(feed(editor, {"\b", "\b", "A"}), "A");
    EXPECT_EQ(editor.text(), "A");
}

TEST(ShellLineEditor, CtrlCCancelsAndEscRestarts) {
    LineEditor editor;
    LineEditor::Step last;
    EXPECT_EQ(feed(editor, {"D", "I", "\x03"}, &last), "DI^C\r\n");
    EXPECT_TRUE(last.cancelled);
    EXPECT_EQ(editor.text(), "");

    LineEditor other;
    EXPECT_EQ(feed(other, {"X", "\x1B", "Y"}), "X\\\r\nY");
    EXPECT_EQ(other.text(), "Y");
}

TEST(ShellLineEditor, StopsTakingCharactersWhenFull) {
    LineEditor editor;
    for (std::size_t i = 0; i < LineEditor::max_length + 5; ++i) {
        editor.key("A");
    }
    EXPECT_EQ(editor.text(), std::string(LineEditor::max_length, 'A'));
    EXPECT_TRUE(editor.key("\b").erase);
    EXPECT_EQ(editor.key("B").echo, "B");
}

}  // namespace
}  // namespace zv::pc
