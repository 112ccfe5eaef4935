#pragma once
// The emulated PC beside DOSBox: a Machine on drive folders of its own (A:
// the distribution disk, C:, D:, T: the test programs) whose loader also knows
// the DOS test programs (test_programs.h) and exercises by name, so that the
// same routines and the same command scripts run on both PCs and the tests
// compare what each left behind. KEYLATER's keystroke comes through a front
// end, once the machine's clock has passed its ticks; CLOCKAT sets the
// machine's clock, which runs on (programs spend little of it between).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/machine.h"
#include "support/headless_machine.h"

namespace zv::test {

class EmulatedPc {
  public:
    EmulatedPc();
    ~EmulatedPc();

    pc::Machine& machine() { return pc_.machine(); }
    std::filesystem::path drive(char letter) const;
    // The three program images on drive A.
    void insert_distribution_disk();
    // Runs "console" or "files" (the exercises) or a built-in program.
    pc::ProgramOutcome run(std::string_view program, std::string_view tail = "");
    // Runs the command lines as C:\AUTOEXEC.BAT of a prompt session (with
    // ECHO off and EXIT at its end, as DosBox::run has them); the batch file
    // is removed afterwards.
    void run_script(const std::vector<std::string>& commands);
    // The same without the EXIT: the prompt then reads typed commands until
    // the front end halts the machine (a script's end).
    void run_script_then_prompt(const std::vector<std::string>& commands);
    std::string screen_dump();

    class LaterKeys;

  private:
    void boot_with(const std::vector<std::string>& commands, bool exit_at_end);

    std::unique_ptr<LaterKeys> later_keys_;  // declared first: outlives the machine
    HeadlessMachine pc_;
};

}  // namespace zv::test
