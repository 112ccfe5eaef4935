#include "zorvant/commands.h"

namespace zv {

// Stands in until menu entries are built: says so and ends.
void make_menu_entry(ToolState& state) {
    state.pc.print_line("Menu entries are not built yet.");
    end_run(state.pc);
}

}  // namespace zv
