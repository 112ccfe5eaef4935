// Whole lines over a byte source: CR LF, lone LF, a last line without end.

#include "pc/runtime/line_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zv::pc {
namespace {

// A source that hands out the text in small pieces, so lines cross reads.
LineReader reader_over(std::string text, std::size_t piece = 3) {
    auto position = std::make_shared<std::size_t>(0);
    return LineReader([text, piece, position] {
        std::string part = text.substr(std::min(*position, text.size()), piece);
        *position += part.size();
        return part;
    });
}

std::vector<std::string> all_lines(LineReader& reader) {
    std::vector<std::string> lines;
    while (!reader.at_end()) {
        lines.push_back(reader.read_line().value());
    }
    return lines;
}

TEST(LineReader, SplitsAtLineEnds) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"ONE\r\nTWO\r\n", {"ONE", "TWO"}},
        {"ONE\nTWO\n", {"ONE", "TWO"}},
        {"ONE\r\nLAST", {"ONE", "LAST"}},
        {"A,B, C\r\n\r\nD\r\n", {"A,B, C", "", "D"}},
        {"CR\rINSIDE\r\n", {"CR\rINSIDE"}},
        {"\r\n", {""}},
        {"TEXT\r\n\x1AJUNK\r\n", {"TEXT"}},
        {"long line that spans many pieces of the source\r\nx",
         {"long line that spans many pieces of the source", "x"}},
    };
    for (const auto& c : cases) {
        LineReader reader = reader_over(c.text);
        EXPECT_EQ(all_lines(reader), c.lines) << c.text;
    }
}

TEST(LineReader, AtEndComesRightAfterTheLastLineAndReadingOnGivesNothing) {
    LineReader reader = reader_over("ONLY\r\n");
    EXPECT_FALSE(reader.at_end());
    EXPECT_EQ(reader.read_line(), "ONLY");
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.read_line(), std::nullopt);
    EXPECT_TRUE(reader.at_end());
}

TEST(LineReader, AFiftyMebibyteLineInSmallPiecesIsReadInLinearTime) {
    // Searched afresh from its start after each piece, this line would take
    // some 10^13 byte comparisons; read once, it takes a moment.
    constexpr std::size_t line_bytes = 50u << 20;
    constexpr std::size_t piece = 64;
    std::size_t given = 0;
    LineReader reader([&given]() -> std::string {
        if (given > line_bytes) {
            return "";
        }
        std::string part = given == line_bytes ? std::string("\r\nEND") : std::string(piece, 'x');
        given += part.size() == piece ? piece : line_bytes + 1;
        return part;
    });
    const std::optional<std::string> line = reader.read_line();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->size(), line_bytes);
    EXPECT_EQ(line->find_first_not_of('x'), std::string::npos);
    EXPECT_EQ(reader.read_line(), "END");
    EXPECT_TRUE(reader.at_end());
}

}  // namespace
}  // namespace zv::pc
