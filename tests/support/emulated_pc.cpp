#include "support/emulated_pc.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app/builtin_programs.h"
#include "dos/tools/console_exercise.h"
#include "dos/tools/files_exercise.h"
#include "dos/tools/screen_dump.h"
#include "dos/tools/test_programs.h"
#include "pc/devices/clock.h"
#include "pc/machine/program_image.h"

namespace zv::test {

namespace fs = std::filesystem;

// Keystrokes due at times of the machine's clock, delivered at its polls.
class EmulatedPc::LaterKeys final : public pc::FrontEnd {
  public:
    void add(double due, pc::Keystroke key) { keys_.emplace_back(due, key); }
    void on_poll(pc::Machine& machine) override {
        for (auto key = keys_.begin(); key != keys_.end();) {
            if (machine.elapsed_seconds() >= key->first && machine.keyboard().push(key->second)) {
                key = keys_.erase(key);
            } else {
                ++key;
            }
        }
    }

  private:
    std::vector<std::pair<double, pc::Keystroke>> keys_;
};

namespace {
// KEYLATER on the emulated PC: the keystroke goes to the machine's front end.
void keylater_program(Platform& platform) {
    auto& machine = static_cast<pc::Machine&>(platform);
    auto* later = dynamic_cast<EmulatedPc::LaterKeys*>(machine.front_end());
    const dos_tools::LaterKey key = dos_tools::later_key(dos_tools::tail_text(platform));
    later->add(machine.elapsed_seconds() + key.ticks / 18.2,
               pc::Keystroke{static_cast<std::uint8_t>(key.key & 0xFF),
                             static_cast<std::uint8_t>(key.key >> 8)});
}

// CLOCKAT on the emulated PC: the machine's clock is set to the date and to
// the time of day of the held tick count, and runs on from there.
void clockat_program(Platform& platform) {
    auto& machine = static_cast<pc::Machine&>(platform);
    const dos_tools::HeldClock held = dos_tools::held_clock(dos_tools::tail_text(platform));
    machine.clock().set_date(held.year, held.month, held.day);
    machine.clock().set_time(dos_tools::hundredths_of_ticks(held.ticks));
}

pc::ProgramMain program_by_name(std::string_view name) {
    if (name == "keylater") {
        return &keylater_program;
    }
    if (name == "clockat") {
        return &clockat_program;
    }
    if (name == "console") {
        return &dos_tools::console_exercise;
    }
    if (name == "files") {
        return &dos_tools::files_exercise;
    }
    if (name == "keys") {
        return &dos_tools::keys_program;
    }
    if (name == "scrdump") {
        return &dos_tools::scrdump_program;
    }
    if (name == "args") {
        return &dos_tools::args_program;
    }
    return app::builtin_program(name);
}

void write_image(const fs::path& file, std::string_view program) {
    std::ofstream(file, std::ios::binary) << pc::make_program_image(program);
}
}  // namespace

EmulatedPc::EmulatedPc() : later_keys_(std::make_unique<LaterKeys>()) {
    for (const char letter : {'A', 'C', 'D', 'T'}) {
        pc_.map_drive(letter, false, std::nullopt,
                      std::string(1, static_cast<char>(std::tolower(letter))));
    }
    for (const char* program : {"keys", "scrdump", "args", "keylater", "clockat"}) {
        std::string file = program;
        for (char& c : file) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        write_image(drive('T') / (file + ".EXE"), program);
    }
    pc_.config.programs = &program_by_name;
    pc_.front_end = later_keys_.get();
    pc_.machine();
}

EmulatedPc::~EmulatedPc() = default;

fs::path EmulatedPc::drive(char letter) const {
    return pc_.folder().path() / std::string(1, static_cast<char>(std::tolower(letter)));
}

void EmulatedPc::insert_distribution_disk() {
    write_image(drive('A') / "ZORVANT.EXE", "zorvant");
    write_image(drive('A') / "ZOR.EXE", "zor");
    write_image(drive('A') / "ZORSAV.EXE", "zorsav");
}

pc::ProgramOutcome EmulatedPc::run(std::string_view program, std::string_view tail) {
    return pc_.machine().run_builtin(program, tail);
}

void EmulatedPc::run_script(const std::vector<std::string>& commands) {
    boot_with(commands, true);
}

void EmulatedPc::run_script_then_prompt(const std::vector<std::string>& commands) {
    boot_with(commands, false);
}

void EmulatedPc::boot_with(const std::vector<std::string>& commands, bool exit_at_end) {
    const fs::path autoexec = drive('C') / "AUTOEXEC.BAT";
    {
        std::ofstream out(autoexec, std::ios::binary);
        out << "@ECHO OFF\r\n";
        for (const std::string& command : commands) {
            out << command << "\r\n";
        }
        if (exit_at_end) {
            out << "EXIT\r\n";
        }
    }
    pc_.machine().boot();
    fs::remove(autoexec);
}

std::string EmulatedPc::screen_dump() {
    return dos_tools::screen_dump(pc_.machine());
}

}  // namespace zv::test
