#include "zorvant/commands.h"

namespace zv {

// Stands in until the configuration screen is built: says so.
void run_configuration_screen(Platform& pc, int, std::string_view) {
    pc.print_line("CFG is not built yet.");
}

}  // namespace zv
