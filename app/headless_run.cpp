#include <unistd.h>

#include <iostream>

#include "app/machine_setup.h"
#include "app/output_files.h"
#include "app/run_modes.h"
#include "app/session_front_end.h"
#include "app/watchdog.h"
#include "pc/host_files.h"
#include "pc/machine_halt.h"
#include "pc/script_parse.h"

namespace zv::app {

namespace {

constexpr int status_failed = 1;
constexpr int status_bad_input = 2;

}  // namespace

int run_headless(const Options& options) {
    std::vector<pc::ScriptEvent> events;
    if (options.script) {
        if (access(options.script->c_str(), R_OK) != 0) {
            std::cerr << "zorpc: cannot read the script " << options.script->string() << "\n";
            return status_failed;
        }
        try {
            events = pc::parse_script(pc::read_host_file(*options.script));
        } catch (const pc::ScriptSyntaxError& error) {
            std::cerr << "zorpc: " << options.script->string() << ": " << error.what() << "\n";
            return status_bad_input;
        }
    }

    MachineSetup setup = machine_setup(options);
    pc::Machine machine(setup.config);
    try {
        prepare_start(machine, options);
    } catch (const std::runtime_error& error) {
        std::cerr << "zorpc: " << error.what() << "\n";
        return status_bad_input;
    }

    pc::ScriptPlayer player(std::move(events));
    Watchdog watchdog(options.timeout_seconds);
    SessionFrontEnd front_end(player, options.run_line, &watchdog);
    machine.set_front_end(&front_end);
    try {
        machine.boot();
    } catch (const pc::MachineHalt&) {
        // Stopped at a poll; the reason, if any, is the front end's.
    }
    machine.set_front_end(nullptr);

    const bool written = write_output_files(machine, options);
    if (!front_end.halt_reason().empty()) {
        std::cerr << "zorpc: " << front_end.halt_reason() << "\n";
        return status_failed;
    }
    return written ? 0 : status_failed;
}

}  // namespace zv::app
