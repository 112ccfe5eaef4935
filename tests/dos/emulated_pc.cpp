#include "dos/emulated_pc.h"

#include <cstdlib>
#include <system_error>

#include "dos/tools/console_exercise.h"
#include "dos/tools/files_exercise.h"
#include "dos/tools/screen_dump.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {
pc::ProgramMain exercise(std::string_view name) {
    if (name == "console") {
        return &dos_tools::console_exercise;
    }
    if (name == "files") {
        return &dos_tools::files_exercise;
    }
    return pc::builtin_program(name);
}
}  // namespace

EmulatedPc::EmulatedPc() {
    std::string pattern = (fs::temp_directory_path() / "zv-emulated-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    drive_c_ = pattern;
    pc::MachineConfig config;
    config.drives[2] = pc::DriveMapping{drive_c_, false, std::nullopt};
    config.virtual_clock = pc::DosDateTime{2026, 12, 21, 9, 0, 0};
    config.pacing_microseconds = 0;
    config.programs = &exercise;
    machine_ = std::make_unique<pc::Machine>(config);
}

EmulatedPc::~EmulatedPc() {
    machine_.reset();
    std::error_code ignored;
    fs::remove_all(drive_c_, ignored);
}

pc::ProgramOutcome EmulatedPc::run(std::string_view program, std::string_view tail) {
    return machine_->run_builtin(program, tail);
}

std::string EmulatedPc::screen_dump() {
    return dos_tools::screen_dump(*machine_);
}

}  // namespace zv::test
