// A host program named with more than one dot takes its DOS extension from
// the last one: it lists and runs as the .EXE it is.

#include <gtest/gtest.h>

#include <filesystem>

#include "pc/runtime/host_files.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

TEST(DottedHostName, TheLastDotGivesTheExtensionSoItListsAndRunsAsAProgram) {
    TestPc pc;
    const fs::path game = pc.host_folder('C') / "game.v1.exe";
    pc::write_host_file(game, "#!/bin/sh\necho played $1\n");
    fs::permissions(game, fs::perms::owner_exec, fs::perm_options::add);

    pc.machine().clear_screen();
    pc.machine().run_command("DIR *.EXE");
    std::string listed;
    for (int row = 1; row <= 25 && listed.empty(); ++row) {
        if (pc.text(row, 7, 2) == "~1") {
            listed = pc.row(row);
        }
    }
    ASSERT_FALSE(listed.empty()) << "DIR *.EXE lists no alias";
    EXPECT_EQ(listed.substr(0, 2), "GA");
    EXPECT_EQ(listed.substr(8, 4), " EXE");

    pc.machine().clear_screen();
    pc.machine().run_command(listed.substr(0, 8) + " level");
    EXPECT_EQ(pc.row(1), padded("played level"));
}

}  // namespace
}  // namespace zv::test
