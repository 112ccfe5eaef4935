#pragma once
// The emulated PC beside DOSBox: a Machine on its own drive C folder whose
// loader knows the DOS test programs' exercises by name, so that one routine
// runs on both PCs and the tests compare what each left behind.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace zv::test {

class EmulatedPc {
  public:
    EmulatedPc();
    ~EmulatedPc();

    pc::Machine& machine() { return *machine_; }
    const std::filesystem::path& drive_c() const { return drive_c_; }
    // Runs "console" or "files" (the exercises) or a built-in program.
    pc::ProgramOutcome run(std::string_view program, std::string_view tail = "");
    std::string screen_dump();

  private:
    std::filesystem::path drive_c_;
    std::unique_ptr<pc::Machine> machine_;
};

}  // namespace zv::test
