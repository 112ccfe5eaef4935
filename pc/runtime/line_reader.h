#pragma once
// Whole lines of a DOS text file over a source of bytes. A line ends at CR
// LF, at a CR alone or at an LF alone, however the reads split a CR from its
// LF; a last line without an end still counts; a Ctrl+Z byte ends the text,
// as DOS text files may carry one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace zv::pc {

class LineReader {
  public:
    // Gives the next bytes of the file, empty at its end.
    using Source = std::function<std::string()>;

    explicit LineReader(Source source);

    bool at_end();
    // Nothing once every line has been read.
    std::optional<std::string> read_line();

  private:
    // Reads on until the buffer holds a line end or the source is used up.
    void fill_line();
    // After a line that ended at a CR: an LF next, in this read or the next
    // one, belongs to that line end.
    void pass_line_feed_of_return();

    Source source_;
    std::string buffer_;
    std::size_t position_ = 0;
    std::size_t scanned_ = 0;  // no line end in buffer_ before this
    bool exhausted_ = false;
    bool after_return_ = false;
};

}  // namespace zv::pc
