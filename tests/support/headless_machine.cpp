/*
 * Collects drive folders and settings in a temporary root, then builds the machine from them at
 * the first call of machine(). Drives mapped through map_drive() must therefore come before that
 * call.
 */
#include "support/headless_machine.h"

#include <cctype>
#include <stdexcept>

#include "app/builtin_programs.h"
#include "pc/standard_parts.h"

namespace zv::test {

HeadlessMachine::HeadlessMachine() {
    config.virtual_clock = DosDateTime{2026, 12, 21, 9, 0, 0};
    config.printer_file = root_.path() / "PRN.TXT";
    config.programs = &app::builtin_program;
}

HeadlessMachine::~HeadlessMachine() {
    // No machine exists if machine() was not called. Otherwise the front end, which this class
    // does not own, is detached before the machine goes.
    if (machine_) {
        machine_->set_front_end(nullptr);
    }
}

std::filesystem::path HeadlessMachine::map_drive(char letter, bool read_only,
                                                 std::optional<std::uint64_t> size_limit,
                                                 std::string folder) {
    // Either case works: 'c' and 'C' both give 2. The cast keeps toupper defined for negative
    // chars.
    const int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (drive < 0 || drive >= 26) {
        throw std::invalid_argument(std::string("no such drive letter: ") + letter);
    }
    if (folder.empty()) {
        folder = std::string(1, static_cast<char>('A' + drive));
    }
    const std::filesystem::path host = root_.path() / folder;
    std::filesystem::create_directories(host);
    config.drives[static_cast<std::size_t>(drive)] = pc::DriveMapping{host, read_only, size_limit};
    return host;
}

pc::Machine& HeadlessMachine::machine() {
    if (!machine_) {
        machine_ = std::make_unique<pc::Machine>(pc::with_standard_parts(config));
        machine_->set_front_end(front_end);
    }
    return *machine_;
}

}  // namespace zv::test
