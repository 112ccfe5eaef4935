#include <unistd.h>

#include <iostream>

#include "app/run_modes.h"
#include "app/session.h"
#include "pc/runtime/host_files.h"
#include "pc/script/parse.h"
#include "pc/script_screens.h"

namespace zv::app {

int run_headless(const Options& options) {
    std::vector<pc::ScriptEvent> events;
    if (options.script) {
        if (access(options.script->c_str(), R_OK) != 0) {
            std::cerr << "zorpc: cannot read the script " << options.script->string() << "\n";
            return status_failed;
        }
        try {
            events = pc::parse_script(pc::read_host_file(*options.script),
                                      pc::script_screen_writers(options.font));
        } catch (const pc::ScriptSyntaxError& error) {
            std::cerr << "zorpc: " << options.script->string() << ": " << error.what() << "\n";
            return status_bad_input;
        }
    }
    auto player = [&events]() -> std::unique_ptr<pc::FrontEnd> {
        return std::make_unique<pc::ScriptPlayer>(std::move(events));
    };
    return run_session(options, player, options.timeout_seconds, false);
}

}  // namespace zv::app
