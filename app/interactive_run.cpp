#include "app/run_modes.h"
#include "app/session.h"
#include "pc/terminal/front_end.h"

namespace zv::app {

int run_interactive(const Options& options) {
    auto terminal = []() -> std::unique_ptr<pc::FrontEnd> {
        return std::make_unique<pc::TerminalFrontEnd>();
    };
    Watchdog no_limit(0);
    return run_session(options, terminal, no_limit, true);
}

}  // namespace zv::app
