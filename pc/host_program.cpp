// Placeholder until host programs land: nothing is a host program.
#include "pc/host_program.h"

namespace zv::pc {
bool is_host_executable(const std::filesystem::path&) { return false; }
HostRun run_host_program(const std::filesystem::path&, const std::vector<std::string>&,
                         const std::filesystem::path&, bool) {
    return HostRun{false, 0, "", "placeholder"};
}
}  // namespace zv::pc
