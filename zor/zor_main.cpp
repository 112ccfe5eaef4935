#include "zor/zor_main.h"

namespace zv {

// Stands in until the program is built: says so and ends.
void zor_main(Platform& platform) {
    platform.print_line("ZOR is not built yet.");
    platform.end_program();
}

}  // namespace zv
