#include <iostream>

#include "app/run_modes.h"
#include "app/script_file.h"
#include "app/session.h"
#include "pc/script/parse.h"
#include "pc/script_screens.h"

namespace zv::app {

int run_headless(const Options& options) {
    // Armed first: a script pipe that never ends is a run that takes too long.
    Watchdog watchdog(options.timeout_seconds);
    std::vector<pc::ScriptEvent> events;
    if (options.script) {
        const ScriptFile script = read_script_file(*options.script);
        if (!script.error.empty()) {
            std::cerr << "zorpc: cannot read the script " << script_name(*options.script) << ": "
                      << script.error << "\n";
            return status_failed;
        }
        try {
            events = pc::parse_script(script.text, pc::script_screen_writers(options.font));
        } catch (const pc::ScriptSyntaxError& error) {
            std::cerr << "zorpc: " << script_name(*options.script) << ": " << error.what() << "\n";
            return status_bad_input;
        }
    }
    auto player = [&events]() -> std::unique_ptr<pc::FrontEnd> {
        return std::make_unique<pc::ScriptPlayer>(std::move(events));
    };
    return run_session(options, player, watchdog, false);
}

}  // namespace zv::app
