#include "app/session.h"

#include <iostream>

#include "app/machine_setup.h"
#include "app/output_files.h"
#include "app/session_front_end.h"
#include "app/sound_outputs.h"
#include "pc/machine/halt.h"

namespace zv::app {

int run_session(const Options& options, const FrontEndMaker& make_front_end, Watchdog& watchdog,
                bool host_audio) {
    MachineSetup setup;
    std::unique_ptr<SoundOutputs> sounds;
    std::unique_ptr<pc::Machine> machine;
    try {
        setup = machine_setup(options);
        sounds = std::make_unique<SoundOutputs>(options, host_audio);
        setup.config.speakers = sounds->speakers();
        machine = std::make_unique<pc::Machine>(setup.config);
        prepare_start(*machine, options);
    } catch (const StartError& error) {
        std::cerr << "zorpc: " << error.what() << "\n";
        return status_bad_input;
    } catch (const std::runtime_error& error) {  // the sound file
        std::cerr << "zorpc: " << error.what() << "\n";
        return status_failed;
    }

    std::string halt_reason;
    {
        std::unique_ptr<pc::FrontEnd> front_end;
        try {
            front_end = make_front_end();
        } catch (const std::runtime_error& error) {
            std::cerr << "zorpc: " << error.what() << "\n";
            return status_failed;
        }
        SessionFrontEnd session(*front_end, options.run_line, &watchdog, *sounds);
        machine->set_front_end(&session);
        try {
            machine->boot();
        } catch (const pc::MachineHalt&) {
            // Stopped at a poll; the reason, if any, is the session's.
        }
        machine->set_front_end(nullptr);
        watchdog.machine_stopped();
        halt_reason = session.halt_reason();
    }  // the terminal, if it was one, is given back here

    const bool files_written = write_output_files(*machine, options);
    const bool written = sounds->finish() && files_written;
    if (!halt_reason.empty()) {
        std::cerr << "zorpc: " << halt_reason << "\n";
        return status_failed;
    }
    return written ? 0 : status_failed;
}

}  // namespace zv::app
