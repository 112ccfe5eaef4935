// The DOSBox configuration made for one program: its exact lines, the
// drives' folders as the descriptors DOSBox inherits, the quoting that
// carries words into batch lines, the user's settings without their
// [autoexec], and what is refused.

#include "pc/host/dosbox/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::pc {
namespace {

DosboxStart games_start() {
    DosboxStart start;
    start.mounts = {{0, 5, true}, {2, 12, false}};
    start.current_drive = 2;
    start.current_directory = "ZORVANT\\GAMES";
    start.program = "C:\\GAMES\\PLAY.EXE";
    start.words = {"one", "Two"};
    return start;
}

TEST(DosboxConfig, MountsGoesToTheCurrentDirectoryRunsTheProgramAndExits) {
    const DosboxConfig config = make_dosbox_config(games_start());
    EXPECT_EQ(config.refusal, "");
    EXPECT_EQ(config.text,
              "[autoexec]\n"
              "@echo off\n"
              "mount A /proc/self/fd/5 -t cdrom\n"
              "mount C /proc/self/fd/12\n"
              "C:\n"
              "cd \\ZORVANT\\GAMES\n"
              "C:\\GAMES\\PLAY.EXE one Two\n"
              "exit\n");
}

TEST(DosboxConfig, QuotingCarriesWhatABatchLineWouldOtherwiseRead) {
    struct Case {
        const char* what;
        std::string directory;
        std::string program;
        std::vector<std::string> words;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"root, no words", "", "D:\\PLAY.COM", {}, "cd \\\nD:\\PLAY.COM\nexit\n"},
        {"words as they are",
         "SUB",
         "D:\\SUB\\PLAY.EXE",
         {"/x", "a=b,c;d"},
         "cd \\SUB\nD:\\SUB\\PLAY.EXE /x a=b,c;d\nexit\n"},
        {"percent doubled everywhere",
         "100%",
         "D:\\100%\\P%1.EXE",
         {"%1", "%PATH%"},
         "cd \\100%%\nD:\\100%%\\P%%1.EXE %%1 %%PATH%%\nexit\n"},
        {"bytes of other alphabets pass",
         "",
         "D:\\PLAY.EXE",
         {"\x81"},
         "cd \\\nD:\\PLAY.EXE \x81\nexit\n"},
        {"quotes in a word are passed on",
         "",
         "D:\\PLAY.EXE",
         {"\"save"},
         "cd \\\nD:\\PLAY.EXE \"save\nexit\n"},
    };
    for (const Case& c : cases) {
        DosboxStart start;
        start.mounts = {{3, 9, false}};
        start.current_drive = 3;
        start.current_directory = c.directory;
        start.program = c.program;
        start.words = c.words;
        const DosboxConfig config = make_dosbox_config(start);
        EXPECT_EQ(config.refusal, "") << c.what;
        EXPECT_EQ(config.text, "[autoexec]\n@echo off\nmount D /proc/self/fd/9\nD:\n" + c.expected)
            << c.what;
    }
}

TEST(DosboxConfig, UserSettingsComeFirstWithoutTheirAutoexec) {
    DosboxStart start = games_start();
    start.mounts = {{2, 7, false}};
    start.words = {};
    start.user_settings =
        "# mine\r\n[cpu]\r\ncycles=max\r\n  [AutoExec]  \r\nmount c /elsewhere\r\nc:\r\n"
        "[sdl]\r\nfullscreen=true";
    const DosboxConfig config = make_dosbox_config(start);
    EXPECT_EQ(config.refusal, "");
    EXPECT_EQ(config.text,
              "# mine\n[cpu]\ncycles=max\n[sdl]\nfullscreen=true\n"
              "[autoexec]\n@echo off\nmount C /proc/self/fd/7\nC:\ncd \\ZORVANT\\GAMES\n"
              "C:\\GAMES\\PLAY.EXE\nexit\n");
}

TEST(DosboxConfig, DriveZIsLeftToDosbox) {
    DosboxStart start = games_start();
    start.mounts.push_back({25, 8, false});
    const DosboxConfig config = make_dosbox_config(start);
    EXPECT_EQ(config.refusal, "");
    EXPECT_EQ(config.text.find("mount Z"), std::string::npos);
}

TEST(DosboxConfig, RefusesWhatItCannotCarry) {
    struct Case {
        const char* what;
        int current_drive;
        std::string program;
        std::vector<std::string> words;
        std::string refusal;
    };
    const std::string line_refusal =
        "DOSBox cannot take the command line (<, > or | or a control character)";
    const std::vector<Case> cases = {
        {"line feed in a word", 2, "C:\\P.EXE", {"a\ndel *.*"}, line_refusal},
        {"carriage return in a word", 2, "C:\\P.EXE", {"a\rb"}, line_refusal},
        {"redirection in a word", 2, "C:\\P.EXE", {">C:\\X"}, line_refusal},
        {"input redirection in a word", 2, "C:\\P.EXE", {"<in"}, line_refusal},
        {"pipe in a word", 2, "C:\\P.EXE", {"a|b"}, line_refusal},
        {"blank inside a word", 2, "C:\\P.EXE", {"a b"}, line_refusal},
        {"current drive Z", 25, "C:\\P.EXE", {}, "DOSBox keeps drive Z: for itself"},
        {"program on Z", 2, "Z:\\P.EXE", {}, "DOSBox keeps drive Z: for itself"},
    };
    for (const Case& c : cases) {
        DosboxStart start;
        start.mounts = {{2, 6, false}};
        start.current_drive = c.current_drive;
        start.program = c.program;
        start.words = c.words;
        const DosboxConfig config = make_dosbox_config(start);
        EXPECT_EQ(config.refusal, c.refusal) << c.what;
        EXPECT_EQ(config.text, "") << c.what;
    }
}

}  // namespace
}  // namespace zv::pc
