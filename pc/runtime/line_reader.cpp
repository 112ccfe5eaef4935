#include "pc/runtime/line_reader.h"

#include <algorithm>
#include <utility>

namespace zv::pc {

namespace {
constexpr char end_of_text = '\x1A';
constexpr const char* line_ends = "\r\n";
}  // namespace

LineReader::LineReader(Source source) : source_(std::move(source)) {}

void LineReader::fill_line() {
    // Each byte is searched for the line end once, however many reads a
    // long line takes: scanned_ is where the search goes on.
    scanned_ = std::max(scanned_, position_);
    while (!exhausted_ && buffer_.find_first_of(line_ends, scanned_) == std::string::npos) {
        scanned_ = buffer_.size();
        std::string more = source_();
        if (more.empty()) {
            exhausted_ = true;
            break;
        }
        const std::size_t stop = more.find(end_of_text);
        if (stop != std::string::npos) {
            more.resize(stop);
            exhausted_ = true;
        }
        if (position_ > 0) {
            buffer_.erase(0, position_);
            scanned_ -= position_;
            position_ = 0;
        }
        buffer_ += more;
    }
}

void LineReader::pass_line_feed_of_return() {
    if (!after_return_) {
        return;
    }
    after_return_ = false;
    if (position_ == buffer_.size()) {
        fill_line();
    }
    if (position_ < buffer_.size() && buffer_[position_] == '\n') {
        ++position_;
    }
}

bool LineReader::at_end() {
    pass_line_feed_of_return();
    if (position_ == buffer_.size()) {
        fill_line();
    }
    return position_ == buffer_.size();
}

std::optional<std::string> LineReader::read_line() {
    pass_line_feed_of_return();
    fill_line();
    if (position_ == buffer_.size()) {
        return std::nullopt;
    }
    const std::size_t end = buffer_.find_first_of(line_ends, std::max(scanned_, position_));
    std::string line;
    if (end == std::string::npos) {
        line = buffer_.substr(position_);
        position_ = buffer_.size();
    } else {
        line = buffer_.substr(position_, end - position_);
        position_ = end + 1;
        after_return_ = buffer_[end] == '\r';
    }
    scanned_ = position_;
    return line;
}

}  // namespace zv::pc
