#include <iostream>
#include <memory>
#include <string>

#include "app/run_modes.h"
#include "app/script_file.h"
#include "app/session.h"
#include "pc/script/parse.h"
#include "pc/script_screens.h"

namespace zv::app {

int run_headless(const Options& options) {
    // Armed first: a script pipe that never ends is a run that takes too long.
    Watchdog watchdog(options.timeout_seconds);
    // Every line is checked before the machine starts; the player parses
    // each again when it comes, so that the events never sit in memory
    // all at once, only the text (bounded as read_script_file reads it).
    auto text = std::make_shared<std::string>();
    const pc::ScreenWriters writers = pc::script_screen_writers(options.font);
    if (options.script) {
        ScriptFile script = read_script_file(*options.script);
        if (!script.error.empty()) {
            std::cerr << "zorpc: cannot read the script " << script_name(*options.script) << ": "
                      << script.error << "\n";
            return status_failed;
        }
        *text = std::move(script.text);
        try {
            for (pc::ScriptLines lines(*text, writers); lines.next();) {
            }
        } catch (const pc::ScriptSyntaxError& error) {
            std::cerr << "zorpc: " << script_name(*options.script) << ": " << error.what() << "\n";
            return status_bad_input;
        }
    }
    auto player = [&text, &writers]() -> std::unique_ptr<pc::FrontEnd> {
        return std::make_unique<pc::ScriptPlayer>(
            [text, lines = pc::ScriptLines(*text, writers)]() mutable { return lines.next(); });
    };
    return run_session(options, player, watchdog, false);
}

}  // namespace zv::app
