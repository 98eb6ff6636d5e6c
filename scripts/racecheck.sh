#!/usr/bin/env bash
# Runs the tests of the yield run's threads (the I-V and yield suites: sweeps on
# workers, several steps in flight, aborts) and the plant's twelve days on 8
# workers under the thread sanitizer, and fails on the first data race it
# reports. Builds in build-tsan (VSM_TSAN_BUILD) with VSM_TSAN_JOBS compilers.
#
#   scripts/racecheck.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VSM_TSAN_BUILD:-build-tsan}
jobs=${VSM_TSAN_JOBS:-3}
source scripts/buildenv.sh
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVSM_BUILD_BENCH=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
        >/dev/null
fi
cmake --build "$build" -j "$jobs" --target vsm_iv_tests vsm_yield_tests vsm_bench_yield_plant \
    >/dev/null

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
(cd "$build/iv" && ./vsm_iv_tests --gtest_brief=1)
(cd "$build/yield" && ./vsm_yield_tests --gtest_brief=1)
(cd "$build/bench" && ./vsm_bench_yield_plant --benchmark_filter='TwelveDays/8')
echo "no data race reported"
