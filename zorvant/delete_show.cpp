#include "zorvant/commands.h"

namespace zv {

// Stand in until DEL and SHOW are built: say so.
void run_delete_command(Platform& pc, std::string_view, std::string_view, std::string_view,
                        std::string_view) {
    pc.print_line("DEL is not built yet.");
}

void run_show_command(Platform& pc, std::string_view, std::string_view, std::string_view,
                      std::string_view) {
    pc.print_line("SHOW is not built yet.");
}

}  // namespace zv
