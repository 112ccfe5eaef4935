// zorpc: the emulated DOS PC that Zorvant runs on.

#include <exception>
#include <iostream>

#include "app/options.h"
#include "app/run_modes.h"
#include "pc/runtime/exit_actions.h"

int main(int argc, char** argv) {
    zv::pc::exit_actions::install();
    const zv::app::ParsedCommandLine command_line = zv::app::parse_command_line(argc, argv);
    if (!command_line.options) {
        return command_line.exit_code;
    }
    try {
        const zv::app::Options& options = *command_line.options;
        return options.headless ? zv::app::run_headless(options)
                                : zv::app::run_interactive(options);
    } catch (const std::exception& error) {
        std::cerr << "zorpc: " << error.what() << "\n";
        return 1;
    }
}
