// zorpc in interactive mode on a pseudo-terminal of its own, the C: drive an
// installed system with a full grid of 144 entries and the mouse in use.

#include "terminal_figures.h"

#include <functional>
#include <string>

#include "menu_setup.h"
#include "pc/runtime/host_files.h"
#include "pty_session.h"

namespace zv::bench {

namespace {

// Output that pauses this long has settled: the front end draws at least
// every 1/60 s while anything changes.
constexpr double settle_seconds = 0.5;
constexpr double start_limit_seconds = 10;
constexpr double cpu_window_seconds = 10;
constexpr std::string_view quit_key = "\x1d";  // Ctrl+]

// An xterm SGR report of the pointer moving with no button held.
std::string pointer_motion(int row, int column) {
    return "\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

class Zorpc {
  public:
    explicit Zorpc(const std::filesystem::path& zorpc) : zorpc_(zorpc) {
        install_menu(pc_, cfg_mouse, 144);
    }

    void configure(std::string_view cfg) { pc_.write_file("C:\\ZORVANT\\ZOR.CFG", cfg); }

    // pacing: the --speed option, or the default pacing when empty.
    PtySession start(std::string_view run_line, std::string_view pacing) const {
        std::vector<std::string> arguments = {
            zorpc_.string(),       "--drive",   "C=" + pc_.host_folder('C').string(), "--run",
            std::string(run_line), "--printer", (data_.path() / "PRN.TXT").string()};
        if (!pacing.empty()) {
            arguments.insert(arguments.end(), {"--speed", std::string(pacing)});
        }
        return PtySession(arguments, {"TERM=xterm-256color", "LC_ALL=C.UTF-8",
                                      "XDG_DATA_HOME=" + data_.path().string()});
    }

  private:
    std::filesystem::path zorpc_;
    test::TestPc pc_;
    pc::TempFolder data_;  // the user data folder zorpc would otherwise use
};

Figure missing(Figure figure, std::string why) {
    figure.measured.reset();
    figure.note = std::move(why);
    return figure;
}

// The settled menu, a pointer move, a pass with nothing new, and the peak
// resident memory of the run; pacing off, and no sound, so that the menu's
// chirp (four tones of a clock tick each, 0.22 s that the program waits
// out) is not counted as the time to draw it.
void menu_figures(Zorpc& zorpc, std::vector<Figure>& figures) {
    Figure settle_time{"zorpc --run GO to a settled menu (pty)",
                       {},
                       "ms",
                       5,
                       true,
                       "from the start of zorpc to its last byte; NO SOUND in ZOR.CFG"};
    Figure settle_bytes{"  bytes written until settled", {}, "bytes", 5000, true, ""};
    Figure move_bytes{"bytes for a one-cell pointer move",
                      {},
                      "bytes",
                      100,
                      false,
                      "within an entry cell: only the pointer's two cells change"};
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
        for (Figure* figure :
             {&settle_time, &settle_bytes, &move_bytes, &leave_bytes, &quiet_bytes, &memory}) {
            figures.push_back(missing(*figure, why));
        }
        return;
    }
    settle_time.measured = menu.last_byte_seconds * 1e3;
    settle_bytes.measured = static_cast<double>(menu.bytes);

    auto move_to = [&](int row, int column) {
        session.send(pointer_motion(row, column));
        return static_cast<double>(session.read_until_quiet(settle_seconds, 5).bytes);
    };
    move_to(3, 5);  // the first report puts the pointer on the first entry
    move_bytes.measured = move_to(3, 6);
    move_to(3, 9);
    leave_bytes.measured = move_to(3, 10);
    quiet_bytes.measured = static_cast<double>(session.read_for(1).bytes);

    if (const auto usage = session.finish(quit_key, 5)) {
        memory.measured = static_cast<double>(usage->ru_maxrss) / 1024;
    } else {
        memory = missing(memory, "zorpc did not end on Ctrl+]");
    }
    figures.insert(figures.end(),
                   {settle_time, settle_bytes, move_bytes, leave_bytes, quiet_bytes, memory});
}

// The same with the chirp: the time the user waits for the pointer.
Figure settle_with_sound(Zorpc& zorpc) {
    Figure figure{"  the same with SOUND (chirp)", {}, "ms", {}, true, ""};
    zorpc.configure(cfg_mouse);
    PtySession session = zorpc.start("GO", "0");
    const PtySession::Output menu = session.read_until_quiet(settle_seconds, start_limit_seconds);
    if (!menu.quiet || menu.bytes == 0) {
        return missing(figure, "the output never settled");
    }
    figure.measured = menu.last_byte_seconds * 1e3;
    session.finish(quit_key, 5);
    return figure;
}

// CPU share over the window once the screen is up, pacing on (the default).
// The CPU time at the window's start is read in clock ticks (so it is low
// by up to one tick, and the share high by up to 0.1%); at the end it is
// the child's exact usage, once Ctrl+] has ended it.
Figure cpu_share(Zorpc& zorpc, Figure figure, std::string_view run_line) {
    zorpc.configure(cfg_mouse);
    PtySession session = zorpc.start(run_line, "");
    session.read_for(2);  // the start and the first screens
    const double cpu_start = session.cpu_seconds();
    const double start = session.seconds_since_start();
    session.read_for(cpu_window_seconds);
    const double end = session.seconds_since_start();
    const auto usage = session.finish(quit_key, 5);
    if (!usage) {
        return missing(figure, "zorpc did not end on Ctrl+]");
    }
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    const double cpu = seconds(usage->ru_utime) + seconds(usage->ru_stime) - cpu_start;
    figure.measured = cpu / (end - start) * 100;
    return figure;
}

}  // namespace

std::vector<Figure> terminal_figures(const std::filesystem::path& zorpc_binary) {
    std::vector<Figure> figures;
    Zorpc zorpc(zorpc_binary);
    menu_figures(zorpc, figures);
    figures.insert(figures.begin() + 2, settle_with_sound(zorpc));
    figures.push_back(cpu_share(
        zorpc, {"CPU share, idle mouse menu, 10 s", {}, "%", 1, true, "pacing on, real clock"},
        "GO"));
    figures.push_back(cpu_share(
        zorpc, {"CPU share, screen saver, 10 s", {}, "%", 5, true, "pacing on, real clock"},
        "ZORSAV"));
    return figures;
}

}  // namespace zv::bench
