#pragma once
// A headless Machine on temporary drive folders (C: and D:), a virtual clock,
// and a front end of the test's own that feeds input one step per poll.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/builtin_programs.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/runtime/failure_trap.h"
#include "pc/standard_parts.h"

namespace zv::pc {

// Runs one queued step at each poll; counts polls; hears sounds.
class StepFrontEnd : public FrontEnd {
  public:
    void on_poll(Machine& machine) override {
        ++polls;
        if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step(machine);
        } else if (halt_when_done) {
            throw MachineHalt{"steps used up"};
        }
    }
    void on_sound(const SoundEvent& event) override { heard.push_back(event); }

    std::deque<std::function<void(Machine&)>> steps;
    bool halt_when_done = false;
    int polls = 0;
    std::vector<SoundEvent> heard;
};

class MachineTest : public ::testing::Test {
  protected:
    MachineTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-core-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "C");
        std::filesystem::create_directories(root_ / "D");
        config.drives[2] = DriveMapping{root_ / "C", false, std::nullopt};
        config.drives[3] = DriveMapping{root_ / "D", false, std::nullopt};
        config.virtual_clock = DosDateTime{2026, 12, 21, 9, 0, 0};
        config.printer_file = root_ / "PRN.TXT";
        config.programs = &app::builtin_program;
    }
    ~MachineTest() override {
        machine_.reset();
        std::error_code ignored;
        std::filesystem::permissions(root_ / "C", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }

    Machine& machine() {
        if (!machine_) {
            machine_ = std::make_unique<Machine>(with_standard_parts(config));
            machine_->set_front_end(&input);
        }
        return *machine_;
    }
    std::filesystem::path host(const std::string& relative) const { return root_ / relative; }
    void write_host(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories(host(relative).parent_path());
        std::ofstream(host(relative), std::ios::binary) << bytes;
    }
    std::string read_host(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The failure number an operation raises, 0 when it raises none.
    template <class Operation>
    int failure_of(Operation operation) {
        try {
            operation();
        } catch (const ProgramFailure& failure) {
            return failure.code;
        }
        return 0;
    }
    Registers call(std::uint8_t number, Registers registers) {
        machine().interrupt(number, registers);
        return registers;
    }

    MachineConfig config;
    StepFrontEnd input;

  private:
    std::filesystem::path root_;
    std::unique_ptr<Machine> machine_;
};

}  // namespace zv::pc
