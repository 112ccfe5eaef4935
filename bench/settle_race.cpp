#include "settle_race.h"

#include <algorithm>
#include <functional>
#include <string>

namespace zv::bench {

namespace {

constexpr int rounds = 7;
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

std::optional<double> median(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
    std::vector<Contestant> contestants = {
        {"zorpc", [&zorpc] { return zorpc.start("GO", ""); }, {}, {}}};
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
    const auto peer_median = [&](const char* name, bool bytes) -> std::optional<double> {
        for (const Contestant& contestant : contestants) {
            if (contestant.name == name) {
                return median(bytes ? contestant.bytes : contestant.milliseconds);
            }
        }
        return std::nullopt;
    };
    const std::optional<double> dialog_ms = peer_median("dialog", false);
    const std::optional<double> dialog_bytes = peer_median("dialog", true);
    const std::string rounds_note = "median of " + std::to_string(rounds) + " interleaved rounds";
    std::vector<Figure> figures = {
        {"zorpc --run GO to a settled menu (pty)", median(contestants[0].milliseconds), "ms",
         dialog_ms ? std::optional<double>(*dialog_ms / 2) : std::nullopt, false,
         rounds_note + ", default pacing, NO SOUND; target: half of dialog's time" +
             (dialog_ms ? "" : " (dialog is not installed)")},
        {"  dialog --menu, 144 items", dialog_ms, "ms", {}, false, ""},
        {"  whiptail --menu, 144 items", peer_median("whiptail", false), "ms", {}, false, ""},
        {"  bytes written until settled", median(contestants[0].bytes), "bytes", dialog_bytes,
         false, ""},
        {"  dialog's bytes", dialog_bytes, "bytes", {}, false, ""},
        {"  whiptail's bytes", peer_median("whiptail", true), "bytes", {}, false, ""},
    };
    return figures;
}

}  // namespace zv::bench
