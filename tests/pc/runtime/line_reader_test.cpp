// Whole lines over a byte source: CR LF, CR alone and LF alone, however the
// reads split them, and a last line without end.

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
        {"ONE\rTWO\rTHREE\r", {"ONE", "TWO", "THREE"}},
        {"CR LF\r\nCR\rLF\nLAST", {"CR LF", "CR", "LF", "LAST"}},
        {"\r\r\n\n\r", {"", "", "", ""}},
        {"\n\r", {"", ""}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"TEXT\r\x1A\nJUNK\r\n", {"TEXT"}},
        {"TEXT\r\n\x1AJUNK\r\n", {"TEXT"}},
        {"long line that spans many pieces of the source\r\nx",
         {"long line that spans many pieces of the source", "x"}},
    };
    // Every size of piece puts some CR and its LF into reads of their own.
    for (const auto& c : cases) {
        for (std::size_t piece = 1; piece <= 5; ++piece) {
            LineReader reader = reader_over(c.text, piece);
            EXPECT_EQ(all_lines(reader), c.lines) << c.text << " in pieces of " << piece;
        }
    }
}

TEST(LineReader, AtEndComesRightAfterTheLastLineAndReadingOnGivesNothing) {
    for (const char* text : {"ONLY\r\n", "ONLY\r", "ONLY\n", "ONLY"}) {
        for (std::size_t piece : {3, 4, 5}) {
            LineReader reader = reader_over(text, piece);
            EXPECT_FALSE(reader.at_end()) << text;
            EXPECT_EQ(reader.read_line(), "ONLY") << text;
            EXPECT_TRUE(reader.at_end()) << text << " in pieces of " << piece;
            EXPECT_EQ(reader.read_line(), std::nullopt) << text;
            EXPECT_TRUE(reader.at_end()) << text;
        }
    }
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
