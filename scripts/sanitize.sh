#!/usr/bin/env bash
# The sanitizer stage of CI (.ci/run runs it after ./test.sh); also run by hand.
# A clang build with the address and undefined-behaviour sanitizers
# (-fsanitize=address,undefined -fno-sanitize-recover=undefined, the fuzz build
# of CMakeLists.txt) in its own folder, build-sanitize (VSM_SANITIZE_BUILD),
# that builds only what the stage runs, and then
#
#   fuzz:  replays every fuzz target's stored corpus and seeds, then runs each
#          target from them for a few seconds (scripts/fuzz.sh);
#   tests: runs every test program of the build under the sanitizers, each
#          whole but for six tests of whole years (the lists below), the
#          longest in shards side by side.
#
# Any compiler warning in our code (clang builds take -Werror, VSM_CLANG_WERROR),
# sanitizer report, crash, leak or hang fails the stage. Leaks inside Qt and
# the system libraries are suppressed by scripts/lsan.supp, which names their
# functions, and Chromium's own inside Qt WebEngine, whose functions have no
# names, are told by their whole stacks (scripts/library_leaks.sh); a leak of
# ours is never suppressed.
#
#   scripts/sanitize.sh [fuzz] [tests]           default: both
#
# VSM_SANITIZE_JOBS: build jobs and tests side by side (default: the cores);
# VSM_SANITIZE_FUZZ_SECONDS: seconds of fuzzing a target (default 3), at most
# VSM_SANITIZE_FUZZ_TOTAL seconds (default 240) for all targets together;
# VSM_SANITIZE_TIMEOUT: seconds a test process may run before it fails as
# hung, naming itself (default 600: the longest, a save's every end, takes
# 126 s on one core, a shard of the longest programs less).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

