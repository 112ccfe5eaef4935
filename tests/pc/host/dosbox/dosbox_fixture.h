#pragma once
// A headless machine for the DOSBox runs: drives A: (read-only), C: and D:
// on temporary folders, a front end that records when it steps aside and
// halts the machine at the first poll (the prompt after a batch file),
// environment variables set for one test only, and for runs of DOSBox
// itself: whether it is installed, a headless display, and a watchdog.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/host/program.h"
#include "pc/host/running_program.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/runtime/host_files.h"
#include "support/headless_machine.h"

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

// A DOS .COM program: creates ARGS.TXT in the current directory, writes its
// command tail (PSP 80h: length, 81h: text) into it, closes it and exits.
//   100 mov ah,3Ch / xor cx,cx / mov dx,128h / int 21h / jc 123h
//   10B mov bx,ax / mov ah,40h / mov cl,[80h] / xor ch,ch / mov dx,81h / int 21h
//   11A mov ah,3Eh / int 21h / mov ax,4C00h / int 21h
//   123 mov ax,4C01h / int 21h
//   128 "ARGS.TXT",0
inline const std::string write_args_com(
    "\xB4\x3C\x31\xC9\xBA\x28\x01\xCD\x21\x72\x18"
    "\x89\xC3\xB4\x40\x8A\x0E\x80\x00\x30\xED\xBA\x81\x00\xCD\x21"
    "\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21"
    "\xB8\x01\x4C\xCD\x21"
    "ARGS.TXT\x00",
    49);

inline bool dosbox_installed() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path == nullptr ? "" : path;
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        if (is_host_executable(std::filesystem::path(folders.substr(0, end)) / "dosbox")) {
            return true;
        }
        folders.remove_prefix(end == std::string_view::npos ? folders.size() : end + 1);
    }
    return false;
}

// DOSBox unseen and unheard, and killed should it still run after 20
// seconds, so that it can never hang a test run.
class HeadlessDosbox {
  public:
    HeadlessDosbox()
        : done_(finished_.get_future()), watchdog_([this] {
              if (done_.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
                  end_running_host_program();
              }
          }) {}
    ~HeadlessDosbox() {
        finished_.set_value();
        watchdog_.join();
    }
    HeadlessDosbox(const HeadlessDosbox&) = delete;
    HeadlessDosbox& operator=(const HeadlessDosbox&) = delete;

  private:
    ScopedVariable video_{"SDL_VIDEODRIVER", "dummy"};
    ScopedVariable audio_{"SDL_AUDIODRIVER", "dummy"};
    std::promise<void> finished_;
    std::future<void> done_;
    std::thread watchdog_;
};

class DosboxTest : public ::testing::Test {
  protected:
    DosboxTest() {
        pc_.map_drive('A', true);
        pc_.map_drive('C');
        pc_.map_drive('D');
        pc_.front_end = &front_end;
    }

    Machine& machine() { return pc_.machine(); }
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

    AsideFrontEnd front_end;  // declared first: outlives the machine

  private:
    zv::test::HeadlessMachine pc_;

  protected:
    const TempFolder& root = pc_.folder();
    MachineConfig& config = pc_.config;
};

}  // namespace zv::pc
