#include "pc/shell/pipe_file.h"

#include <unistd.h>

#include <cerrno>

#include "pc/runtime/host_files.h"

namespace zv::pc {

PipeFile::PipeFile() : file_(unnamed_temporary_file()) {}

bool PipeFile::write(std::string_view bytes) {
    if (overflowed_ || bytes.size() > most_bytes - size_) {
        overflowed_ = true;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            overflowed_ = true;
            return false;
        }
        size_ += static_cast<std::uint64_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace zv::pc
