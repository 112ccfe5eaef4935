// A host program's arguments are the words of its DOS command tail: blanks
// and Tabs separate them wherever the line comes from, a batch file as well.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_pc.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

TEST(HostCommandTail, ATabInABatchLineSeparatesTheArguments) {
    TestPc pc;
    pc.write_file("C:\\ARGS.COM",
                  "#!/bin/sh\nfor word in \"$@\"; do printf '[%s]' \"$word\"; done\n");
    fs::permissions(pc.host_folder('C') / "ARGS.COM", fs::perms::owner_exec, fs::perm_options::add);
    pc.write_file("C:\\RUN.BAT", "@ECHO OFF\r\nARGS one\ttwo \t three\t\r\n");
    pc.machine().clear_screen();
    pc.machine().run_command("RUN");
    EXPECT_EQ(pc.row(1), padded("[one][two][three]"));
}

}  // namespace
}  // namespace zv::test
