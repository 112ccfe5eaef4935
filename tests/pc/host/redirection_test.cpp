// Host programs on the emulated PC take the redirections and pipes of their
// command line as DOS programs do: standard output and input, bytes
// unchanged, DOS paths resolved as every DOS path is.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/runtime/host_files.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

class HostRedirection : public ::testing::Test {
  protected:
    HostRedirection() {
        program("SAY.COM", "#!/bin/sh\nprintf 'one\\r\\ntwo\\n\\000\\377'\necho err >&2\n");
        program("UPPER.COM", "#!/bin/sh\ntr a-z A-Z\n");
        program("KEEP.COM", "#!/bin/sh\ncat > KEPT.BIN\n");
        program("COUNT.COM", "#!/bin/sh\nseq 1 200000\n");
        pc.machine().clear_screen();
    }

    void program(const std::string& name, const std::string& script) {
        const fs::path file = pc.host_folder('C') / name;
        pc.write_file("C:\\" + name, script);
        fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    }
    void run(const std::string& line) { pc.machine().run_command(line); }
    std::string file(const std::string& dos_path) { return pc.read_file(dos_path).value_or("?"); }

    TestPc pc;
};

TEST_F(HostRedirection, OutputToAFileHasItsBytesExactlyAndErrorsStayOnTheScreen) {
    const std::string said("one\r\ntwo\n\0\xFF", 11);
    run("SAY > OUT.TXT");
    EXPECT_EQ(file("C:\\OUT.TXT"), said);
    EXPECT_EQ(pc.row(1), padded("err"));
    EXPECT_EQ(pc.row(2), padded(""));

    pc.write_file("C:\\OLD.TXT", "old\r\n");
    run("SAY >> OLD.TXT");
    EXPECT_EQ(file("C:\\OLD.TXT"), "old\r\n" + said);
    run("SAY >>NEW.TXT");
    EXPECT_EQ(file("C:\\NEW.TXT"), said);

    run("SAY > NUL");
    EXPECT_EQ(pc.row(4), padded("err"));
    EXPECT_EQ(pc.row(5), padded(""));
}

TEST_F(HostRedirection, TheFileIsFoundAsEveryDosPathIs) {
    fs::create_directories(pc.host_folder('C') / "Sub");
    pc.set_current("C:\\SUB");
    run("\\SAY > ..\\SUB\\OUT.TXT");
    EXPECT_EQ(pc::read_host_file(pc.host_folder('C') / "Sub" / "OUT.TXT"),
              std::string("one\r\ntwo\n\0\xFF", 11));
    run("\\SAY > Z:\\OUT.TXT");
    EXPECT_EQ(pc.row(2), padded("File creation error"));
}

TEST_F(HostRedirection, InputFromAFileArrivesWhole) {
    std::string bytes("a\r\nb\x1A\0c\xFF", 9);
    pc.write_file("C:\\IN.TXT", bytes);
    run("KEEP < IN.TXT");
    EXPECT_EQ(file("C:\\KEPT.BIN"), bytes);
    run("UPPER < IN.TXT > OUT.TXT");
    EXPECT_EQ(file("C:\\OUT.TXT"), std::string("A\r\nB\x1A\0C\xFF", 9));
    run("UPPER < MISSING.TXT");
    EXPECT_EQ(pc.row(1), padded("File not found"));
}

TEST_F(HostRedirection, PipesToAndFromBuiltInsAndHostPrograms) {
    program("LINES.COM", "#!/bin/sh\nprintf 'pear\\r\\napple\\r\\nfig\\r\\n'\n");
    run("LINES | SORT");
    EXPECT_EQ(pc.row(1), padded("apple"));
    EXPECT_EQ(pc.row(2), padded("fig"));
    EXPECT_EQ(pc.row(3), padded("pear"));
    EXPECT_EQ(pc.row(4), padded(""));

    run("DIR *.COM > DIR.TXT");
    run("DIR *.COM | KEEP");
    const std::string listing = file("C:\\DIR.TXT");
    EXPECT_NE(listing.find("SAY      COM"), std::string::npos) << listing;
    EXPECT_EQ(file("C:\\KEPT.BIN"), listing);

    run("LINES | UPPER | SORT /R > OUT.TXT");
    EXPECT_EQ(file("C:\\OUT.TXT"), "PEAR\r\nFIG\r\nAPPLE\r\n");
}

TEST_F(HostRedirection, APipeIsNeverCutShort) {
    std::string numbers;
    for (int n = 1; n <= 200000; ++n) {
        numbers += std::to_string(n) + "\n";
    }
    run("COUNT | KEEP");
    EXPECT_EQ(file("C:\\KEPT.BIN"), numbers);
    run("COUNT | UPPER > OUT.TXT");
    EXPECT_EQ(file("C:\\OUT.TXT"), numbers);
}

}  // namespace
}  // namespace zv::test
