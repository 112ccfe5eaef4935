#pragma once
// A headless machine for the DOSBox runs: drives A: (read-only), C: and D:
// on temporary folders, a front end that records when it steps aside and
// halts the machine at the first poll (the prompt after a batch file), and
// environment variables set for one test only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/host_files.h"
#include "pc/machine.h"
#include "pc/machine_halt.h"

namespace zv::pc {

class AsideFrontEnd : public FrontEnd {
  public:
    void on_poll(Machine&) override { throw MachineHalt{"at the prompt"}; }
    void suspend() override { events.push_back("suspend"); }
    void resume() override { events.push_back("resume"); }
    bool owns_terminal() const override { return terminal; }

    bool terminal = false;
    std::vector<std::string> events;
};

// Sets (or, with nothing, removes) an environment variable until it goes.
class ScopedVariable {
  public:
    ScopedVariable(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

class DosboxTest : public ::testing::Test {
  protected:
    DosboxTest() {
        for (const char* drive : {"A", "C", "D"}) {
            std::filesystem::create_directories(root.path() / drive);
        }
        config.drives[0] = DriveMapping{root.path() / "A", true, std::nullopt};
        config.drives[2] = DriveMapping{root.path() / "C", false, std::nullopt};
        config.drives[3] = DriveMapping{root.path() / "D", false, std::nullopt};
        config.virtual_clock = DosDateTime{2026, 12, 21, 9, 0, 0};
        config.printer_file = root.path() / "PRN.TXT";
    }

    Machine& machine() {
        if (!machine_) {
            machine_ = std::make_unique<Machine>(config);
            machine_->set_front_end(&front_end);
        }
        return *machine_;
    }
    // The canonical host path of a drive's folder, as DOSBox gets it.
    std::string folder(const char* drive) const {
        return std::filesystem::canonical(root.path() / drive).string();
    }
    std::string screen() {
        std::string rows;
        for (int row = 1; row <= 25; ++row) {
            rows += machine().row_text(row) + "\n";
        }
        return rows;
    }

    TempFolder root;
    MachineConfig config;
    AsideFrontEnd front_end;

  private:
    std::unique_ptr<Machine> machine_;
};

}  // namespace zv::pc
