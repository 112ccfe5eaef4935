// The DOSBox configuration made for one program: its exact lines, the
// quoting that carries host folders and words into batch lines, the user's
// settings without their [autoexec], and what is refused.

#include "pc/host/dosbox/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::pc {
namespace {

DosboxStart games_start() {
    DosboxStart start;
    start.mounts = {{0, "/srv/dist", true}, {2, "/home/ann/dos/C", false}};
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
              "mount A \"/srv/dist\" -t cdrom\n"
              "mount C \"/home/ann/dos/C\"\n"
              "C:\n"
              "cd \\ZORVANT\\GAMES\n"
              "C:\\GAMES\\PLAY.EXE one Two\n"
              "exit\n");
}

TEST(DosboxConfig, QuotingCarriesWhatABatchLineWouldOtherwiseRead) {
    struct Case {
        const char* what;
        std::string folder;
        std::string directory;
        std::string program;
        std::vector<std::string> words;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"root, no words",
         "/d",
         "",
         "D:\\PLAY.COM",
         {},
         "mount D \"/d\"\nD:\ncd \\\nD:\\PLAY.COM\nexit\n"},
        {"blanks and redirection stay inside the quotes",
         "/my games/a>b|c<d",
         "SUB",
         "D:\\SUB\\PLAY.EXE",
         {"/x", "a=b,c;d"},
         "mount D \"/my games/a>b|c<d\"\nD:\ncd \\SUB\nD:\\SUB\\PLAY.EXE /x a=b,c;d\nexit\n"},
        {"percent doubled everywhere",
         "/50%/x",
         "100%",
         "D:\\100%\\P%1.EXE",
         {"%1", "%PATH%"},
         "mount D \"/50%%/x\"\nD:\ncd \\100%%\nD:\\100%%\\P%%1.EXE %%1 %%PATH%%\nexit\n"},
        {"bytes of other alphabets pass",
         "/h\xC3\xBCgel",
         "",
         "D:\\PLAY.EXE",
         {"\x81"},
         "mount D \"/h\xC3\xBCgel\"\nD:\ncd \\\nD:\\PLAY.EXE \x81\nexit\n"},
        {"quotes in a word are passed on",
         "/d",
         "",
         "D:\\PLAY.EXE",
         {"\"save"},
         "mount D \"/d\"\nD:\ncd \\\nD:\\PLAY.EXE \"save\nexit\n"},
    };
    for (const Case& c : cases) {
        DosboxStart start;
        start.mounts = {{3, c.folder, false}};
        start.current_drive = 3;
        start.current_directory = c.directory;
        start.program = c.program;
        start.words = c.words;
        const DosboxConfig config = make_dosbox_config(start);
        EXPECT_EQ(config.refusal, "") << c.what;
        EXPECT_EQ(config.text, "[autoexec]\n@echo off\n" + c.expected) << c.what;
    }
}

TEST(DosboxConfig, UserSettingsComeFirstWithoutTheirAutoexec) {
    DosboxStart start = games_start();
    start.mounts = {{2, "/c", false}};
    start.words = {};
    start.user_settings =
        "# mine\r\n[cpu]\r\ncycles=max\r\n  [AutoExec]  \r\nmount c /elsewhere\r\nc:\r\n"
        "[sdl]\r\nfullscreen=true";
    const DosboxConfig config = make_dosbox_config(start);
    EXPECT_EQ(config.refusal, "");
    EXPECT_EQ(config.text,
              "# mine\n[cpu]\ncycles=max\n[sdl]\nfullscreen=true\n"
              "[autoexec]\n@echo off\nmount C \"/c\"\nC:\ncd \\ZORVANT\\GAMES\n"
              "C:\\GAMES\\PLAY.EXE\nexit\n");
}

TEST(DosboxConfig, DriveZIsLeftToDosbox) {
    DosboxStart start = games_start();
    start.mounts.push_back({25, "/z", false});
    const DosboxConfig config = make_dosbox_config(start);
    EXPECT_EQ(config.refusal, "");
    EXPECT_EQ(config.text.find("mount Z"), std::string::npos);
}

TEST(DosboxConfig, RefusesWhatItCannotCarry) {
    struct Case {
        const char* what;
        std::string folder;
        int current_drive;
        std::string program;
        std::vector<std::string> words;
        std::string refusal;
    };
    const std::string folder_refusal =
        "DOSBox cannot take the folder of drive C: (a quote or control character in its path)";
    const std::string line_refusal =
        "DOSBox cannot take the command line (<, > or | or a control character)";
    const std::vector<Case> cases = {
        {"quote in a folder", "/a\"b", 2, "C:\\P.EXE", {}, folder_refusal},
        {"line feed in a folder", "/a\nexit", 2, "C:\\P.EXE", {}, folder_refusal},
        {"carriage return in a folder", "/a\rb", 2, "C:\\P.EXE", {}, folder_refusal},
        {"tab in a folder", "/a\tb", 2, "C:\\P.EXE", {}, folder_refusal},
        {"a folder path too long",
         "/" + std::string(400, 'x'),
         2,
         "C:\\P.EXE",
         {},
         "DOSBox cannot take the folder of drive C: (its path is too long)"},
        {"line feed in a word", "/c", 2, "C:\\P.EXE", {"a\ndel *.*"}, line_refusal},
        {"carriage return in a word", "/c", 2, "C:\\P.EXE", {"a\rb"}, line_refusal},
        {"redirection in a word", "/c", 2, "C:\\P.EXE", {">C:\\X"}, line_refusal},
        {"input redirection in a word", "/c", 2, "C:\\P.EXE", {"<in"}, line_refusal},
        {"pipe in a word", "/c", 2, "C:\\P.EXE", {"a|b"}, line_refusal},
        {"blank inside a word", "/c", 2, "C:\\P.EXE", {"a b"}, line_refusal},
        {"current drive Z", "/c", 25, "C:\\P.EXE", {}, "DOSBox keeps drive Z: for itself"},
        {"program on Z", "/c", 2, "Z:\\P.EXE", {}, "DOSBox keeps drive Z: for itself"},
    };
    for (const Case& c : cases) {
        DosboxStart start;
        start.mounts = {{2, c.folder, false}};
        start.current_drive = c.current_drive;
        start.program = c.program;
        start.words = c.words;
        const DosboxConfig config = make_dosbox_config(start);
        EXPECT_EQ(config.refusal, c.refusal) << c.what;
        EXPECT_EQ(config.text, "") << c.what;
    }
    DosboxStart fits;
    fits.mounts = {{2, "/" + std::string(399, 'x'), false}};
    fits.program = "C:\\P.EXE";
    EXPECT_EQ(make_dosbox_config(fits).refusal, "") << "400 bytes are still taken";
}

}  // namespace
}  // namespace zv::pc
