#include "pc/runtime/host_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zv::pc {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Read-only files and folders that a test made must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(
            it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    write_host_file(file, bytes);
    return file;
}

std::string read_host_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

UniqueFd open_output_file(const std::filesystem::path& file) {
    UniqueFd out(
        open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!out.valid()) {
        throw std::runtime_error(
            "cannot write " + file.string() + ": " +
            (errno == ENXIO ? "a FIFO that nobody reads" : std::strerror(errno)));
    }
    const int flags = fcntl(out.get(), F_GETFL);
    if (flags < 0 || fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    return out;
}

UniqueFd unnamed_temporary_file() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    UniqueFd file(open(error ? "/tmp" : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!file.valid()) {
        throw std::runtime_error(std::string("cannot make a temporary file: ") +
                                 std::strerror(errno));
    }
    return file;
}

UniqueFd reopen_for_reading(int file) {
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return UniqueFd(open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

bool copy_whole_file(int file, int out) {
    struct stat status {};
    if (fstat(file, &status) != 0) {
        return false;
    }
    off_t from = 0;
    while (from < status.st_size) {
        const ssize_t sent =
            sendfile(out, file, &from, static_cast<std::size_t>(status.st_size - from));
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
    }
    return true;
}

void write_host_file(const std::filesystem::path& file, std::string_view bytes) {
    UniqueFd out = open_output_file(file);
    while (!bytes.empty()) {
        const ssize_t written = write(out.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw std::runtime_error("cannot write " + file.string() + ": " +
                                     std::strerror(written < 0 ? errno : ENOSPC));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (close(out.release()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
}

}  // namespace zv::pc
