// The loader: program images run their built-in program in-process, host
// executables run as child processes, real DOS programs run in DOSBox,
// anything else is refused with a one-line message. A chain of start-in-place hand-overs is a loop
// here, never a recursion. Programs run from within a running program (through its command lines)
// nest, each with its own PSP, DTA, trap and files.
//
// MachineHalt (thrown by a front end) is caught by boot(), and by execute()
// and run_builtin() when they are called with no program running and outside
// boot(), so that a test or zorpc gets control back; everywhere else it
// passes through to them.

#include "pc/drives/beneath.h"
#include "pc/machine/dos_executable.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine_impl.h"
#include "pc/machine/program_image.h"
#include "pc/runtime/failure_mapping.h"
#include "pc/runtime/scope_exit.h"
#include "platform/exe_extension.h"
#include "platform/text.h"

namespace zv::pc {

namespace {
constexpr std::size_t largest_image = 1024;

std::vector<std::string> command_words(std::string_view tail) {
    std::vector<std::string> words;
    std::size_t position = 0;
    while (position < tail.size()) {
        const std::size_t start = tail.find_first_not_of(" \t", position);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(tail.find_first_of(" \t", start), tail.size());
        words.emplace_back(tail.substr(start, end - start));
        position = end;
    }
    return words;
}

std::string failure_report(const FailureRecord& failure) {
    std::string report =
        std::string(failure_message(failure.code)) + " (" + decimal(failure.code) + ")";
    if (failure.location != 0) {
        report += " at " + decimal(failure.location);
    }
    return report;
}
}  // namespace

ProgramOutcome Machine::execute(std::string_view program_path, std::string_view tail,
                                const ProgramStreams& streams) {
    return impl_->top_level(Launch{std::string(program_path), std::string(tail), false, streams});
}

ProgramOutcome Machine::run_builtin(std::string_view program_name, std::string_view tail) {
    return impl_->top_level(Launch{std::string(program_name), std::string(tail), true, {}});
}

void Machine::do_start_in_place(std::string_view program, std::string_view tail) {
    const std::string path = with_exe_extension(program);
    if (program.empty() || path.find_first_of("*?") != std::string::npos) {
        raise_failure(failure::bad_file_name);
    }
    const DosResult<DosPath> parsed = impl_->files.parse(path);
    if (!parsed.ok()) {
        raise_failure(parsed.error == DosError::file_not_found ? failure::bad_file_name
                                                               : failure_for(parsed.error));
    }
    const std::string absolute = parsed.value.text();
    DosError error = DosError::none;
    const Loadable loadable = impl_->inspect(absolute, error);
    if (error != DosError::none) {
        raise_failure(failure_for(error));
    }
    if (loadable.kind == Loadable::Kind::other) {
        raise_failure(failure::path_file_access_error);
    }
    throw StartInPlace{absolute, std::string(tail)};
}

void Machine::do_end_program() {
    throw ProgramEnd{};
}

// The PC's own interpreter runs every command line, whatever COMSPEC names,
// but as on DOS none can run when COMSPEC names a file that is not there.
// Its default names the PC's own interpreter, though no such file is on C:.
void Machine::run_command(std::string_view command_line) {
    if (const std::optional<std::string> comspec = environment("COMSPEC")) {
        const DosResult<DosPath> parsed = impl_->files.parse(*comspec);
        if (!parsed.ok()) {
            raise_failure(failure_for(parsed.error));
        }
        const std::string program = parsed.value.text();
        if (program != default_comspec) {
            const DosResult<std::uint8_t> found = impl_->files.attributes(program);
            if (!found.ok()) {
                raise_failure(failure_for(found.error));
            }
        }
    }
    impl_->config.shell->run_line(*this, command_line);
}

void Machine::boot() {
    impl_->booting = true;
    const ScopeExit booted([this] { impl_->booting = false; });
    impl_->files.select_drive(impl_->config.start_drive);
    try {
        impl_->config.shell->run_session(*this, "C:\\AUTOEXEC.BAT");
    } catch (const MachineHalt&) {
        // The front end stopped the machine.
    }
}

ProgramOutcome Machine::Impl::top_level(const Launch& launch) {
    if (programs.size() > 1 || booting) {
        return run_chain(launch);
    }
    try {
        return run_chain(launch);
    } catch (const MachineHalt& halt) {
        return ProgramOutcome{0, halt.reason};
    }
}

ProgramOutcome Machine::Impl::run_chain(Launch launch) {
    ProgramEnding ending{ProgramOutcome{}, std::move(launch)};
    while (ending.next) {
        const Launch current = std::move(*ending.next);
        ending = run_one(current);
    }
    return ending.outcome;
}

Loadable Machine::Impl::inspect(const std::string& dos_path, DosError& error) {
    Loadable loadable;
    DosResult<UniqueFd> entry = files.open_entry(dos_path);
    if (!entry.ok()) {
        error = entry.error;
        return loadable;
    }
    const std::filesystem::path host = path_of(entry.value.get()).value_or("");
    if (config.host_programs->is_host_executable(entry.value.get())) {
        loadable.kind = Loadable::Kind::host;
        loadable.host_file = std::move(entry.value);
        loadable.host_path = host;
        return loadable;
    }
    const DosResult<int> handle = files.open(dos_path, OpenMode::read);
    if (!handle.ok()) {
        return loadable;
    }
    const DosResult<std::string> bytes = files.read(handle.value, largest_image + 1);
    files.close(handle.value);
    if (!bytes.ok()) {
        return loadable;
    }
    if (const std::optional<std::string> name = program_in_image(bytes.value)) {
        loadable.main = config.programs(*name);
        if (loadable.main != nullptr) {
            loadable.kind = Loadable::Kind::image;
        }
    } else if (is_dos_executable(host.filename().string(), bytes.value)) {
        loadable.kind = Loadable::Kind::dos;
    }
    return loadable;
}

ProgramEnding Machine::Impl::run_one(const Launch& launch) {
    if (launch.builtin) {
        const ProgramMain main = config.programs(launch.target);
        if (main == nullptr) {
            return {refuse(launch.target, "no such program"), std::nullopt};
        }
        return run_program(main, launch.tail);
    }
    const DosResult<DosPath> parsed = files.parse(launch.target);
    const std::string name = parsed.ok() && !parsed.value.components.empty()
                                 ? parsed.value.components.back()
                                 : to_upper(launch.target);
    DosError error = DosError::none;
    const Loadable loadable = inspect(launch.target, error);
    if (error != DosError::none) {
        return {
            refuse(name, error == DosError::path_not_found ? "path not found" : "file not found"),
            std::nullopt};
    }
    switch (loadable.kind) {
        case Loadable::Kind::image:
            return run_program(loadable.main, launch.tail);
        case Loadable::Kind::host:
            return {run_host(loadable, name, launch.tail, launch.streams), std::nullopt};
        case Loadable::Kind::dos:
            return {run_dos(launch.target, name, launch.tail), std::nullopt};
        case Loadable::Kind::other:
            break;
    }
    return {refuse(name, "not a program for this PC"), std::nullopt};
}

ProgramEnding Machine::Impl::run_program(ProgramMain main, const std::string& tail) {
    if (programs.size() >= deepest_nesting) {
        return {refuse("the program", "not enough memory"), std::nullopt};
    }
    const auto segment =
        static_cast<std::uint16_t>(first_program_segment + programs.size() * 0x1000);
    programs.push_back(std::make_unique<ProgramState>(files, segment));
    const ScopeExit ended([this] { programs.pop_back(); });  // closes the program's files
    ProgramState& state = program();
    write_psp(state, tail);

    ProgramEnding ending;
    try {
        if (const std::optional<FailureRecord> failure = state.trap.run([&] { main(machine); })) {
            ending.outcome.message = failure_report(*failure);
            if (console.column() != 1) {
                console.print_line("");
            }
            console.print_line(ending.outcome.message);
        }
    } catch (const ProgramEnd&) {
    } catch (StartInPlace& start) {
        ending.next = Launch{std::move(start.path), std::move(start.tail), false, {}};
    }
    return ending;
}

ProgramOutcome Machine::Impl::run_host(const Loadable& host, const std::string& name,
                                       const std::string& tail, const ProgramStreams& streams) {
    const int drive = files.current_drive();
    const DosResult<std::string> directory = files.current_directory(drive);
    const std::string dos_directory =
        std::string(1, static_cast<char>('A' + drive)) + ":\\" + directory.value;
    const DosResult<UniqueFd> folder = files.open_entry(dos_directory);
    const std::optional<std::string> folder_path =
        folder.ok() ? path_of(folder.value.get()) : std::nullopt;
    if (!directory.ok() || !folder_path) {
        return refuse(name, "the current directory cannot be reached");
    }
    HostRun run;
    if (!streams.input_redirected && !streams.output) {
        // Nothing redirected: it runs on the PC's screen.
        run = config.host_programs->run_on_screen(machine, host.host_path, command_words(tail),
                                                  *folder_path, host.host_file.get(),
                                                  folder.value.get());
    } else {
        HostStart start{host.host_path, command_words(tail), *folder_path, false, streams, {}};
        start.program_file = host.host_file.get();
        start.working_folder = folder.value.get();
        start.on_terminal = front_end != nullptr && front_end->owns_terminal();
        if (!start.on_terminal) {
            // Line ends as the host writes them become CR LF; the screen keeps
            // what it shows, however much comes.
            start.screen = [this](std::string_view bytes) {
                for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
                    console.print_line(bytes.substr(0, end));
                    bytes.remove_prefix(end + 1);
                }
                console.print(bytes);
                return true;
            };
        }
        const auto aside = terminal_aside(start.on_terminal ? front_end : nullptr);
        run = config.host_programs->run_host(start);
    }
    if (!run.started) {
        return refuse(name, run.error.empty() ? "it could not be started" : run.error);
    }
    return ProgramOutcome{run.exit_code, ""};
}

ProgramOutcome Machine::Impl::run_dos(const std::string& dos_path, const std::string& name,
                                      const std::string& tail) {
    const bool on_terminal = front_end != nullptr && front_end->owns_terminal();
    const DosProgramRun run =
        config.host_programs->run_dos(files, dos_path, name, command_words(tail),
                                      DosboxSetup{config.dosbox_program, config.dosbox_settings},
                                      on_terminal ? front_end : nullptr);
    if (run.message.empty()) {
        return ProgramOutcome{run.exit_code, ""};
    }
    return report(run.message, run.exit_code);
}

ProgramOutcome Machine::Impl::refuse(const std::string& name, const std::string& why) {
    return report("Cannot run " + name + ": " + why, 1);
}

ProgramOutcome Machine::Impl::report(const std::string& message, int exit_code) {
    if (console.column() != 1) {
        console.print_line("");
    }
    console.print_line(message);
    return ProgramOutcome{exit_code, message};
}

}  // namespace zv::pc
