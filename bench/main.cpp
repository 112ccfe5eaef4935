// zv_bench: runs the machine-time benchmarks (Google Benchmark; its options
// apply, such as --benchmark_repetitions; --zorpc=PATH measures another
// zorpc, --dos-build=DIR names a DOS build whose ZOR.EXE DOSBox runs, and
// may come again for builds side by side; by default the one of the host
// build, build/dos, or else build-dos), then the terminal measurements of
// zorpc beside its
// peers, and prints every figure beside its target. The exit status is 0
// whatever the figures: the benchmarks are no test.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "figure_table.h"
#include "terminal_figures.h"

namespace {

// The console output as usual, and the time per iteration of each run (the
// median when repetitions were asked for), in seconds.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) {
                continue;
            }
            if (median || !medians_.contains(name)) {
                seconds_[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
            if (median) {
                medians_[name] = true;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> seconds(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? std::nullopt : std::optional<double>(found->second);
    }

  private:
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> medians_;
};

std::optional<double> scaled(std::optional<double> seconds, double factor) {
    return seconds ? std::optional<double>(*seconds * factor) : std::nullopt;
}

// The value of --NAME=VALUE, or the fallback.
std::filesystem::path option_value(int argc, char** argv, std::string_view option,
                                   std::filesystem::path fallback) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(option)) {
            return argument.substr(option.size());
        }
    }
    return fallback;
}

// Every value of --NAME=VALUE, in order.
std::vector<std::filesystem::path> option_values(int argc, char** argv, std::string_view option) {
    std::vector<std::filesystem::path> values;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(option)) {
            values.emplace_back(argument.substr(option.size()));
        }
    }
    return values;
}

// The DOS builds named, or the first of the host build's and a DOS build of
// its own that is there (the first when neither is).
std::vector<std::filesystem::path> dos_builds(int argc, char** argv) {
    std::vector<std::filesystem::path> builds = option_values(argc, argv, "--dos-build=");
    if (!builds.empty()) {
        return builds;
    }
    for (const char* build : {"build/dos", "build-dos"}) {
        if (std::filesystem::exists(std::filesystem::path(build) / "dist-dos" / "ZOR.EXE")) {
            return {build};
        }
    }
    return {"build/dos", "build-dos"};
}

}  // namespace

int main(int argc, char** argv) {
    using zv::bench::Figure;
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ms = [&](const char* run) { return scaled(reporter.seconds(run), 1e3); };
    const auto us = [&](const char* run) { return scaled(reporter.seconds(run), 1e6); };
    std::vector<Figure> figures = {
        {"zor start to prompt, 144 entries", ms("start_to_prompt/bat_files:144"), "ms", 2, true,
         ""},
        {"zor start to prompt, 1,500 .BAT files", ms("start_to_prompt/bat_files:1500"), "ms", 2,
         true, ""},
        {"pointer-loop pass, pointer moving", us("pointer_pass/iterations:20/manual_time"), "us",
         20, true, ""},
        {"click -> entry -> host program -> GO -> menu", ms("menu_cycle/iterations:5/manual_time"),
         "ms", 20, true, ""},
    };
    const std::filesystem::path zorpc = option_value(argc, argv, "--zorpc=", ZORPC_BINARY);
    for (Figure& figure : zv::bench::terminal_figures(zorpc, dos_builds(argc, argv))) {
        figures.push_back(std::move(figure));
    }
    std::fputs(("\n" + zv::bench::figure_table(figures)).c_str(), stdout);
    return 0;
}
