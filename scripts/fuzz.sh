#!/usr/bin/env bash
# Runs every fuzz target (fuzz/targets/*.cpp) under libFuzzer with the address
# and undefined-behaviour sanitizers, SECONDS each (default 60), and prints the
# executions each reached. Needs clang; builds in build-fuzz (VSM_FUZZ_BUILD).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   scripts/fuzz.sh --replay [TARGET...]
#   scripts/fuzz.sh --store-seeds [TARGET...]
#
# Each run starts from the seeds the seed program writes through the project's
# writers and from the stored corpus (fuzz/corpus/TARGET); what it finds grows
# a working corpus in the build folder, never the stored one. An input that
# crashes, leaks or hangs is kept in fuzz/crashes/TARGET/: minimise it, move it
# to fuzz/corpus/TARGET/fault-NAME once the reader is mended, and the replay
# test keeps it from coming back.
#
# --replay runs each target once over its stored corpus and its seeds, without
# fuzzing (the sanitizer stage, scripts/sanitize.sh, does so before it fuzzes).
#
# --store-seeds rewrites fuzz/corpus/TARGET from the current seeds, minimised
# by coverage (libFuzzer -merge); the fault-* inputs stay.
set -euo pipefail
cd "$(dirname "$0")/.."

store=0
replay=0
if [[ "${1:-}" == "--store-seeds" ]]; then
    store=1
    shift
elif [[ "${1:-}" == "--replay" ]]; then
    replay=1
    shift
fi
seconds=60
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi

build=${VSM_FUZZ_BUILD:-build-fuzz}
jobs=${VSM_FUZZ_JOBS:-3}
source scripts/buildenv.sh
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVSM_BUILD_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target vsm_fuzzers >/dev/null

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    mapfile -t targets < <("$build/fuzz/vsm_fuzz_seeds" --list)
fi

# Each run writes its own seeds: runs side by side share the build folder.
seeds="$build/fuzz-seeds/$$"
rm -rf "$seeds"
trap 'rm -rf "$seeds"' EXIT
"$build/fuzz/vsm_fuzz_seeds" "$seeds" "${targets[@]}" >/dev/null

# Leaks are reported, but a reader's static caches are not leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=0
if [[ $replay -eq 1 ]]; then
    printf '%-14s %12s %10s  %s\n' target inputs - result
elif [[ $store -eq 0 ]]; then
    printf '%-14s %12s %10s  %s\n' target executions per-second result
fi
for name in "${targets[@]}"; do
    fuzzer="$build/fuzz/fuzz_$name"
    stored="fuzz/corpus/$name"
    mkdir -p "$stored"
    if [[ $store -eq 1 ]]; then
        fresh="$build/fuzz-store/$name"
        rm -rf "$fresh"
        mkdir -p "$fresh"
        "$fuzzer" -merge=1 "$fresh" "$seeds/$name" >/dev/null 2>&1
        find "$stored" -maxdepth 1 -type f ! -name 'fault-*' -delete
        cp "$fresh"/* "$stored"/ 2>/dev/null || true
        printf '%-14s %d stored inputs\n' "$name" "$(find "$stored" -type f | wc -l)"
        continue
    fi
    if [[ $replay -eq 1 ]]; then
        log="$build/fuzz-logs/$name.replay.log"
        mkdir -p "$(dirname "$log")"
        status=0
        "$fuzzer" -runs=0 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
            "$seeds/$name" "$stored" >"$log" 2>&1 || status=$?
        inputs=$(( $(find "$seeds/$name" "$stored" -type f | wc -l) ))
        result=clean
        if [[ $status -ne 0 ]]; then
            result="FAILED (exit $status; $log)"
            failed=1
        fi
        printf '%-14s %12s %10s  %s\n' "$name" "$inputs" - "$result"
        continue
    fi
    work="$build/fuzz-corpus/$name"
    crashes="fuzz/crashes/$name"
    log="$build/fuzz-logs/$name.log"
    mkdir -p "$work" "$crashes" "$(dirname "$log")"
    status=0
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$work" "$seeds/$name" "$stored" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    result=clean
    if [[ $status -ne 0 ]]; then
        result="FAILED (exit $status; $log)"
        failed=1
    fi
    rmdir "$crashes" 2>/dev/null || true
    printf '%-14s %12s %10s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
done
exit $failed
