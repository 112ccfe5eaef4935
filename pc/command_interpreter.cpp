// Placeholder until the command interpreter lands: runs nothing.
#include "pc/command_interpreter.h"

namespace zv::pc {
struct CommandInterpreter::Impl {};
CommandInterpreter::CommandInterpreter(Machine&) : impl_(std::make_unique<Impl>()) {}
CommandInterpreter::~CommandInterpreter() = default;
void CommandInterpreter::run_line(std::string_view) {}
void CommandInterpreter::run_session(std::string_view) {}
}  // namespace zv::pc
