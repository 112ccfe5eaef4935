#pragma once
// What every headless test machine starts from: a temporary folder holding a
// host folder per mapped drive and the printer file, a virtual clock at
// 12-21-2026 09:00:00, the built-in programs with the standard shell and host
// programs, and the machine made at its first use, so that a fixture can
// still change the configuration before that.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pc/machine/machine.h"
#include "pc/runtime/host_files.h"

namespace zv::test {

class HeadlessMachine {
  public:
    HeadlessMachine();
    ~HeadlessMachine();
    HeadlessMachine(const HeadlessMachine&) = delete;
    HeadlessMachine& operator=(const HeadlessMachine&) = delete;

    // Maps a drive onto a folder below the root (by default named by its
    // letter), made when missing; returns the folder.
    std::filesystem::path map_drive(char letter, bool read_only = false,
                                    std::optional<std::uint64_t> size_limit = std::nullopt,
                                    std::string folder = {});
    // The temporary folder that holds the drives' folders.
    const pc::TempFolder& folder() const { return root_; }

    // Made from config with front_end at the first call.
    pc::Machine& machine();
    bool made() const { return machine_ != nullptr; }

    pc::MachineConfig config;
    pc::FrontEnd* front_end = nullptr;

  private:
    pc::TempFolder root_;  // declared first: removed after the machine is gone
    std::unique_ptr<pc::Machine> machine_;
};

}  // namespace zv::test
