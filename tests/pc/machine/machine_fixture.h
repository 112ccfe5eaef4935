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

#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/runtime/failure_trap.h"
#include "pc/standard_parts.h"
#include "support/headless_machine.h"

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
        pc_.map_drive('C');
        pc_.map_drive('D');
        pc_.front_end = &input;
    }

    Machine& machine() { return pc_.machine(); }
    std::filesystem::path host(const std::string& relative) const {
        return pc_.folder().path() / relative;
    }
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

    StepFrontEnd input;  // declared first: outlives the machine

  private:
    test::HeadlessMachine pc_;

  protected:
    MachineConfig& config = pc_.config;
};

}  // namespace zv::pc
