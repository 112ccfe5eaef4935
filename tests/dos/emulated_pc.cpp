/*
 * Builds an emulated machine inside the test process with the same drive letters as the DOSBox
 * side. The constructor makes the folders, writes program images to drive T and then creates the
 * machine, which is given program_by_name to turn names into functions. run starts a program by
 * name at once, while run_script boots the machine with an AUTOEXEC.BAT made from the commands.
 * Both leave their files in the drive folders.
 */
#include "dos/emulated_pc.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "dos/tools/console_exercise.h"
#include "dos/tools/files_exercise.h"
#include "dos/tools/screen_dump.h"
#include "dos/tools/test_programs.h"
#include "pc/program_image.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {
// Names match exactly and in lower case. The test programs are tried first; other names go to the
// built-in list.
pc::ProgramMain program_by_name(std::string_view name) {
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
    return pc::builtin_program(name);
}

// The temporary stream closes at the end of the statement, so the image is complete when this
// returns.
void write_image(const fs::path& file, std::string_view program) {
    std::ofstream(file, std::ios::binary) << pc::make_program_image(program);
}
}  // namespace

EmulatedPc::EmulatedPc() {
    std::string pattern = (fs::temp_directory_path() / "zv-emulated-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    root_ = pattern;
    pc::MachineConfig config;
    for (const char letter : {'A', 'C', 'D', 'T'}) {
        fs::create_directories(drive(letter));
        // Drives are indexed from A: A is 0, C is 2, D is 3 and T is 19. Letters not in the list
        // keep the default.
        config.drives[static_cast<std::size_t>(letter - 'A')] =
            pc::DriveMapping{drive(letter), false, std::nullopt};
    }
    for (const char* program : {"keys", "scrdump", "args"}) {
        std::string file = program;
        // The file name is upper case but the image is made with the lower-case name that
        // program_by_name expects: KEYS.EXE holds "keys".
        for (char& c : file) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        write_image(drive('T') / (file + ".EXE"), program);
    }
    config.virtual_clock = pc::DosDateTime{2026, 12, 21, 9, 0, 0};
    config.pacing_microseconds = 0;
    config.programs = &program_by_name;
    machine_ = std::make_unique<pc::Machine>(config);
}

EmulatedPc::~EmulatedPc() {
    // The machine goes before its drive folders do. Left to member destruction it would still
    // exist while they are removed.
    machine_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path EmulatedPc::drive(char letter) const {
    return root_ / std::string(1, static_cast<char>(std::tolower(letter)));
}

void EmulatedPc::insert_distribution_disk() {
    write_image(drive('A') / "ZORVANT.EXE", "zorvant");
    write_image(drive('A') / "ZOR.EXE", "zor");
    write_image(drive('A') / "ZORSAV.EXE", "zorsav");
}

pc::ProgramOutcome EmulatedPc::run(std::string_view program, std::string_view tail) {
    return machine_->run_builtin(program, tail);
}

void EmulatedPc::run_script(const std::vector<std::string>& commands) {
    const fs::path autoexec = drive('C') / "AUTOEXEC.BAT";
    {
        // The block closes the file before boot needs it. Binary mode with explicit CR LF gives
        // DOS line ends on the host.
        std::ofstream out(autoexec, std::ios::binary);
        out << "@ECHO OFF\r\n";
        for (const std::string& command : commands) {
            out << command << "\r\n";
        }
        out << "EXIT\r\n";
    }
    machine_->boot();
    // Removed afterwards so that it does not appear among the files on C.
    fs::remove(autoexec);
}

std::string EmulatedPc::screen_dump() {
    return dos_tools::screen_dump(*machine_);
}

}  // namespace zv::test
