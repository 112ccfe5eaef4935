#include "pc/shell/batch.h"

#include "pc/dos/file_system.h"
#include "pc/shell/parse.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

constexpr std::size_t read_chunk = 128;

std::string label_key(std::string_view text) {
    std::vector<std::string> words = split_words(text);
    return words.empty() ? std::string() : to_upper(words[0].substr(0, 8));
}

}  // namespace

BatchFile::BatchFile(std::string path, std::vector<std::string> parameters)
    : path_(std::move(path)), parameters_(std::move(parameters)) {}

BatchFile::Read BatchFile::next_line(DosFileSystem& files, std::string& line) {
    line.clear();
    if (ended_) {
        return Read::end;
    }
    DosResult<int> handle = files.open(path_, OpenMode::read);
    if (!handle.ok()) {
        return Read::missing;
    }
    bool any = false;
    bool complete = false;
    if (files.seek(handle.value, position_, SeekFrom::start).ok()) {
        while (!complete) {
            DosResult<std::string> chunk = files.read(handle.value, read_chunk);
            if (!chunk.ok() || chunk.value.empty()) {
                break;
            }
            any = true;
            std::size_t end = chunk.value.find_first_of("\n\x1A");
            std::size_t used = end == std::string::npos ? chunk.value.size() : end + 1;
            if (end != std::string::npos) {
                complete = true;
                ended_ = chunk.value[end] == '\x1A';
            }
            line.append(chunk.value, 0, end == std::string::npos ? used : end);
            position_ += static_cast<std::uint32_t>(used);
        }
    }
    files.close(handle.value);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (!any || (ended_ && line.empty())) {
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
