#!/usr/bin/env bash
# The long menu -> program -> menu soak: CYCLES cycles (default 10,000, about
# a minute) of the test that ctest runs with a smaller count.
#   scripts/soak.sh [CYCLES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-10000}
build=${2:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j4 --target test_faults >/dev/null
ZV_SOAK_CYCLES=$cycles "$build/tests/test_faults" --gtest_filter='MenuCycleSoak.*'
