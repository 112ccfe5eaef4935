// The interpreter's bounds, as DOS has them: the environment's space, the
// depth of batch files calling batch files, and files streamed by TYPE and
// COPY however large they are.

#include <gtest/gtest.h>

#include "allocation_probe.h"
#include "pc/shell/interpreter.h"
#include "shell_files_fixture.h"
#include "shell_machine_fixture.h"

namespace zv::pc::test {
namespace {

using Rows = std::vector<std::string>;

class ShellBounds : public ShellMachine {};

TEST_F(ShellBounds, DoublingAVariableStopsAtTheEnvironmentsSpace) {
    std::string batch = "@echo off\r\nSET X=x\r\n";
    for (int i = 0; i < 20; ++i) {
        batch += "SET X=%X%%X%\r\n";
    }
    write("C/DOUBLE.BAT", batch + "echo done\r\n");
    type("DOUBLE\r");
    boot();
    // 2^14 bytes fit beside COMSPEC and PATH; each doubling past it is refused.
    Rows expected{"C:\\>DOUBLE"};
    expected.insert(expected.end(), 6, "Out of environment space");
    expected.insert(expected.end(), {"done", "C:\\>"});
    EXPECT_EQ(rows(1, 9), expected);
    EXPECT_EQ(machine().environment("X").value_or("").size(), 16384u);
    std::size_t used = 1;
    for (const auto& [name, value] : machine().environment_list()) {
        used += name.size() + value.size() + 2;
    }
    EXPECT_LE(used, Shell::environment_space);
}

TEST_F(ShellBounds, ABatchFileThatCallsItselfEndsAtTheDepthBound) {
    write("C/SELF.BAT", "@CALL SELF\r\n@ECHO back\r\n");
    write("C/DEEP.BAT", "@CALL SELF\r\n@ECHO deep ends\r\n");
    type("SELF\rECHO next\r");
    boot();
    EXPECT_EQ(rows(1, 7), (Rows{"C:\\>SELF", "Insufficient memory", "", "C:\\>ECHO next", "next",
                                "", "C:\\>"}));
}

TEST_F(ShellBounds, CallsUpToTheBoundReturn) {
    // Each of LEVEL1 .. LEVEL32 calls the next; the innermost one runs.
    const int depth = static_cast<int>(Shell::most_batch_depth);
    for (int level = 1; level <= depth; ++level) {
        const std::string next = level < depth ? "@CALL LEVEL" + std::to_string(level + 1) + "\r\n"
                                               : "@ECHO innermost\r\n";
        write("C/LEVEL" + std::to_string(level) + ".BAT",
              next + (level == 1 ? "@ECHO all back\r\n" : ""));
    }
    type("LEVEL1\r");
    boot();
    EXPECT_EQ(rows(1, 4), (Rows{"C:\\>LEVEL1", "innermost", "all back", ""}));
}

class StreamedFiles : public ShellFiles {
  protected:
    void SetUp() override { add_drive_a(false); }
    void sparse(const std::string& relative, std::uintmax_t bytes) {
        write(relative, "");
        std::filesystem::resize_file(host_path(relative), bytes);
    }
    // Runs a command with its output to NUL.
    void run_to_nothing(void (*command)(ShellIo&, std::string_view), std::string_view tail) {
        ShellOutput out = ShellOutput::nothing();
        const std::optional<std::string> input;
        ShellIo io{files(), out, input, [] { return std::string("\x03"); }};
        command(io, tail);
    }
};

constexpr std::size_t most_held = 1u << 20;

TEST_F(StreamedFiles, TypeOfAGibibyteFileHoldsOneBlock) {
    sparse("A/HUGE.DAT", 1ULL << 30);
    mark_allocations();
    run_to_nothing(type_file, " A:\\HUGE.DAT");
    EXPECT_LT(peak_since_mark(), most_held);
}

TEST_F(StreamedFiles, CopyOfALargeFileHoldsOneBlockAndCopiesEveryByte) {
    constexpr std::uintmax_t size = 8u << 20;
    sparse("A/BIG.DAT", size);
    write("A/TAIL.DAT", "tail\r\n");
    mark_allocations();
    run_to_nothing(copy_files, " A:\\BIG.DAT A:\\COPY.DAT");
    EXPECT_LT(peak_since_mark(), most_held);
    EXPECT_EQ(std::filesystem::file_size(host_path("A/COPY.DAT")), size);

    // Joined: the second file goes after the first.
    run_to_nothing(copy_files, " A:\\*.DAT A:\\JOINED.ALL");
    EXPECT_EQ(std::filesystem::file_size(host_path("A/JOINED.ALL")), 2 * size + 6);
    const std::string joined = *read("A/JOINED.ALL");
    EXPECT_EQ(joined.substr(joined.size() - 6), "tail\r\n");
}

}  // namespace
}  // namespace zv::pc::test
