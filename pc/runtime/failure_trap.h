#pragma once
// The failure trap of a running program. On the emulated PC a failure is a
// ProgramFailure exception, thrown by raise() and caught only by run(): the
// step in progress is abandoned and, while the trap is armed, the handler
// runs in its place, again for every failure it raises itself. Returning
// from the handler ends the program.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/failure.h"
#include "platform/platform.h"

namespace zv::pc {

struct ProgramFailure {
    int code = 0;
};

class FailureTrap {
  public:
    void arm(Platform::TrapHandler handler, void* context);
    void disarm();
    bool armed() const { return handler_ != nullptr; }
    Platform::Trap armed_trap() const { return {handler_, context_}; }
    void set_location(std::int32_t location) { location_ = location; }
    FailureRecord last_failure() const { return last_; }

    // Records the failure with the current location and abandons the step.
    [[noreturn]] void raise(int code);

    // Runs the program; a failure goes to the armed handler. Gives the
    // failure that ended the program with no trap armed, if one did.
    std::optional<FailureRecord> run(const std::function<void()>& program);

  private:
    Platform::TrapHandler handler_ = nullptr;
    void* context_ = nullptr;
    std::int32_t location_ = 0;
    FailureRecord last_;
};

}  // namespace zv::pc
