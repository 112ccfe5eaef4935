#include "support/test_pc.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "app/builtin_programs.h"
#include "pc/machine/halt.h"
#include "pc/machine/program_image.h"
#include "pc/runtime/host_files.h"
#include "pc/script/parse.h"
#include "platform/text.h"
#include "support/headless_machine.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {

int drive_index(char letter) {
    const int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (drive < 0 || drive >= 26) {
        throw std::invalid_argument(std::string("no such drive letter: ") + letter);
    }
    return drive;
}

std::string two_digits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string date_text(const DosDateTime& when) {
    return two_digits(when.month) + "-" + two_digits(when.day) + "-" + std::to_string(when.year);
}

std::string time_text(const DosDateTime& when) {
    return two_digits(when.hour) + ":" + two_digits(when.minute) + ":" + two_digits(when.second);
}

// The seven lines that open every batch file the installation writes.
std::string batch_header(const DosDateTime& when, int first_stars) {
    return "@echo off\r\n: " + std::string(first_stars, '*') +
           "\r\n"
           ": **  This Zorvant Magic Menu File was\r\n"
           ": **  Created by version 4.50 on " +
           date_text(when) + "\r\n: **  at " + time_text(when) + "\r\n: " + std::string(41, '*') +
           "\r\nCLS\r\n";
}

// Line n (from 1) of a CR LF text, or the fallback when it has none.
std::string cfg_line(std::string_view cfg, int n, std::string_view fallback) {
    for (int line = 1; !cfg.empty(); ++line) {
        const std::size_t end = cfg.find("\r\n");
        if (line == n) {
            const std::string_view value = cfg.substr(0, end);
            return value.empty() ? std::string(fallback) : std::string(value);
        }
        if (end == std::string_view::npos) {
            break;
        }
        cfg.remove_prefix(end + 2);
    }
    return std::string(fallback);
}

}  // namespace

struct TestPc::Impl {
    explicit Impl(TestPcOptions o) : options(std::move(o)) {}

    HeadlessMachine pc;
    TestPcOptions options;
    std::vector<pc::ScriptEvent> events;

    // A drive letter and the components below its root, as given in capitals.
    std::pair<char, std::vector<std::string>> split(std::string_view dos_path) const {
        if (dos_path.size() < 2 || dos_path[1] != ':') {
            throw std::invalid_argument("a test path needs a drive: " + std::string(dos_path));
        }
        const char letter = static_cast<char>('A' + drive_index(dos_path[0]));
        std::vector<std::string> components;
        std::string_view rest = dos_path.substr(2);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\\');
            const std::string_view part = rest.substr(0, end);
            if (part == "..") {
                throw std::invalid_argument("a test path stays on its drive: " +
                                            std::string(dos_path));
            }
            if (!part.empty() && part != ".") {
                components.push_back(to_upper(part));
            }
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return {letter, components};
    }

    // The host path of a DOS path: existing host names matched without
    // regard to case, new ones in capitals.
    fs::path host_path(std::string_view dos_path) const {
        auto [letter, components] = split(dos_path);
        fs::path path = pc.folder().path() / std::string(1, letter);
        for (const std::string& component : components) {
            fs::path next = path / component;
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(path, error)) {
                if (to_upper(entry.path().filename().string()) == component) {
                    next = entry.path();
                    break;
                }
            }
            path = next;
        }
        return path;
    }
};

TestPc::TestPc(TestPcOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    const TestPcOptions& o = impl_->options;
    pc::MachineConfig& config = impl_->pc.config;
    impl_->pc.map_drive('C', false, o.c_size_limit);
    config.diskette_drives = o.diskette_drives;
    config.mouse_driver = o.mouse_driver;
    config.mouse_buttons = o.mouse_buttons;
    config.virtual_clock = o.clock;
    config.pacing_microseconds = o.pacing_microseconds;
    config.programs = o.programs;
    config.shell = o.shell;
    impl_->pc.machine();
}

TestPc::~TestPc() = default;

pc::Machine& TestPc::machine() {
    return impl_->pc.machine();
}

// ---- Drives and files ----

void TestPc::add_drive(char letter, bool read_only, std::optional<std::uint64_t> size_limit) {
    const int drive = drive_index(letter);
    const fs::path folder = host_folder(letter);
    fs::create_directories(folder);
    machine().files().map_drive(drive, pc::DriveMapping{folder, read_only, size_limit});
}

fs::path TestPc::host_folder(char letter) const {
    return impl_->pc.folder().path() / std::string(1, static_cast<char>('A' + drive_index(letter)));
}

void TestPc::write_file(std::string_view dos_path, std::string_view bytes) {
    const fs::path file = impl_->host_path(dos_path);
    fs::create_directories(file.parent_path());
    pc::write_host_file(file, bytes);
}

std::optional<std::string> TestPc::read_file(std::string_view dos_path) const {
    const fs::path file = impl_->host_path(dos_path);
    if (!fs::is_regular_file(file)) {
        return std::nullopt;
    }
    return pc::read_host_file(file);
}

bool TestPc::exists(std::string_view dos_path) const {
    return fs::exists(impl_->host_path(dos_path));
}

void TestPc::make_directory(std::string_view dos_path) {
    fs::create_directories(impl_->host_path(dos_path));
}

