#include "settle_race.h"

#include <functional>
#include <string>

#include "pc/runtime/host_files.h"
#include "settled_frame.h"

namespace zv::bench {

namespace {

constexpr int rounds = 15;
constexpr int menu_items = 144;
// Output that pauses this long has settled: zorpc draws at least every
// 1/60 s while anything changes, the peers draw once.
constexpr double settle_seconds = 0.3;
constexpr double start_limit_seconds = 10;

struct Contestant {
    std::string name;
    std::function<PtySession()> start;
    std::vector<double> milliseconds;
    std::vector<double> bytes;
};

// dialog and whiptail take the same menu arguments: text, height, width,
// menu height, then tag and item for each entry.
std::function<PtySession()> peer(const std::filesystem::path& program) {
    std::vector<std::string> arguments = {
        program.string(), "--menu", "Choose an entry", "25", "80", "18"};
    for (int item = 0; item < menu_items; ++item) {
        arguments.push_back("A" + std::to_string(1000 + item).substr(1));
        arguments.push_back("Entry " + std::to_string(item));
    }
    return [arguments] { return PtySession(arguments, terminal_environment); };
}

// A terminal floor program drawing the frame file.
std::function<PtySession()> drawing_only(const char* program, const std::filesystem::path& frame) {
    const std::vector<std::string> arguments = {program, frame.string()};
    return [arguments] { return PtySession(arguments, terminal_environment); };
}

void run_once(Contestant& contestant) {
    PtySession session = contestant.start();
    const PtySession::Output output = session.read_until_quiet(settle_seconds, start_limit_seconds);
    if (output.quiet && output.bytes > 0) {
        contestant.milliseconds.push_back(output.last_byte_seconds * 1e3);
        contestant.bytes.push_back(static_cast<double>(output.bytes));
    }
}

}  // namespace

std::vector<Figure> settle_race(ZorpcPc& zorpc) {
    zorpc.configure(cfg_mouse_silent);
    // What no PC could skip: the process, the terminal and one frame of the
    // same menu through the same painter; and zorpc booted to its prompt.
    const pc::TempFolder frame_folder;
    const std::filesystem::path frame = frame_folder.path() / "menu.scr";
    write_settled_frame(frame);
    std::vector<Contestant> contestants = {
        {"zorpc", [&zorpc] { return zorpc.start("GO", ""); }, {}, {}},
        {"prompt", [&zorpc] { return zorpc.start("", ""); }, {}, {}},
        {"floor", drawing_only(TERMINAL_FLOOR_BINARY, frame), {}, {}},
        {"static floor", drawing_only(STATIC_TERMINAL_FLOOR_BINARY, frame), {}, {}}};
    for (const char* name : {"dialog", "whiptail"}) {
        if (const auto program = on_path(name)) {
            contestants.push_back({name, peer(*program), {}, {}});
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (Contestant& contestant : contestants) {
            run_once(contestant);
        }
    }
    const auto median_of = [&](const char* name, bool bytes) -> std::optional<double> {
        for (const Contestant& contestant : contestants) {
            if (contestant.name == name) {
                return median(bytes ? contestant.bytes : contestant.milliseconds);
            }
        }
        return std::nullopt;
    };
    const std::optional<double> dialog_ms = median_of("dialog", false);
    const std::optional<double> dialog_bytes = median_of("dialog", true);
    const std::string rounds_note = "median of " + std::to_string(rounds) + " interleaved rounds";
    std::vector<Figure> figures = {
        {"zorpc --run GO to a settled menu (pty)", median(contestants[0].milliseconds), "ms",
         dialog_ms ? std::optional<double>(*dialog_ms / 2) : std::nullopt, false,
         rounds_note + ", default pacing, NO SOUND; target: half of dialog's time" +
             (dialog_ms ? "" : " (dialog is not installed)")},
        {"  zorpc to its prompt (no --run)",
         median_of("prompt", false),
         "ms",
         {},
         false,
         "the same installed system, booted to the prompt"},
        {"  one frame through ncurses, nothing else",
         median_of("floor", false),
         "ms",
         {},
         false,
         "zv_terminal_floor: the settled menu drawn once by zorpc's painter, linked as zorpc"},
        {"  the same, linked wholly static",
         median_of("static floor", false),
         "ms",
         {},
         false,
         "the C library too: zorpc keeps it shared to load the sound library"},
        {"  dialog --menu, 144 items", dialog_ms, "ms", {}, false, ""},
        {"  whiptail --menu, 144 items", median_of("whiptail", false), "ms", {}, false, ""},
        {"  bytes written until settled", median(contestants[0].bytes), "bytes", dialog_bytes,
         false, ""},
        {"  dialog's bytes", dialog_bytes, "bytes", {}, false, ""},
        {"  whiptail's bytes", median_of("whiptail", true), "bytes", {}, false, ""},
    };
    return figures;
}

}  // namespace zv::bench
