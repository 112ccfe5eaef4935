#include "pc/shell/parse.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace zv::pc {
namespace {

struct StageExpect {
    std::string command;
    std::optional<std::string> input;
    std::optional<std::string> output;
    bool append = false;
};

struct PipelineCase {
    std::string line;
    std::vector<StageExpect> stages;
};

TEST(ShellParse, PipelinesAndRedirections) {
    const std::vector<PipelineCase> cases = {
        {"DIR C:\\ZORVANT\\*.BAT | SORT > ZOR_DIR.ZO$",
         {{"DIR C:\\ZORVANT\\*.BAT ", {}, {}}, {" SORT ", {}, "ZOR_DIR.ZO$"}}},
        {"IF EXIST ZOR_DIR.ZO$ DEL ZOR_DIR.ZO$ >NUL",
         {{"IF EXIST ZOR_DIR.ZO$ DEL ZOR_DIR.ZO$ ", {}, "NUL"}}},
        {"copy ZOR*.* C:\\ZORVANT >nul", {{"copy ZOR*.* C:\\ZORVANT ", {}, "nul"}}},
        {"echo hi>>LOG.TXT", {{"echo hi", {}, "LOG.TXT", true}}},
        {"sort<IN.TXT >OUT.TXT /R", {{"sort  /R", "IN.TXT", "OUT.TXT"}}},
        {"echo a >ONE >TWO", {{"echo a  ", {}, "TWO"}}},
        {"type A|sort|sort", {{"type A", {}, {}}, {"sort", {}, {}}, {"sort", {}, {}}}},
        {"", {{"", {}, {}}}},
        {"   ", {{"   ", {}, {}}}},
    };
    for (const PipelineCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto stages = parse_pipeline(c.line);
        ASSERT_TRUE(stages.has_value());
        ASSERT_EQ(stages->size(), c.stages.size());
        for (std::size_t i = 0; i < c.stages.size(); ++i) {
            EXPECT_EQ((*stages)[i].command, c.stages[i].command);
            EXPECT_EQ((*stages)[i].input, c.stages[i].input);
            EXPECT_EQ((*stages)[i].output, c.stages[i].output);
            EXPECT_EQ((*stages)[i].append, c.stages[i].append);
        }
    }
}

TEST(ShellParse, SyntaxErrors) {
    for (std::string line : {"echo >", "echo hi > ", "sort <", "dir |", "| sort", "dir || sort"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parse_pipeline(line).has_value());
    }
}

bool test_builtin(std::string_view word) {
    std::string upper = to_upper(word);
    return upper == "CD" || upper == "ECHO" || upper == "DIR";
}

TEST(ShellParse, CommandWordAndTail) {
    struct Case {
        std::string command, word, tail;
    };
    const std::vector<Case> cases = {
        {"ZOR %1", "ZOR", " %1"},
        {"ZOR ", "ZOR", " "},
        {"cd\\GAMES\\MYGAME", "cd", "\\GAMES\\MYGAME"},
        {"cd\\", "cd", "\\"},
        {"cd..", "cd", ".."},
        {"echo.", "echo", "."},
        {"ECHO hello  world", "ECHO", " hello  world"},
        {"C:\\ZORVANT\\ZORVANT.EXE %1 %2", "C:\\ZORVANT\\ZORVANT.EXE", " %1 %2"},
        {"ZOR.EXE/X", "ZOR.EXE", "/X"},
        {"GO.BAT", "GO.BAT", ""},
        {"dir/w", "dir", "/w"},
        {"C:", "C:", ""},
        {"..\\ZOR", "..\\ZOR", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CommandWord split = split_command_word(c.command, test_builtin);
        EXPECT_EQ(split.word, c.word);
        EXPECT_EQ(split.tail, c.tail);
    }
}

TEST(ShellParse, WordsSplitAtDosSeparators) {
    EXPECT_EQ(split_words(" MYGAME D  GAMES\\MYGAME,PLAY;/S=X\t9 "),
              (std::vector<std::string>{"MYGAME", "D", "GAMES\\MYGAME", "PLAY", "/S", "X", "9"}));
    EXPECT_TRUE(split_words("  ").empty());
}

TEST(ShellParse, BatchParameterSubstitution) {
    const std::vector<std::string> parameters = {"go", "GAMES", "two"};
    auto environment = [](std::string_view name) -> std::optional<std::string> {
        if (name == "PATH") {
            return "C:\\ZORVANT";
        }
        return std::nullopt;
    };
    struct Case {
        std::string line, expected;
    };
    const std::vector<Case> cases = {
        {"ZOR %1", "ZOR GAMES"},       {"%0 %1 %2 %3 %9.", "go GAMES two  ."},
        {"echo 100%%", "echo 100%"},   {"echo %path%;X", "echo C:\\ZORVANT;X"},
        {"echo [%UNSET%]", "echo []"}, {"echo 50% off", "echo 50 off"},
        {"echo end%", "echo end"},     {"%%1 is %1", "%1 is GAMES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(substitute_parameters(c.line, parameters, environment), c.expected);
    }
}

}  // namespace
}  // namespace zv::pc
