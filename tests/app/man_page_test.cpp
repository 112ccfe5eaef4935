// zorpc's manual page: installed with the program, and saying what --help says.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pc/host/program.h"
#include "pc/runtime/host_files.h"

namespace zv::app {
namespace {

namespace fs = std::filesystem;

const fs::path man_page = fs::path(ZV_BUILD_DIR) / "zorpc.1";

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

std::string output_of(const fs::path& program, const std::vector<std::string>& arguments) {
    const pc::CapturedRun captured =
        pc::capture_host_program(program, arguments, fs::temp_directory_path());
    EXPECT_TRUE(captured.run.started) << captured.run.error;
    EXPECT_EQ(captured.run.exit_code, 0) << captured.output;
    return captured.output;
}

TEST(ManPage, SaysWordForWordWhatHelpSays) {
    setenv("LC_ALL", "C", 1);
    setenv("MANWIDTH", "80", 1);
    const std::string rendered = output_of("/usr/bin/man", {"-l", man_page.string()});
    std::vector<std::string> page = words_of(rendered);
    // The page's own head and foot lines, and its NAME heading.
    ASSERT_GE(page.size(), 10u) << rendered;
    EXPECT_EQ((std::vector<std::string>(page.begin(), page.begin() + 5)),
              (std::vector<std::string>{"ZORPC(1)", "User", "Commands", "ZORPC(1)", "NAME"}));
    EXPECT_EQ((std::vector<std::string>(page.end() - 3, page.end())),
              (std::vector<std::string>{"zorpc", "4.50", "ZORPC(1)"}));
    page = std::vector<std::string>(page.begin() + 5, page.end() - 3);

    std::vector<std::string> help = words_of(output_of(ZORPC_BINARY, {"--help"}));
    for (std::string& word : help) {
        if (word == "OPTIONS:") {
            word = "OPTIONS";
        }
    }
    EXPECT_EQ(page, help);
}

// Installed compressed, as Debian has manual pages, beside the program, the
// disk and the package's copyright file, which is LICENSE's.
TEST(ManPage, InstallPutsItCompressedBesideTheProgramTheDiskAndTheCopyright) {
    const pc::TempFolder prefix;
    output_of(ZV_CMAKE, {"--install", ZV_BUILD_DIR, "--prefix", prefix.path().string()});
    EXPECT_FALSE(fs::exists(prefix.path() / "share/man/man1/zorpc.1"));
    EXPECT_EQ(
        output_of("/bin/gzip", {"-dc", (prefix.path() / "share/man/man1/zorpc.1.gz").string()}),
        pc::read_host_file(man_page));
    EXPECT_TRUE(fs::exists(prefix.path() / "bin/zorpc"));
    EXPECT_TRUE(fs::exists(prefix.path() / "share/zorpc/dist/ZORVANT.EXE"));

    const std::string copyright = pc::read_host_file(prefix.path() / "share/doc/zorpc/copyright");
    EXPECT_TRUE(copyright.starts_with(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        << copyright;
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2027 the Zorvant authors\nLicense: Expat\n "
                             "Permission is hereby granted, free of charge,"),
              std::string::npos)
        << copyright;
    EXPECT_NE(copyright.find("\n .\n THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos);
    const std::string changelog =
        output_of("/bin/gzip", {"-dc", (prefix.path() / "share/doc/zorpc/changelog.gz").string()});
    EXPECT_TRUE(changelog.starts_with("zorpc (4.50) ")) << changelog;
}

}  // namespace
}  // namespace zv::app