void TestPc::write_program_images(std::string_view dos_folder) {
    const std::string folder = std::string(dos_folder) + "\\";
    write_file(folder + "ZORVANT.EXE", pc::make_program_image("zorvant"));
    write_file(folder + "ZOR.EXE", pc::make_program_image("zor"));
    write_file(folder + "ZORSAV.EXE", pc::make_program_image("zorsav"));
}

void TestPc::install_system(std::string_view cfg) {
    const DosDateTime& when = impl_->options.clock;
    const std::string drive = cfg_line(cfg, 1, "C");
    const std::string directory = cfg_line(cfg, 2, "ZORVANT");
    const std::string place = drive + ":\r\ncd\\" + directory + "\r\n";
    const std::string go = batch_header(when, 41) + place + "ZOR %1\r\n";
    const std::string games = batch_header(when, 41) + place + "go GAMES\r\n";
    const std::string tool =
        batch_header(when, 39) + "C:\\ZORVANT\\ZORVANT.EXE %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n";

    write_program_images("C:\\ZORVANT");
    make_directory("C:\\ZORVANT\\GAMES");
    write_file("C:\\ZORVANT\\GAMES.BAT", games);
    write_file("C:\\ZORVANT\\ZOR.CFG", cfg);
    write_file("C:\\ZORVANT\\GO.BAT", go);
    write_file("C:\\ZORVANT\\ZORVANT.BAT", tool);
    write_file("C:\\ZORVANT\\ZORINSTL.DAT", "Zorvant Version 4.50 installed!\r\n");
    write_file("C:\\ZORVANT\\GAMES\\GO.BAT", go);
    write_file("C:\\ZORVANT\\GAMES\\ZORVANT.BAT", tool);
}

void TestPc::set_current(std::string_view dos_directory) {
    pc::DosFileSystem& files = machine().files();
    const auto [letter, components] = impl_->split(dos_directory);
    if (files.select_drive(drive_index(letter)) != pc::DosError::none ||
        files.change_directory(dos_directory) != pc::DosError::none) {
        throw std::runtime_error("cannot make current: " + std::string(dos_directory));
    }
}

// ---- Scripted input ----

void TestPc::type(std::string_view text) {
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::type;
    event.text = std::string(text);
    impl_->events.push_back(std::move(event));
}

void TestPc::key(std::string_view name) {
    auto event = pc::key_event(name);
    if (!event) {
        throw std::invalid_argument("unknown key name: " + std::string(name));
    }
    impl_->events.push_back(std::move(*event));
}

void TestPc::mouse_to(int row, int column) {
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::mouse;
    event.row = row;
    event.column = column;
    impl_->events.push_back(std::move(event));
}

namespace {
pc::ScriptEvent button_event(pc::ScriptEvent::Kind kind, std::uint16_t buttons) {
    pc::ScriptEvent event;
    event.kind = kind;
    event.buttons = buttons;
    return event;
}
}  // namespace

void TestPc::press(std::uint16_t buttons) {
    impl_->events.push_back(button_event(pc::ScriptEvent::Kind::press, buttons));
}

void TestPc::release(std::uint16_t buttons) {
    impl_->events.push_back(button_event(pc::ScriptEvent::Kind::release, buttons));
}

void TestPc::click(std::uint16_t buttons) {
    impl_->events.push_back(button_event(pc::ScriptEvent::Kind::click, buttons));
}

void TestPc::wait(double seconds) {
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::wait;
    event.seconds = seconds;
    impl_->events.push_back(std::move(event));
}

void TestPc::then(std::function<void(pc::Machine&)> action) {
    pc::ScriptEvent event;
    event.kind = pc::ScriptEvent::Kind::action;
    event.action = std::move(action);
    impl_->events.push_back(std::move(event));
}

// ---- Running ----

namespace {
// Plays the queued events as the machine's front end for one run.
template <class Run>
auto play(pc::Machine& machine, std::vector<pc::ScriptEvent>& events, Run run) {
    pc::ScriptPlayer player(std::move(events));
    events.clear();
    machine.set_front_end(&player);
    struct Detach {
        pc::Machine& machine;
        ~Detach() { machine.set_front_end(nullptr); }
    } detach{machine};
    return run();
}
}  // namespace

pc::ProgramOutcome TestPc::run(std::string_view program, std::string_view tail) {
    return play(machine(), impl_->events, [&] {
        try {
            if (app::builtin_program(program) != nullptr) {
                return machine().run_builtin(program, tail);
            }
            return machine().execute(program, tail);
        } catch (const pc::MachineHalt& halt) {
            return pc::ProgramOutcome{0, halt.reason};
        }
    });
}

void TestPc::boot() {
    play(machine(), impl_->events, [&] {
        try {
            machine().boot();
        } catch (const pc::MachineHalt&) {
            // The script was used up at a poll: the session ends there.
        }
    });
}

// ---- Read-back ----

std::string TestPc::row(int row) {
    return machine().row_text(row);
}

std::string TestPc::row_attributes(int row) {
    return machine().row_attributes(row);
}

std::string TestPc::text(int row, int column, int length) {
    return machine().row_text(row).substr(static_cast<std::size_t>(column - 1),
                                          static_cast<std::size_t>(length));
}

std::uint8_t TestPc::attribute(int row, int column) {
    return static_cast<std::uint8_t>(
        machine().row_attributes(row).at(static_cast<std::size_t>(column - 1)));
}

std::vector<pc::Keystroke> TestPc::keys() {
    return machine().keyboard().contents();
}

const std::vector<pc::SoundEvent>& TestPc::sounds() {
    return machine().sounds();
}

}  // namespace zv::test
