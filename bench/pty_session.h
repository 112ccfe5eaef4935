#pragma once
// A program on a pseudo-terminal of its own (80x25): what it writes, timed
// from its start, the input sent to it, its CPU time while it runs and its
// resource usage when it ends.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::bench {

class PtySession {
  public:
    // environment: NAME=VALUE entries set on top of this process's own.
    // Throws std::runtime_error when no pseudo-terminal can be had.
    PtySession(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment);
    ~PtySession();  // a child still running is killed
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    struct Output {
        std::size_t bytes = 0;
        double last_byte_seconds = 0;  // since the start; 0 when nothing came
        bool quiet = false;            // ended by a quiet spell, not by the limit
    };
    // Reads until nothing has come for `quiet_seconds`, for at most
    // `limit_seconds`.
    Output read_until_quiet(double quiet_seconds, double limit_seconds);
    // Reads for exactly that long (so that the child never blocks on its
    // output).
    Output read_for(double seconds);

    void send(std::string_view bytes);
    // User and system CPU time of the child so far, in nanoseconds (its
    // CPU clock); nothing once it is gone.
    std::optional<std::int64_t> cpu_nanoseconds() const;
    double seconds_since_start() const;
    // Sends `quit` and waits up to `limit_seconds` for the child to end;
    // its resource usage, or nothing when it had to be killed.
    std::optional<rusage> finish(std::string_view quit, double limit_seconds);

  private:
    using Clock = std::chrono::steady_clock;
    Output read(double quiet_seconds, double limit_seconds);

    pid_t pid_ = -1;
    int master_ = -1;
    Clock::time_point start_;
};

}  // namespace zv::bench
