#!/usr/bin/env bash
# The sanitizer stage of CI (.ci/run runs it after ./test.sh); also run by hand.
# A clang build with the address and undefined-behaviour sanitizers
# (-fsanitize=address,undefined -fno-sanitize-recover=undefined, the fuzz build
# of CMakeLists.txt) in its own folder, build-sanitize (VSM_SANITIZE_BUILD),
# that builds only what the stage runs, and then
#
#   fuzz:  replays every fuzz target's stored corpus and seeds, then runs each
#          target from them for a few seconds (scripts/fuzz.sh);
#   tests: runs under the sanitizers the tests that drive the program's own
#          commands on the bundled samples (the list below).
#
# Any compiler warning in our code (clang builds take -Werror, VSM_CLANG_WERROR),
# sanitizer report, crash, leak or hang fails the stage. Leaks inside Qt and
# the system libraries are suppressed by scripts/lsan.supp, which names their
# functions; a leak of ours is never suppressed.
#
#   scripts/sanitize.sh [fuzz] [tests]           default: both
#
# VSM_SANITIZE_JOBS: build jobs and tests side by side (default: the cores);
# VSM_SANITIZE_FUZZ_SECONDS: seconds of fuzzing a target (default 3), at most
# VSM_SANITIZE_FUZZ_TOTAL seconds (default 240) for all targets together.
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

# The tests of the stage: executable (relative to the build folder) and a
# GoogleTest filter. The program's commands on the bundled samples: opening,
# saving and reopening each sample, the yield run (a day and a year of the
# house), the shadow display and a locus, the I-V calculation, printing to PDF,
# the roof-plan editor's edits and layout, the wizard's build and the main
# window's menu items (the walk over every menu item among them).
tests=(
    "app/vsm_app_tests SampleProjects.*:-SampleProjects.ResultsDoNotDependOnTheThreadsThePruningOrThePairedSweeps:SampleProjects.PredictedSweepStartsKeepEveryStepsAcAndRunState:SampleProjects.ARunStoppedMidwayLeavesTheSameRecordsOnAnyNumberOfWorkers"
    "app/vsm_app_tests CalcCommands.*:LocusRun.*:YieldCalculation.*:WizardProject.*:DocumentFileOfCore.*"
    "app/vsm_app_ui_tests MainForm.*:MainFormCalc.*:MainFormPrint.*:MainFormCad.*:TAppFixture.*"
    "app/vsm_app_ui_tests MenuWalk.*"
    "iv/vsm_iv_tests IvCalculationTest.*"
    "roofplan/vsm_roofplan_ui_tests FszEditor.*:FszPlacement.*:LayoutDialogs.*"
    "wizard/vsm_wizard_tests WizardBuilder.*"
    "localisation/vsm_localisation_ui_tests StdControls.*"
)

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

targets=()
for s in "${stages[@]}"; do
    if [[ $s == fuzz ]]; then
        targets+=(vsm_fuzzers)
    else
        for t in "${tests[@]}"; do
            exe=${t%% *}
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

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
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
    echo "sanitize: running ${#tests[@]} test groups, $jobs side by side" >&2
    # Each group in its own process, a hang ends by the time-out; the log of a
    # failing group is shown.
    export build logs
    printf '%s\n' "${tests[@]}" | nl -w2 -s' ' |
        xargs -P "$jobs" -L 1 bash -c '
            n=$0 exe=$1 filter=$2
            log="$logs/$n-$(basename "$exe").log"
            start=$(date +%s)
            status=0
            (cd "$build/$(dirname "$exe")" &&
                timeout 1200 "./$(basename "$exe")" --gtest_filter="$filter" >"$log" 2>&1) || status=$?
            secs=$(( $(date +%s) - start ))
            if [[ $status -eq 0 ]]; then
                printf "%-22s %4d s  clean  %s\n" "$(basename "$exe")" "$secs" "$filter"
            else
                printf "%-22s %4d s  FAILED (exit %d; %s)  %s\n" "$(basename "$exe")" "$secs" \
                    "$status" "$log" "$filter"
                grep -E -A40 "ERROR: (Address|Leak)Sanitizer|runtime error:|\[  FAILED  \]" "$log" | head -80
                exit 1
            fi' || failed=1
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
