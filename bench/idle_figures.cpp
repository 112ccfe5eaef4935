#include "idle_figures.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include "zorpc_pc.h"

namespace zv::bench {

namespace {

constexpr double warm_up_seconds = 2;
constexpr double window_seconds = 30;
constexpr int latency_samples = 5;
constexpr double frame_ms = 17;

struct Idler {
    Figure figure;
    std::unique_ptr<ZorpcPc> pc;  // none for DOSBox
    std::unique_ptr<PtySession> session;
    std::optional<std::int64_t> cpu_start;
};

// DOSBox with a silent, windowless SDL, C: the installed menu; ZOR.EXE of
// the DOS build when there is one.
std::unique_ptr<PtySession> start_dosbox(const std::filesystem::path& dosbox, const ZorpcPc& pc,
                                         bool with_zor) {
    const std::filesystem::path conf = pc.drive_c().parent_path() / "dosbox-bench.conf";
    std::ofstream out(conf);
    out << "[sdl]\nautolock=false\n[mixer]\nnosound=true\n[autoexec]\n";
    out << "MOUNT C \"" << pc.drive_c().string() << "\"\nC:\nCD \\ZORVANT\n";
    if (with_zor) {
        out << "ZOR.EXE\n";
    }
    out.close();
    std::vector<std::string> environment = terminal_environment;
    environment.insert(environment.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    return std::make_unique<PtySession>(
        std::vector<std::string>{dosbox.string(), "-conf", conf.string()}, environment);
}

// Milliseconds from sending `input` to the last byte it brings; the worst
// of a few tries at moments out of step with the front end's sleeps.
std::optional<double> latency(PtySession& session, const std::vector<std::string>& inputs) {
    std::optional<double> worst;
    for (int sample = 0; sample < latency_samples; ++sample) {
        session.read_for(0.1 + 0.0037 * sample);
        const double sent = session.seconds_since_start();
        session.send(inputs[static_cast<std::size_t>(sample) % inputs.size()]);
        const PtySession::Output output = session.read_until_quiet(0.1, 2);
        if (output.bytes == 0) {
            return std::nullopt;
        }
        const double ms = (output.last_byte_seconds - sent) * 1e3;
        worst = std::max(worst.value_or(0), ms);
    }
    return worst;
}

}  // namespace

std::vector<Figure> idle_figures(const std::filesystem::path& zorpc,
                                 const std::vector<std::filesystem::path>& dos_builds) {
    const std::string window = std::to_string(static_cast<int>(window_seconds)) + " s";
    std::vector<Idler> idlers;
    const auto add = [&](std::string name, double target, std::string_view run_line) {
        Idler idler{{name + ", " + window, {}, "%", target, false, "default pacing, real clock"},
                    std::make_unique<ZorpcPc>(zorpc),
                    nullptr,
                    {}};
        idler.pc->configure(cfg_mouse);
        idler.session = idler.pc->start_kept(run_line, "");
        idlers.push_back(std::move(idler));
    };
    add("CPU share, idle prompt", 0.1, "");
    add("CPU share, idle mouse menu", 0.3, "GO");
    add("CPU share, screen saver", 1, "ZORSAV");
    // DOSBox at its own prompt, then in the mouse menu of each DOS build's
    // ZOR.EXE, in the same installed system.
    const std::optional<std::filesystem::path> dosbox = on_path("dosbox");
    std::vector<std::string> menu_builds;
    const auto add_dosbox = [&](const std::string& name, const std::filesystem::path* real_zor) {
        Idler idler{{"  DOSBox, " + name + ", " + window, {}, "%", {}, false, {}},
                    std::make_unique<ZorpcPc>(zorpc),
                    nullptr,
                    {}};
        if (real_zor != nullptr) {
            std::filesystem::copy_file(*real_zor, idler.pc->drive_c() / "ZORVANT" / "ZOR.EXE",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        idler.session = start_dosbox(*dosbox, *idler.pc, real_zor != nullptr);
        idlers.push_back(std::move(idler));
    };
    std::string missing_builds;
    if (dosbox) {
        add_dosbox("its own prompt", nullptr);
        for (const std::filesystem::path& build : dos_builds) {
            const std::filesystem::path real_zor = build / "dist-dos" / "ZOR.EXE";
            if (!std::filesystem::exists(real_zor)) {
                missing_builds += (missing_builds.empty() ? "" : ", ") + build.string();
                continue;
            }
            menu_builds.push_back(build.string());
            add_dosbox("ZOR.EXE's mouse menu of " + build.string(), &real_zor);
        }
    }

    // All at once, each read often enough never to block on its output.
    const auto read_all = [&](double seconds) {
        const double end = idlers[0].session->seconds_since_start() + seconds;
        while (idlers[0].session->seconds_since_start() < end) {
            for (Idler& idler : idlers) {
                idler.session->read_for(0.01);
            }
        }
    };
    read_all(warm_up_seconds);
    std::vector<double> starts;
    for (Idler& idler : idlers) {
        idler.cpu_start = idler.session->cpu_nanoseconds();
        starts.push_back(idler.session->seconds_since_start());
    }
    read_all(window_seconds);
    std::vector<Figure> figures;
    for (std::size_t i = 0; i < idlers.size(); ++i) {
        Idler& idler = idlers[i];
        const std::optional<std::int64_t> cpu_end = idler.session->cpu_nanoseconds();
        const double wall = idler.session->seconds_since_start() - starts[i];
        if (idler.cpu_start && cpu_end) {
            idler.figure.measured =
                static_cast<double>(*cpu_end - *idler.cpu_start) / 1e9 / wall * 100;
        } else {
            idler.figure.note = "the program ended before the window did";
        }
        figures.push_back(idler.figure);
    }
    // DOSBox in the menu against DOSBox at its prompt, the figures just made.
    const std::size_t dosbox_prompt = 3;
    for (std::size_t i = 0; i < menu_builds.size(); ++i) {
        const std::optional<double> prompt = figures[dosbox_prompt].measured;
        const std::optional<double> menu = figures[dosbox_prompt + 1 + i].measured;
        figures.push_back(
            {"  DOSBox, menu of " + menu_builds[i] + " / its prompt",
             prompt && menu && *prompt > 0 ? std::optional<double>(*menu / *prompt) : std::nullopt,
             "x", 1.25, false, "the two CPU shares above, side by side"});
    }
    if (!dosbox) {
        figures.push_back({"  DOSBox", {}, "%", {}, false, "no dosbox on PATH"});
    } else if (menu_builds.empty()) {
        figures.push_back(
            {"  DOSBox, ZOR.EXE's mouse menu",
             {},
             "%",
             {},
             false,
             "no DOS build at " + (missing_builds.empty() ? std::string("-") : missing_builds)});
    }
    figures.push_back({"keystroke at the prompt shows in",
                       latency(*idlers[0].session, {"x", "\x7f"}), "ms", frame_ms, false,
                       "the worst of " + std::to_string(latency_samples) + ", default pacing"});
    figures.push_back({"pointer move in the menu shows in",
                       latency(*idlers[1].session, {pointer_motion(3, 5), pointer_motion(3, 15)}),
                       "ms", frame_ms, false,
                       "the worst of " + std::to_string(latency_samples) + ", default pacing"});
    for (Idler& idler : idlers) {
        if (idler.pc != nullptr && idler.figure.name.rfind("  DOSBox", 0) != 0) {
            idler.session->finish(quit_key, 5);
        }
    }
    return figures;
}

}  // namespace zv::bench
