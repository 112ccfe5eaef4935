// The program reads 1,000 bytes from its terminal, as cat or an editor
// would, and then makes a file: the time from the paste's first byte to the
// file. Interleaved rounds, medians.

#include "paste_figures.h"

#include <filesystem>
#include <string>

#include "pc/runtime/host_files.h"

namespace zv::bench {

namespace {

constexpr int rounds = 5;
constexpr double start_seconds = 0.5;  // the program started and waiting
constexpr double limit_seconds = 20;
constexpr std::size_t pasted_bytes = 1000;

// 20 lines of 49 characters, each with its carriage return, as a terminal
// sends a paste.
std::string pasted_text() {
    std::string text;
    for (int line = 0; text.size() < pasted_bytes; ++line) {
        for (int column = 0; column < 49; ++column) {
            text += static_cast<char>('!' + (line * 49 + column) % 94);
        }
        text += '\r';
    }
    return text;
}

// Sends the paste, then reads what the terminal shows until the program
// has made its file; the milliseconds that took, or nothing.
std::optional<double> paste_into(PtySession& session, std::string_view paste,
                                 const std::filesystem::path& read_file) {
    std::filesystem::remove(read_file);
    session.read_until_quiet(start_seconds, limit_seconds);
    const double start = session.seconds_since_start();
    session.send(paste);
    while (!std::filesystem::exists(read_file)) {
        if (session.seconds_since_start() - start > limit_seconds) {
            return std::nullopt;
        }
        session.read_for(0.0002);
    }
    return (session.seconds_since_start() - start) * 1e3;
}

}  // namespace

std::vector<Figure> paste_figures(ZorpcPc& zorpc) {
    const std::filesystem::path read_file = zorpc.drive_c() / "READ.TXT";
    const std::filesystem::path program = zorpc.drive_c() / "HOST.COM";
    pc::write_host_file(program, "#!/bin/sh\nhead -c " + std::to_string(pasted_bytes) +
                                     " > /dev/null\n: > '" + read_file.string() + "'\nsleep 1\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string text = pasted_text();
    std::vector<double> in_zorpc, direct;
    for (int round = 0; round < rounds; ++round) {
        PtySession pc = zorpc.start("HOST", "");
        if (const auto milliseconds = paste_into(pc, "\x1b[200~" + text + "\x1b[201~", read_file)) {
            in_zorpc.push_back(*milliseconds);
        }
        pc.finish(quit_key, 5);
        PtySession own({program.string()}, terminal_environment);
        if (const auto milliseconds = paste_into(own, text, read_file)) {
            direct.push_back(*milliseconds);
        }
    }
    const std::string note = "median of " + std::to_string(rounds) +
                             " interleaved rounds: from the paste's first byte to the program's "
                             "file, once it has read " +
                             std::to_string(pasted_bytes) + " bytes (20 lines)";
    return {
        {"paste of 1,000 characters into a host program", median(in_zorpc), "ms", 100, true, note},
        {"  the same on a terminal of its own", median(direct), "ms", {}, true, ""},
    };
}

}  // namespace zv::bench
