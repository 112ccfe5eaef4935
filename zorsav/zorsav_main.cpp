#include "zorsav/zorsav_main.h"

namespace zv {

// Stands in until the program is built: says so and ends.
void zorsav_main(Platform& platform) {
    platform.print_line("ZORSAV is not built yet.");
    platform.end_program();
}

}  // namespace zv
