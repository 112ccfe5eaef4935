/*
 * Prepares one installed C: drive and starts zorpc on it, each time in a new pseudo-terminal
 * session. Both start functions build their command line and environment through command, so they
 * differ only in how the session is handed back. The drive is shared by successive sessions, so a
 * configuration written with configure applies to those started afterwards.
 */
#include "zorpc_pc.h"

#include <unistd.h>

#include <cstdlib>

namespace zv::bench {

ZorpcPc::ZorpcPc(const std::filesystem::path& zorpc) : zorpc_(zorpc) {
    install_menu(pc_, cfg_mouse, 144);
}

ZorpcPc::Command ZorpcPc::command(std::string_view run_line, std::string_view pacing) const {
    std::vector<std::string> arguments = {zorpc_.string(), "--drive",
                                          "C=" + pc_.host_folder('C').string(), "--printer",
                                          (data_.path() / "PRN.TXT").string()};
    if (!run_line.empty()) {
        arguments.insert(arguments.end(), {"--run", std::string(run_line)});
    }
    if (!pacing.empty()) {
        arguments.insert(arguments.end(), {"--speed", std::string(pacing)});
    }
    std::vector<std::string> environment = terminal_environment;
    // Points zorpc's user data at the temporary folder, away from the real user's.
    environment.push_back("XDG_DATA_HOME=" + data_.path().string());
    return Command{arguments, environment};
}

PtySession ZorpcPc::start(std::string_view run_line, std::string_view pacing) const {
    const Command run = command(run_line, pacing);
    return PtySession(run.arguments, run.environment);
}

std::unique_ptr<PtySession> ZorpcPc::start_kept(std::string_view run_line,
                                                std::string_view pacing) const {
    const Command run = command(run_line, pacing);
    // A PtySession can't be copied or moved, so a caller that must store one gets it on the heap.
    return std::make_unique<PtySession>(run.arguments, run.environment);
}

std::string pointer_motion(int row, int column) {
    // The column goes before the row: row 3, column 10 ends in 10;3M.
    return "\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

std::optional<std::filesystem::path> on_path(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        // Drops the folder and its colon; the last folder has no colon, so everything goes and the
        // loop ends.
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    return std::nullopt;
}

}  // namespace zv::bench
