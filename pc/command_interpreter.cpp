/*
 * Forwards both calls to a Shell kept behind a pointer, so users of the header need not include
 * the shell's own.
 */
#include "pc/command_interpreter.h"

#include "pc/shell_interpreter.h"

namespace zv::pc {

struct CommandInterpreter::Impl {
    explicit Impl(Machine& machine) : shell(machine) {}
    Shell shell;
};

CommandInterpreter::CommandInterpreter(Machine& machine) : impl_(std::make_unique<Impl>(machine)) {}

// Defined here because unique_ptr can delete Impl only where it is a complete type.
CommandInterpreter::~CommandInterpreter() = default;

void CommandInterpreter::run_line(std::string_view line) {
    impl_->shell.run_line(line);
}

void CommandInterpreter::run_session(std::string_view autoexec_path) {
    impl_->shell.run_session(autoexec_path);
}

}  // namespace zv::pc
