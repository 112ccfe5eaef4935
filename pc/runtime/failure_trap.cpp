#include "pc/runtime/failure_trap.h"

namespace zv::pc {

void FailureTrap::arm(Platform::TrapHandler handler, void* context) {
    handler_ = handler;
    context_ = context;
}

void FailureTrap::disarm() {
    handler_ = nullptr;
    context_ = nullptr;
}

void FailureTrap::raise(int code) {
    last_ = FailureRecord{static_cast<std::int16_t>(code), location_};
    throw ProgramFailure{code};
}

std::optional<FailureRecord> FailureTrap::run(const std::function<void()>& program) {
    try {
        program();
        return std::nullopt;
    } catch (const ProgramFailure&) {
    }
    while (armed()) {
        try {
            handler_(context_);
            return std::nullopt;
        } catch (const ProgramFailure&) {
        }
    }
    return last_;
}

}  // namespace zv::pc
