#include "pc/shell/pipe_file.h"

#include <unistd.h>

#include <cerrno>

#include "pc/runtime/host_files.h"

namespace zv::pc {

namespace {
// Small writes are gathered into blocks of this size.
constexpr std::size_t block_bytes = 32768;
}  // namespace

PipeFile::PipeFile() : file_(unnamed_temporary_file()) {}

bool PipeFile::write(std::string_view bytes) {
    if (overflowed_ || bytes.size() > most_bytes - size_) {
        overflowed_ = true;
        return false;
    }
    held_ += bytes;
    size_ += bytes.size();
    if (held_.size() >= block_bytes && !flush()) {
        overflowed_ = true;
    }
    return !overflowed_;
}

bool PipeFile::finish() {
    if (!overflowed_ && !flush()) {
        overflowed_ = true;
    }
    return !overflowed_;
}

bool PipeFile::flush() {
    std::string_view bytes = held_;
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    held_.clear();
    return true;
}

}  // namespace zv::pc