stages=("$@")
if [[ ${#stages[@]} -eq 0 ]]; then
    stages=(fuzz tests)
fi
for s in "${stages[@]}"; do
    if [[ $s != fuzz && $s != tests ]]; then
        echo "usage: scripts/sanitize.sh [fuzz] [tests]" >&2
        exit 2
    fi
done

build=${VSM_SANITIZE_BUILD:-build-sanitize}
jobs=${VSM_SANITIZE_JOBS:-$(nproc)}
per_target=${VSM_SANITIZE_FUZZ_SECONDS:-3}
fuzz_total=${VSM_SANITIZE_FUZZ_TOTAL:-240}
test_timeout=${VSM_SANITIZE_TIMEOUT:-600}

# The tests of the stage: every GoogleTest program of the build, each run
# whole. A program named here runs in as many shards (GoogleTest's own
# sharding) side by side, so that the longest ones do not hold the stage up
# on their own; each shard is a process of its own.
declare -A shards=(
    [vsm_app_tests]=8
    [vsm_app_ui_tests]=8
)
# The tests of whole years (under several thread counts, after each edit, at
# every end of a save). The seconds each took on one core under the
# sanitizers and in the ordinary build (2026-12-30):
#
#   RoofHouseSample.ResultsDoNotDependOnTheThreadsOrThePruning                  434  52
#   SampleProjects.ResultsDoNotDependOnTheThreadsThePruningOrThePairedSweeps    381  39
#   RoofHouseSample.TurnedAndItsRoofChangedAYearRunsAfterEach                   240  32
#   TAppFixture.TheEconomyGraphsOfEachSampleHoldTheirMonthsAfterAYearRun        206  17
#   SampleProjects.PredictedSweepStartsKeepEveryStepsAcAndRunState              150  20
#   RoofHouseSample.TheYearFilePrintsTheYearOfTheSample                         136  18
#   InterruptedSaves.EveryEndOfAPlantSaveLeavesADocumentWithItsOwnResultsOrNone 126  25
#   SampleProjects.ARunStoppedMidwayLeavesTheSameRecordsOnAnyNumberOfWorkers     47   5
#   FreshInstallation.NeitherEditionAsksAndTheWindowAndBatchModeGiveOneYear      40   4
#
# All nine would add at least 880 s on CI's two cores, where both stages
# leave 210 s of its 60 minutes, and giving up their ordinary runs in CI would
# win back about 105 s. So the first six are left to the ordinary build's run
# (./test.sh), and the last three (the paths of a save, of a stopped run and of
# the window and batch mode: 213 s) run here, each in a process of its own
# started before the rest. Both lists are left out of their program's shards.
left=(
    "vsm_app_tests RoofHouseSample.ResultsDoNotDependOnTheThreadsOrThePruning"
    "vsm_app_tests SampleProjects.ResultsDoNotDependOnTheThreadsThePruningOrThePairedSweeps"
    "vsm_app_tests RoofHouseSample.TurnedAndItsRoofChangedAYearRunsAfterEach"
    "vsm_app_ui_tests TAppFixture.TheEconomyGraphsOfEachSampleHoldTheirMonthsAfterAYearRun"
    "vsm_app_tests SampleProjects.PredictedSweepStartsKeepEveryStepsAcAndRunState"
    "vsm_app_tests RoofHouseSample.TheYearFilePrintsTheYearOfTheSample"
)
apart=(
    "vsm_app_tests InterruptedSaves.EveryEndOfAPlantSaveLeavesADocumentWithItsOwnResultsOrNone"
    "vsm_app_tests SampleProjects.ARunStoppedMidwayLeavesTheSameRecordsOnAnyNumberOfWorkers"
    "vsm_app_tests FreshInstallation.NeitherEditionAsksAndTheWindowAndBatchModeGiveOneYear"
)
declare -A outOfShards=()
for entry in "${left[@]}" "${apart[@]}"; do
    read -r program test <<<"$entry"
    outOfShards[$program]=${outOfShards[$program]:+${outOfShards[$program]}:}$test
done

source scripts/buildenv.sh
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVSM_BUILD_FUZZ=ON >/dev/null
fi
if ! grep -q '^VSM_BUILD_FUZZ:BOOL=ON' "$build/CMakeCache.txt" ||
   ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt"; then
    echo "sanitize: $build is not a clang build with VSM_BUILD_FUZZ=ON" >&2
    exit 2
fi

# Every test program of the build (the path of each, relative to the build
# folder), from the build's own list of what it links.
programs=()
for s in "${stages[@]}"; do
    if [[ $s == tests ]]; then
        mapfile -t programs < <(ninja -C "$build" -t targets all |
            sed -n 's/^\([^: ]*\/vsm_[a-z0-9_]*_tests\): CXX_EXECUTABLE_LINKER.*/\1/p' | sort -u)
        if [[ ${#programs[@]} -eq 0 ]]; then
            echo "sanitize: no test program in $build" >&2
            exit 2
        fi
    fi
done
targets=()
for s in "${stages[@]}"; do
    if [[ $s == fuzz ]]; then
        targets+=(vsm_fuzzers)
    else
        for exe in "${programs[@]}"; do
            targets+=("$(basename "$exe")")
        done
    fi
done
mapfile -t targets < <(printf '%s\n' "${targets[@]}" | sort -u)
# The state of the checkout: the stage's results hold for one tree only (a
# rebase or an edit during the run leaves binaries of the old tree reading the
# new one's data and expected results).
tree_state() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        { git rev-parse HEAD; git status --porcelain --untracked-files=no; } | sha1sum
    fi
}
tree_at_start=$(tree_state)
echo "sanitize: building ${targets[*]} in $build" >&2
start=$SECONDS
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$build/sanitize-build.log" 2>&1 ||
    { tail -40 "$build/sanitize-build.log"; exit 1; }
echo "sanitize: build took $(( SECONDS - start )) s" >&2

# A leak's stack is unwound 64 frames deep (the sanitizer's default is 30):
# scripts/library_leaks.sh counts a leak as Qt WebEngine's own only when its
# stack reaches its thread's start or the event loop, and Chromium's tasks lie
# 31 and more frames above the loop.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:malloc_context_size=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
if [[ -n $symbolizer ]]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

failed=0
for s in "${stages[@]}"; do
    start=$SECONDS
    if [[ $s == fuzz ]]; then
        count=$("$build/fuzz/vsm_fuzz_seeds" --list | wc -l)
        seconds=$(( fuzz_total / (count > 0 ? count : 1) ))
        seconds=$(( seconds < per_target ? seconds : per_target ))
        seconds=$(( seconds > 0 ? seconds : 1 ))
        echo "sanitize: replaying the stored corpus of $count fuzz targets" >&2
        VSM_FUZZ_BUILD=$build VSM_FUZZ_JOBS=$jobs scripts/fuzz.sh --replay || failed=1
        echo "sanitize: fuzzing each target for $seconds s" >&2
        VSM_FUZZ_BUILD=$build VSM_FUZZ_JOBS=$jobs scripts/fuzz.sh "$seconds" || failed=1
        echo "sanitize: fuzz took $(( SECONDS - start )) s" >&2
        continue
    fi
    build=$(cd "$build" && pwd)
    logs="$build/sanitize-logs"
    rm -rf "$logs"
    mkdir -p "$logs"
    # The runs: the tests of whole years, then each program, or each shard of
    # one named in shards; the longest first, so that the short ones fill in
    # beside them.
    runs=()
    for entry in "${apart[@]}"; do
        read -r program test <<<"$entry"
        for exe in "${programs[@]}"; do
            if [[ $(basename "$exe") == "$program" ]]; then
                runs+=("$exe 0 1 $test")
            fi
        done
    done
    sharded=()
    rest=()
    for exe in "${programs[@]}"; do
        name=$(basename "$exe")
        n=${shards[$name]:-1}
        filter=-${outOfShards[$name]:-}
        for (( i = 0; i < n; ++i )); do
            if [[ $n -gt 1 ]]; then
                sharded+=("$exe $i $n $filter")
            else
                rest+=("$exe $i $n $filter")
            fi
        done
    done
    runs+=("${sharded[@]}" "${rest[@]}")
    echo "sanitize: running ${#programs[@]} test programs in ${#runs[@]} processes," \
        "$jobs side by side" >&2
    # Each in its own process (scripts/sanitize_run.sh), a hang ends by the
    # time-out; the log of a failing one is shown. Wall and CPU seconds of each
    # (user and system).
    export build logs root test_timeout
    printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 "$root/scripts/sanitize_run.sh" || failed=1
    echo "sanitize: tests took $(( SECONDS - start )) s" >&2
done
if [[ $(tree_state) != "$tree_at_start" ]]; then
    echo "sanitize: the checkout changed during the run (a commit, a rebase or an edit);" \
        "its results are not of one tree" >&2
    failed=1
fi
if [[ $failed -ne 0 ]]; then
    echo "sanitize: FAILED" >&2
else
    echo "sanitize: clean" >&2
fi
exit $failed
