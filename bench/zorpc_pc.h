#pragma once
// zorpc in interactive mode on a pseudo-terminal of its own (80x25,
// TERM=xterm-256color), the C: drive an installed system with a full grid
// of 144 entries, and the data folder a temporary one.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "menu_setup.h"
#include "pc/runtime/host_files.h"
#include "pty_session.h"

namespace zv::bench {

inline constexpr std::string_view quit_key = "\x1d";  // Ctrl+]
// The environment every program measured on a pseudo-terminal gets.
inline const std::vector<std::string> terminal_environment = {"TERM=xterm-256color",
                                                              "LC_ALL=C.UTF-8"};

class ZorpcPc {
  public:
    explicit ZorpcPc(const std::filesystem::path& zorpc);

    void configure(std::string_view cfg) { pc_.write_file("C:\\ZORVANT\\ZOR.CFG", cfg); }
    std::filesystem::path drive_c() const { return pc_.host_folder('C'); }

    // run_line: the --run option (empty: none, the prompt); pacing: the
    // --speed option (empty: the default pacing).
    PtySession start(std::string_view run_line, std::string_view pacing) const;
    std::unique_ptr<PtySession> start_kept(std::string_view run_line,
                                           std::string_view pacing) const;

  private:
    struct Command {
        std::vector<std::string> arguments, environment;
    };
    Command command(std::string_view run_line, std::string_view pacing) const;

    std::filesystem::path zorpc_;
    test::TestPc pc_;
    pc::TempFolder data_;  // the user data folder zorpc would otherwise use
};

// An xterm SGR report of the pointer moving with no button held.
std::string pointer_motion(int row, int column);

// Where a program is on PATH; nothing when it is not installed.
std::optional<std::filesystem::path> on_path(std::string_view name);

}  // namespace zv::bench
