#include "pc/shell/stage_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/runtime/host_files.h"

namespace zv::pc {

namespace {
constexpr std::size_t line_block = 512;
}

std::optional<StageInput> StageInput::of_file(int file) {
    StageInput input;
    input.file_ = reopen_for_reading(file);
    struct stat status {};
    if (!input.file_.valid() || fstat(input.file_.get(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return input;
}

std::string StageInput::read(std::size_t count) {
    std::string bytes = std::move(ahead_);
    ahead_.clear();
    if (bytes.size() > count) {
        ahead_ = bytes.substr(count);
        bytes.resize(count);
        return bytes;
    }
    if (!file_.valid() || bytes.size() == count) {
        return bytes;
    }
    const std::size_t had = bytes.size();
    bytes.resize(count);
    ssize_t got = -1;
    do {
        got = pread(file_.get(), bytes.data() + had, count - had, static_cast<off_t>(offset_));
    } while (got < 0 && errno == EINTR);
    const std::size_t taken = got > 0 ? static_cast<std::size_t>(got) : 0;
    offset_ += taken;
    bytes.resize(had + taken);
    return bytes;
}

std::optional<std::string> StageInput::read_line(std::size_t most) {
    std::string line;  // its first bytes, one more than it keeps: its CR shows
    std::size_t length = 0;
    bool read_any = false;
    bool ended = false;
    for (std::string block; !ended && !(block = read(line_block)).empty();) {
        read_any = true;
        const std::size_t end = block.find('\n');
        ended = end != std::string::npos;
        const std::string_view part = std::string_view(block).substr(0, end);
        if (line.size() <= most) {
            line.append(part.substr(0, most + 1 - line.size()));
        }
        length += part.size();
        if (ended) {
            ahead_ = block.substr(end + 1);
        }
    }
    if (!read_any) {
        return std::nullopt;
    }
    if (length == line.size() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    line.resize(std::min(line.size(), most));
    return line;
}

}  // namespace zv::pc
