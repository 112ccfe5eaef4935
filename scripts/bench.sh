#!/usr/bin/env bash
# Builds a Release tree with the benchmarks (build-bench, or the folder
# given) and runs them: the machine-time benchmarks, then zorpc on a real
# pseudo-terminal beside dialog, whiptail and DOSBox; prints every figure
# beside its target. Takes about two minutes. Extra arguments go to zv_bench
# (Google Benchmark options such as --benchmark_repetitions=5, --zorpc=PATH,
# --dos-build=DIR). Not part of the tests: the exit status says
# only whether the benchmarks could run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-bench
if [[ $# -gt 0 && $1 != -* ]]; then
    dir=$1
    shift
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZV_BENCH=ON >/dev/null
cmake --build "$dir" -j4 --target zv_bench
"$dir/bench/zv_bench" "$@"
