#pragma once
// A headless Machine for the interpreter: a temporary folder for C: (and A:
// on demand), a virtual clock, keys typed one per poll, the machine halted
// when they are used up, and small programs of the test's own.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "support/headless_machine.h"

namespace zv::pc::test {

// Stores one keystroke into the BIOS buffer at each poll; halts the
// machine when none is left.
class KeyFeeder : public FrontEnd {
  public:
    void on_poll(Machine& machine) override {
        if (keys.empty()) {
            throw MachineHalt{"keys used up"};
        }
        machine.keyboard().push(keys.front());
        keys.pop_front();
    }
    std::deque<Keystroke> keys;
};

// The programs that program images name in these tests:
//   args     prints its command tail in brackets
//   park     puts the cursor at row 10, column 5 and prints nothing
//   hand     stores "MYGAME" and Enter in the keyboard buffer and ends
//   com, exe print their own name
//   listing  runs the menu's listing command through the interpreter
ProgramMain shell_test_programs(std::string_view name);

class ShellMachine : public ::testing::Test {
  protected:
    ShellMachine();
    ~ShellMachine() override;

    Machine& machine();
    void add_drive_a();
    // A host file below the drives' folder ("C/ZORVANT/GO.BAT"), dated
    // 12-21-2026 09:05.
    void write(const std::string& relative, std::string_view bytes);
    void image(const std::string& relative, std::string_view program);
    void make_folder(const std::string& relative);
    std::optional<std::string> read(const std::string& relative) const;
    // The host path of a file or folder below the drives' folder.
    std::filesystem::path host_path(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Every file and folder below a folder ("C"), by its path below it with
    // "/" between the parts: a file's bytes, "<DIR>" for a folder.
    std::map<std::string, std::string> tree(const std::string& relative) const;

    // Each character one keystroke; "\r" is Enter.
    void type(std::string_view text);
    // The prompt session until the keys are used up (or EXIT).
    void boot();
    // A screen row without the blanks at its end.
    std::string row(int number);
    // Rows first to last, each as row() gives it.
    std::vector<std::string> rows(int first, int last);

    KeyFeeder feeder;  // declared first: outlives the machine

  private:
    zv::test::HeadlessMachine pc_;

  protected:
    MachineConfig& config = pc_.config;
};

}  // namespace zv::pc::test
