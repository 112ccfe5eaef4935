#include "zorvant/zorvant_main.h"

namespace zv {

// Stands in until the program is built: says so and ends.
void zorvant_main(Platform& platform) {
    platform.print_line("ZORVANT is not built yet.");
    platform.end_program();
}

}  // namespace zv
