#include "pc/shell/batch.h"

#include "pc/drives/file_system.h"
#include "pc/shell/parse.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

// Most batch files come in one read.
constexpr std::size_t read_chunk = 4096;
// Read-ahead older than this is not trusted: another host process may have
// changed the file meanwhile (a change that close is a race either way).
constexpr auto kept_for = std::chrono::milliseconds(2);

std::string label_key(std::string_view text) {
    std::vector<std::string> words = split_words(text);
    return words.empty() ? std::string() : to_upper(words[0].substr(0, 8));
}

}  // namespace

BatchFile::BatchFile(std::string path, std::vector<std::string> parameters)
    : path_(std::move(path)), parameters_(std::move(parameters)) {}

bool BatchFile::read_ahead(DosFileSystem& files) {
    ahead_.reset();
    DosResult<int> handle = files.open(path_, OpenMode::read);
    if (!handle.ok()) {
        return false;
    }
    ReadAhead ahead;
    if (files.seek(handle.value, position_, SeekFrom::start).ok()) {
        while (ahead.bytes.find_first_of("\n\x1A") == std::string::npos) {
            DosResult<std::string> chunk = files.read(handle.value, read_chunk);
            if (!chunk.ok() || chunk.value.empty()) {
                ahead.to_end = true;
                break;
            }
            ahead.bytes += chunk.value;
        }
    } else {
        ahead.to_end = true;  // nothing to read there
    }
    files.close(handle.value);
    ahead.file_changes = files.change_count();
    ahead.read_at = Clock::now();
    ahead_ = std::move(ahead);
    return true;
}

bool BatchFile::holds_next_line(const DosFileSystem& files) const {
    return ahead_ && ahead_->file_changes == files.change_count() &&
           Clock::now() - ahead_->read_at < kept_for &&
           (ahead_->to_end || ahead_->bytes.find_first_of("\n\x1A") != std::string::npos);
}

BatchFile::Read BatchFile::next_line(DosFileSystem& files, std::string& line) {
    line.clear();
    if (ended_) {
        return Read::end;
    }
    if (!holds_next_line(files) && !read_ahead(files)) {
        return Read::missing;
    }
    std::string& bytes = ahead_->bytes;
    if (bytes.empty()) {
        return Read::end;
    }
    const std::size_t end = bytes.find_first_of("\n\x1A");
    const std::size_t used = end == std::string::npos ? bytes.size() : end + 1;
    ended_ = end != std::string::npos && bytes[end] == '\x1A';
    line.assign(bytes, 0, end == std::string::npos ? used : end);
    bytes.erase(0, used);
    position_ += static_cast<std::uint32_t>(used);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (ended_ && line.empty()) {
        return Read::end;
    }
    return Read::line;
}

bool BatchFile::go_to(DosFileSystem& files, std::string_view label) {
    std::size_t start = label.find_first_not_of(" \t:");
    std::string wanted = start == std::string_view::npos ? "" : label_key(label.substr(start));
    if (wanted.empty()) {
        return false;
    }
    position_ = 0;
    ended_ = false;
    ahead_.reset();
    std::string line;
    while (next_line(files, line) == Read::line) {
        std::string text = trim_blanks(line);
        if (!text.empty() && text.front() == ':' && label_key(text.substr(1)) == wanted) {
            return true;
        }
    }
    return false;
}

void BatchFile::shift() {
    if (!parameters_.empty()) {
        parameters_.erase(parameters_.begin());
    }
}

}  // namespace zv::pc
