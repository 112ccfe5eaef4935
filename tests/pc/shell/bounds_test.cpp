// The interpreter's bounds, as DOS has them: the environment's space, the
// depth of batch files calling batch files, files streamed by TYPE and COPY
// however large they are, pipes through their files, and what SORT takes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "allocation_probe.h"
#include "pc/shell/interpreter.h"
#include "pc/shell/pipe_file.h"
#include "pc/shell/sort.h"
#include "shell_files_fixture.h"
#include "shell_machine_fixture.h"

namespace zv::pc::test {
namespace {

using Rows = std::vector<std::string>;

class ShellBounds : public ShellMachine {
  protected:
    void host_program(const std::string& relative, const std::string& script) {
        write(relative, script);
        std::filesystem::permissions(host_path(relative), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
    void sparse(const std::string& relative, std::uint64_t bytes) {
        write(relative, "");
        ASSERT_EQ(::truncate(host_path(relative).c_str(), static_cast<off_t>(bytes)), 0);
    }
};

constexpr std::size_t most_held = 1u << 20;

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

TEST_F(ShellBounds, SortTakesAsMuchAsDosSortAndSaysInsufficientMemoryPastIt) {
    std::string lines;  // b, a, b, a, ...: just what SORT takes
    while (lines.size() < most_sort_bytes) {
        lines += lines.size() % 6 == 0 ? "b\r\n" : "a\r\n";
    }
    ASSERT_EQ(lines.size(), most_sort_bytes);
    write("C/FITS.TXT", lines);
    write("C/OVER.TXT", lines + "c");
    type("SORT < FITS.TXT > FITS.OUT\rTYPE OVER.TXT | SORT > OVER.OUT\r");
    boot();
    const std::size_t count = most_sort_bytes / 3;
    std::string sorted;
    for (std::size_t i = 0; i < count; ++i) {
        sorted += i < count / 2 ? "a\r\n" : "b\r\n";
    }
    EXPECT_TRUE(read("C/FITS.OUT") == sorted) << "not the lines sorted";
    EXPECT_EQ(read("C/OVER.OUT"), "");
    EXPECT_EQ(rows(1, 6),
              (Rows{"C:\\>SORT < FITS.TXT > FITS.OUT", "", "C:\\>TYPE OVER.TXT | SORT > OVER.OUT",
                    "SORT: Insufficient memory", "", "C:\\>"}));
}

TEST_F(ShellBounds, APipeGoesThroughItsFileHoldingABlockOfMemory) {
    // A built-in and host programs on both ends; 16 MiB, no line end. What
    // arrives is counted (C: holds less).
    constexpr std::uint64_t size = 16u << 20;
    add_drive_a();
    sparse("A/ZEROS.DAT", size);
    host_program("C/CAT.COM", "#!/bin/sh\nexec cat\n");
    host_program("C/COUNT.COM", "#!/bin/sh\nexec wc -c\n");
    host_program("C/GEN.COM", "#!/bin/sh\nexec head -c " + std::to_string(size) + " /dev/zero\n");
    type("TYPE A:ZEROS.DAT | COUNT > TYPED.OUT\rGEN | CAT | COUNT > MADE.OUT\rGEN | SORT\r");
    machine();
    mark_allocations();
    boot();
    EXPECT_LT(peak_since_mark(), most_held);
    EXPECT_EQ(read("C/TYPED.OUT"), std::to_string(size) + "\n");
    EXPECT_EQ(read("C/MADE.OUT"), std::to_string(size) + "\n");
    EXPECT_EQ(rows(3, 5), (Rows{"C:\\>GEN | SORT", "SORT: Insufficient memory", "C:\\>"}));
}

TEST_F(ShellBounds, APipePastItsFilesBoundFailsAsOnAFullDiskAndTheRestDoesNotRun) {
    add_drive_a();
    sparse("A/HUGE.DAT", 16ULL << 30);
    host_program("C/YES.COM", "#!/bin/sh\nexec yes\n");
    type("TYPE A:HUGE.DAT | SORT > SORTED.OUT\rYES | SORT > YES.OUT\r");
    machine();
    {
        // Far less than the file, and more than the pipe file's bound.
        const AllocationLimit heap(PipeFile::most_bytes * 2);
        boot();
    }
    EXPECT_EQ(
        rows(1, 7),
        (Rows{"C:\\>TYPE A:HUGE.DAT | SORT > SORTED.OUT", "Intermediate file error during pipe", "",
              "C:\\>YES | SORT > YES.OUT", "Intermediate file error during pipe", "C:\\>", ""}));
    EXPECT_FALSE(exists("C/SORTED.OUT"));
    EXPECT_FALSE(exists("C/YES.OUT"));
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
        ShellIo io{files(), out, out, nullptr, [] { return std::string("\x03"); }};
        command(io, tail);
    }
};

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
