#include "pc/host/program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "pc/drives/unique_fd.h"
#include "pc/host/child_process.h"
#include "pc/host/running_program.h"
#include "pc/runtime/host_files.h"

namespace zv::pc {

namespace {

// While a program runs on the terminal, its stops are looked for this often.
constexpr int stop_check_milliseconds = 200;

bool starts_like_a_program(int file) {
    // An O_PATH descriptor reads nothing.
    const UniqueFd in = reopen_for_reading(file);
    char start[4] = {};
    const ssize_t got = in.valid() ? pread(in.get(), start, sizeof start, 0) : -1;
    const std::string_view head(start, got > 0 ? static_cast<std::size_t>(got) : 0);
    return head.starts_with(
               "\x7F"
               "ELF") ||
           head.starts_with("#!");
}

// One pipe from the child, read into its sink.
struct OutputPipe {
    UniqueFd* end;  // zorpc's, the reading one
    const OutputSink* sink;
    bool open = true;
};

// Reads what the pipe holds now into its sink; false at its end or when it
// holds nothing more (a non-blocking pipe). A sink that takes nothing more
// closes the pipe: the child's next write to it fails.
bool read_some(OutputPipe& pipe) {
    char buffer[16384];
    const ssize_t got = read(pipe.end->get(), buffer, sizeof buffer);
    if (got > 0) {
        if (*pipe.sink && !(*pipe.sink)(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            pipe.end->reset();
            pipe.open = false;
            return false;
        }
        return true;
    }
    if (got < 0 && errno == EINTR) {
        return true;
    }
    if (got == 0 || errno != EAGAIN) {
        pipe.open = false;
    }
    return false;
}

// Reads the pipes until the child has ended and they hold nothing more (or
// what it left running has written into them for a while), or until they
// are closed.
void read_until_ended(Child& child, std::vector<OutputPipe>& pipes, bool on_terminal) {
    const int timeout = child.end_descriptor() < 0 || on_terminal ? stop_check_milliseconds : -1;
    for (;;) {
        std::vector<pollfd> waits;
        for (const OutputPipe& pipe : pipes) {
            if (pipe.open) {
                waits.push_back({pipe.end->get(), POLLIN, 0});
            }
        }
        if (waits.empty()) {
            return;
        }
        if (child.end_descriptor() >= 0) {
            waits.push_back({child.end_descriptor(), POLLIN, 0});
        }
        if (poll(waits.data(), waits.size(), timeout) < 0 && errno != EINTR) {
            return;
        }
        for (OutputPipe& pipe : pipes) {
            if (pipe.open) {
                read_some(pipe);
            }
        }
        if (child.ended()) {
            const auto give_up = std::chrono::steady_clock::now() + leftover_reading;
            for (OutputPipe& pipe : pipes) {
                while (pipe.open && std::chrono::steady_clock::now() < give_up && read_some(pipe)) {
                }
            }
            return;
        }
    }
}

// A pipe whose read end is zorpc's (non-blocking) and whose write end the
// child gets; false when none can be made.
bool make_pipe(UniqueFd& read_end, UniqueFd& write_end) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    read_end.reset(ends[0]);
    write_end.reset(ends[1]);
    return true;
}

}  // namespace

int descriptor_of(int given, const std::filesystem::path& path, int flags, UniqueFd& opened) {
    if (given >= 0) {
        return given;
    }
    opened = UniqueFd(open(path.c_str(), flags | O_PATH | O_CLOEXEC));
    return opened.get();
}

bool is_host_executable(int file) {
    struct stat status {};
    return fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & S_IXUSR) != 0 && starts_like_a_program(file);
}

bool is_host_executable(const std::filesystem::path& file) {
    const UniqueFd entry(open(file.c_str(), O_PATH | O_CLOEXEC));
    return entry.valid() && is_host_executable(entry.get());
}

HostRun run_host_program(const HostStart& start) {
    HostRun run;
    UniqueFd opened_program, opened_folder;
    const int program = descriptor_of(start.program_file, start.program, 0, opened_program);
    if (program < 0 || !is_host_executable(program)) {
        run.error = "not a host program: " + start.program.string();
        return run;
    }
    ChildStart child_start;
    child_start.program = program;
    child_start.working_folder =
        descriptor_of(start.working_folder, start.working_directory, O_DIRECTORY, opened_folder);
    if (child_start.working_folder < 0) {
        run.error = "cannot start " + start.program.string() + ": " + std::strerror(errno);
        return run;
    }
    // Its name as the host knows it; what runs is the descriptor.
    std::error_code error;
    child_start.argv = {std::filesystem::absolute(start.program, error).string()};
    child_start.argv.insert(child_start.argv.end(), start.arguments.begin(), start.arguments.end());
    child_start.on_terminal = start.on_terminal;
    child_start.inherited = start.inherited;

    UniqueFd input;
    if (start.streams.input_redirected && start.streams.input_file >= 0) {
        input = reopen_for_reading(start.streams.input_file);
    } else if (start.streams.input_redirected || !start.on_terminal) {
        input.reset(open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    if ((start.streams.input_redirected || !start.on_terminal) && input.get() < 0) {
        run.error = std::string("cannot make its input: ") + std::strerror(errno);
        return run;
    }
    child_start.input = input.get();

    UniqueFd output_read, output_write, screen_read, screen_write;
    std::vector<OutputPipe> pipes;
    if (start.streams.output) {
        if (!make_pipe(output_read, output_write)) {
            run.error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return run;
        }
        child_start.output = output_write.get();
        pipes.push_back({&output_read, &start.streams.output});
    }
    if (!start.on_terminal) {
        if (!make_pipe(screen_read, screen_write)) {
            run.error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return run;
        }
        if (!start.streams.output) {
            child_start.output = screen_write.get();
        }
        child_start.errors = screen_write.get();
        pipes.push_back({&screen_read, &start.screen});
    }

    Child child(child_start);
    output_write.reset();
    screen_write.reset();
    input.reset();
    if (!child.started()) {
        run.error = child.error();
        return run;
    }
    run.started = true;
    read_until_ended(child, pipes, start.on_terminal);
    run.exit_code = child.wait();
    return run;
}

CapturedRun capture_host_program(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::filesystem::path& working_directory,
                                 const std::vector<int>& inherited) {
    CapturedRun captured;
    HostStart start{program, arguments, working_directory, false, {}, {}};
    start.inherited = inherited;
    start.screen = [&captured](std::string_view bytes) {
        captured.output += bytes;
        return true;
    };
    captured.run = run_host_program(start);
    return captured;
}

}  // namespace zv::pc
