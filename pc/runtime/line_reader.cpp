#include "pc/runtime/line_reader.h"

#include <utility>

namespace zv::pc {

namespace {
constexpr char end_of_text = '\x1A';
}

LineReader::LineReader(Source source) : source_(std::move(source)) {}

void LineReader::fill_line() {
    while (!exhausted_ && buffer_.find('\n', position_) == std::string::npos) {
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
        buffer_.erase(0, position_);
        position_ = 0;
        buffer_ += more;
    }
}

bool LineReader::at_end() {
    if (position_ == buffer_.size()) {
        fill_line();
    }
    return position_ == buffer_.size();
}

std::optional<std::string> LineReader::read_line() {
    fill_line();
    if (position_ == buffer_.size()) {
        return std::nullopt;
    }
    const std::size_t end = buffer_.find('\n', position_);
    std::string line;
    if (end == std::string::npos) {
        line = buffer_.substr(position_);
        position_ = buffer_.size();
    } else {
        line = buffer_.substr(position_, end - position_);
        position_ = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    return line;
}

}  // namespace zv::pc
