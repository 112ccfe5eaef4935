#include "zorvant/commands.h"

namespace zv {

// Stands in until the installation is built: says so and ends.
bool run_installation(ToolState& state, std::string_view) {
    state.pc.print_line("INSTALL is not built yet.");
    return false;
}

void first_installation(ToolState& state) {
    state.pc.print_line("The installation is not built yet.");
    end_run(state.pc);
}

}  // namespace zv
