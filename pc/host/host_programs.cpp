// The machine's way to host executables and to real DOS programs.

#include "pc/host/dosbox/runner.h"
#include "pc/host/program.h"
#include "pc/host/screen_program.h"

namespace zv::pc {

namespace {
class Runners final : public HostPrograms {
  public:
    bool is_host_executable(int file) override { return pc::is_host_executable(file); }
    HostRun run_host(const HostStart& start) override { return run_host_program(start); }
    HostRun run_on_screen(Machine& machine, const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& working_directory, int program_file,
                          int working_folder) override {
        return pc::run_on_screen(machine, program, arguments, working_directory, program_file,
                                 working_folder);
    }
    DosProgramRun run_dos(const DosFileSystem& files, const std::string& dos_path,
                          const std::string& name, const std::vector<std::string>& words,
                          const DosboxSetup& setup, FrontEnd* terminal) override {
        return run_in_dosbox(files, dos_path, name, words, setup, terminal);
    }
};
}  // namespace

HostPrograms& host_programs() {
    static Runners runners;
    return runners;
}

}  // namespace zv::pc
