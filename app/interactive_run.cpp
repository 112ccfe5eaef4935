#include <iostream>

#include "app/run_modes.h"

namespace zv::app {

int run_interactive(const Options& /*options*/) {
    std::cerr << "zorpc: the terminal front end is not ready yet; use --headless\n";
    return 1;
}

}  // namespace zv::app
