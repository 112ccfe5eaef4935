// zorpc in interactive mode on a pseudo-terminal of its own, the C: drive an
// installed system with a full grid of 144 entries and the mouse in use.

#include "terminal_figures.h"

#include <string>

#include "idle_figures.h"
#include "paste_figures.h"
#include "settle_race.h"
#include "zorpc_pc.h"

namespace zv::bench {

namespace {

// Output that pauses this long has settled: the front end draws at least
// every 1/60 s while anything changes.
constexpr double settle_seconds = 0.5;
constexpr double start_limit_seconds = 10;

Figure missing(Figure figure, std::string why) {
    figure.measured.reset();
    figure.note = std::move(why);
    return figure;
}

// The bytes of a pointer move and of passes with nothing new, and the peak
// resident memory of the run; pacing off, and no sound.
void pointer_figures(ZorpcPc& zorpc, std::vector<Figure>& figures) {
    Figure move_bytes{
        "bytes for a one-cell pointer move",
        {},
        "bytes",
        100,
        false,
        "down the gap between two entry columns: only the pointer's two cells change"};
    Figure leave_bytes{"  bytes for a move off an entry",          {}, "bytes", {}, false,
                       "highlight and both button bars change too"};
    Figure quiet_bytes{"bytes for passes with no change",
                       {},
                       "bytes",
                       0,
                       false,
                       "one second of pointer-loop passes with nothing new"};
    Figure memory{"peak resident memory of zorpc", {}, "MiB", 16, true, ""};

    zorpc.configure(cfg_mouse_silent);
    PtySession session = zorpc.start("GO", "0");
    const PtySession::Output menu = session.read_until_quiet(settle_seconds, start_limit_seconds);
    if (!menu.quiet || menu.bytes == 0) {
        const char* why = menu.bytes == 0 ? "zorpc wrote nothing" : "the output never settled";
        for (Figure* figure : {&move_bytes, &leave_bytes, &quiet_bytes, &memory}) {
            figures.push_back(missing(*figure, why));
        }
        return;
    }
    auto move_to = [&](int row, int column) {
        session.send(pointer_motion(row, column));
        return static_cast<double>(session.read_until_quiet(settle_seconds, 5).bytes);
    };
    // Over an entry the pointer loop rewrites the lit cell at every pass,
    // which takes the pointer off it, as on DOS: a move inside it shows
    // nothing. Between two entry columns nothing is rewritten.
    move_to(3, 5);  // the first report puts the pointer on the first entry
    move_to(3, 9);
    leave_bytes.measured = move_to(3, 10);
    move_bytes.measured = move_to(4, 10);
    quiet_bytes.measured = static_cast<double>(session.read_for(1).bytes);

    if (const auto usage = session.finish(quit_key, 5)) {
        memory.measured = static_cast<double>(usage->ru_maxrss) / 1024;
    } else {
        memory = missing(memory, "zorpc did not end on Ctrl+]");
    }
    figures.insert(figures.end(), {move_bytes, leave_bytes, quiet_bytes, memory});
}

// With the chirp: the time the user waits for the pointer.
Figure settle_with_sound(ZorpcPc& zorpc) {
    Figure figure{"  the same with SOUND (chirp)", {}, "ms", {}, true, ""};
    zorpc.configure(cfg_mouse);
    PtySession session = zorpc.start("GO", "");
    const PtySession::Output menu = session.read_until_quiet(settle_seconds, start_limit_seconds);
    if (!menu.quiet || menu.bytes == 0) {
        return missing(figure, "the output never settled");
    }
    figure.measured = menu.last_byte_seconds * 1e3;
    session.finish(quit_key, 5);
    return figure;
}

}  // namespace

std::vector<Figure> terminal_figures(const std::filesystem::path& zorpc_binary,
                                     const std::vector<std::filesystem::path>& dos_builds) {
    ZorpcPc zorpc(zorpc_binary);
    std::vector<Figure> figures = settle_race(zorpc);
    figures.push_back(settle_with_sound(zorpc));
    pointer_figures(zorpc, figures);
    for (Figure& figure : paste_figures(zorpc)) {
        figures.push_back(std::move(figure));
    }
    for (Figure& figure : idle_figures(zorpc_binary, dos_builds)) {
        figures.push_back(std::move(figure));
    }
    return figures;
}

}  // namespace zv::bench
