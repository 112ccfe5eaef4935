#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang and runs each for SECONDS,
# JOBS at a time (default 4). Corpora grow in build-fuzz/corpus/<harness>,
# started from the seeds in fuzz/corpus/<harness>; a crash is kept as
# build-fuzz/artifacts/<harness>-crash-... and makes the script fail.
#   scripts/fuzz.sh 10        # the short bound CI uses
#   scripts/fuzz.sh 300 4     # a long run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [JOBS]}
jobs=${2:-4}
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZV_FUZZ=ON -DZV_SANITIZE=ON -DZV_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

mkdir -p "$build/artifacts" "$build/logs"
run_one() {
    local name=$1
    mkdir -p "$build/corpus/$name"
    if "$build/fuzz/$name" "$build/corpus/$name" "fuzz/corpus/$name" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" >"$build/logs/$name.log" 2>&1; then
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
        echo "$name: ${runs:-?} runs in ${seconds} s, no crash"
    else
        echo "$name: FAILED, see $build/logs/$name.log and $build/artifacts/"
        return 1
    fi
}

status=0
pids=()
for source in fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = fuzz_pc ] && continue
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || status=1
    done
    run_one "$name" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
