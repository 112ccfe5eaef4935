// A batch file read line by line over a DOS file system: the line at the
// saved position always comes from the file as it is now, whether it was
// changed through DOS or, while a program ran, on the host.

#include "pc/shell/batch.h"

#include <string>
#include <vector>

#include "shell_files_fixture.h"

namespace zv::pc::test {
namespace {

class BatchReading : public ShellFiles {
  protected:
    // The lines up to the end (or "missing"), after the ones already read.
    std::vector<std::string> rest(BatchFile& batch) {
        std::vector<std::string> lines;
        std::string line;
        for (;;) {
            const BatchFile::Read read = batch.next_line(files(), line);
            if (read != BatchFile::Read::line) {
                if (read == BatchFile::Read::missing) {
                    lines.push_back("missing");
                }
                return lines;
            }
            lines.push_back(line);
        }
    }
    std::string first_line(BatchFile& batch) {
        std::string line;
        EXPECT_EQ(batch.next_line(files(), line), BatchFile::Read::line);
        return line;
    }
    // Rewrites a file through DOS, as COPY would.
    void rewrite(std::string_view path, std::string_view bytes) {
        const DosResult<int> handle = files().create(path);
        ASSERT_TRUE(handle.ok());
        ASSERT_EQ(files().write(handle.value, bytes), DosError::none);
        ASSERT_EQ(files().close(handle.value), DosError::none);
    }
};

TEST_F(BatchReading, AFileChangedThroughDosGoesOnAtTheSavedPosition) {
    write("C/SELF.BAT", "echo one\r\necho two\r\necho end\r\n");
    BatchFile batch("C:\\SELF.BAT", {"SELF"});
    EXPECT_EQ(first_line(batch), "echo one");
    rewrite("C:\\SELF.BAT", "echo ONE\r\necho TWO\r\necho END\r\n");
    EXPECT_EQ(rest(batch), (std::vector<std::string>{"echo TWO", "echo END"}));
}

TEST_F(BatchReading, AFileChangedOnTheHostWhileAProgramRanIsReadAgain) {
    write("C/SELF.BAT", "echo one\r\necho two\r\n");
    BatchFile batch("C:\\SELF.BAT", {"SELF"});
    EXPECT_EQ(first_line(batch), "echo one");
    write("C/SELF.BAT", "echo one\r\necho new\r\n");  // same size, same moment
    batch.forget_read_ahead();
    EXPECT_EQ(rest(batch), (std::vector<std::string>{"echo new"}));
}

TEST_F(BatchReading, AFileRenamedOrDeletedThroughDosIsMissing) {
    write("C/SELF.BAT", "echo one\r\necho two\r\n");
    write("C/GONE.BAT", "echo one\r\necho two\r\n");
    BatchFile renamed("C:\\SELF.BAT", {"SELF"});
    BatchFile deleted("C:\\GONE.BAT", {"GONE"});
    EXPECT_EQ(first_line(renamed), "echo one");
    EXPECT_EQ(first_line(deleted), "echo one");
    ASSERT_EQ(files().rename("C:\\SELF.BAT", "C:\\OTHER.BAT"), DosError::none);
    ASSERT_EQ(files().remove("C:\\GONE.BAT"), DosError::none);
    EXPECT_EQ(rest(renamed), (std::vector<std::string>{"missing"}));
    EXPECT_EQ(rest(deleted), (std::vector<std::string>{"missing"}));
}

TEST_F(BatchReading, LinesLongerThanOneReadAndTheEndsOfAFile) {
    const std::string long_line(5000, 'x');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"echo " + long_line + "\r\necho next\r\n", {"echo " + long_line, "echo next"}},
        {"echo a\r\necho last", {"echo a", "echo last"}},  // no line end at the end
        {"echo a\necho b\r\n", {"echo a", "echo b"}},      // a bare LF ends a line too
        {"echo a\r\n\x1A"
         "echo hidden\r\n",
         {"echo a"}},  // Ctrl+Z ends the file
        {"echo a\x1A", {"echo a"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        write("C/T.BAT", c.text);
        BatchFile batch("C:\\T.BAT", {"T"});
        EXPECT_EQ(rest(batch), c.lines) << c.text.substr(0, 20);
    }
}

}  // namespace
}  // namespace zv::pc::test
