#include "app/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zv::app {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Opened without blocking (a FIFO without a writer would hold the open), then
// read blocking, as a pipe's data comes.
std::string check_regular_or_pipe(const Descriptor& descriptor) {
    if (descriptor.get() < 0) {
        return std::strerror(errno);
    }
    struct stat status {};
    if (fstat(descriptor.get(), &status) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
        return "not a regular file or a pipe";
    }
    const int flags = fcntl(descriptor.get(), F_GETFL);
    if (flags < 0 || fcntl(descriptor.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return std::strerror(errno);
    }
    return "";
}

}  // namespace

std::string script_name(const std::filesystem::path& file) {
    return file == "-" ? "standard input" : file.string();
}

ScriptFile read_script_file(const std::filesystem::path& file) {
    Descriptor descriptor(file == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                      : ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ScriptFile script;
    script.error = check_regular_or_pipe(descriptor);
    if (!script.error.empty()) {
        return script;
    }
    std::size_t line_start = 0;
    std::size_t line_number = 1;
    char block[8192];
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), block, sizeof block);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            script.error = std::strerror(errno);
            return script;
        }
        if (count == 0) {
            return script;
        }
        for (ssize_t i = 0; i < count; ++i) {
            script.text += block[i];
            if (block[i] == '\n') {
                line_start = script.text.size();
                ++line_number;
            } else if (script.text.size() - line_start > most_script_line_bytes) {
                script.error = "line " + std::to_string(line_number) + " is longer than " +
                               std::to_string(most_script_line_bytes) + " bytes";
                return script;
            }
        }
        if (script.text.size() > most_script_bytes) {
            script.error = "longer than " + std::to_string(most_script_bytes >> 20) + " MiB";
            return script;
        }
    }
}

}  // namespace zv::app
