#include "platform/exe_extension.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Only the last name counts: a dot in a directory or a drive letter alone
// gives no extension.
TEST(ExeExtension, AddedOnlyToALastNameWithoutDot) {
    const struct {
        const char* program;
        const char* file;
    } cases[] = {
        {"ZOR", "ZOR.EXE"},
        {"C:\\ZORVANT\\ZOR", "C:\\ZORVANT\\ZOR.EXE"},
        {"A:ZORSAV", "A:ZORSAV.EXE"},
        {"C:\\GAMES.OLD\\RUN", "C:\\GAMES.OLD\\RUN.EXE"},
        {"C:\\ZORVANT\\ZOR.EXE", "C:\\ZORVANT\\ZOR.EXE"},
        {"GAME.COM", "GAME.COM"},
        {"C:/TOOLS/EDIT", "C:/TOOLS/EDIT.EXE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(with_exe_extension(c.program), c.file) << c.program;
    }
}

}  // namespace
}  // namespace zv
