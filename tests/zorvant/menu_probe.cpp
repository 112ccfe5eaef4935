#include "menu_probe.h"

#include <filesystem>

namespace zv::test {

void replace_menu_program(TestPc& pc) {
    pc.write_file("C:\\ZORVANT\\ZOR.EXE",
                  "#!/bin/sh\n"
                  "echo \"$*\" > STARTED.RUN\n");
    std::filesystem::permissions(pc.host_folder('C') / "ZORVANT" / "ZOR.EXE",
                                 std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
}

std::optional<std::string> menu_started(TestPc& pc) {
    for (const char* folder : {"C:\\ZORVANT", "C:\\ZORVANT\\GAMES"}) {
        if (const auto noted = pc.read_file(std::string(folder) + "\\STARTED.RUN")) {
            const std::string arguments = noted->substr(0, noted->find('\n'));
            return std::string(folder) + (arguments.empty() ? "" : " " + arguments);
        }
    }
    return std::nullopt;
}

}  // namespace zv::test
