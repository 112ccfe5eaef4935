#include "app/run_modes.h"
#include "app/session.h"
#include "pc/terminal/front_end.h"

namespace zv::app {

int run_interactive(const Options& options) {
    // A PC without a mouse leaves the terminal's mouse to the user.
    auto terminal = [&options]() -> std::unique_ptr<pc::FrontEnd> {
        return std::make_unique<pc::TerminalFrontEnd>(options.mouse);
    };
    Watchdog no_limit(0);
    return run_session(options, terminal, no_limit, true);
}

}  // namespace zv::app
