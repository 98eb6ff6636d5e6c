#!/usr/bin/env bash
# One run of the sanitizer stage (scripts/sanitize.sh): a test program of the
# build, whole, in a shard of its own or one test of it alone, under the
# sanitizers as the environment sets them; prints a line of its time and
# outcome, and on a failure the lines of the log that tell why.
#
#   scripts/sanitize_run.sh PROGRAM SHARD SHARDS FILTER
#
# PROGRAM is the program's path in the build folder $build; the log goes to
# $logs; a run longer than $test_timeout seconds (600 unless set) fails as
# hung, its log naming the test that was running. FILTER is GoogleTest's: one
# starting "-" runs the program (or its shard SHARD of SHARDS) but for the
# tests it names, any other is the name of one test to run alone, and the run
# fails when the program lacks it (a test renamed would pass by running
# nothing).
set -u
exe=$1 shard=$2 count=$3 filter=$4
name=$(basename "$exe")
log="$logs/$name-$shard.log"
if [[ $filter != -* ]]; then
    log="$logs/$name-$filter.log"
fi
label=$name
if [[ $count -gt 1 ]]; then
    label="$name $(( shard + 1 ))/$count"
elif [[ $filter != -* ]]; then
    label="$name $filter"
fi
start=$(date +%s)
status=0
# Chromium in Qt WebEngine frees some of its objects through a base of another
# size (new-delete-type-mismatch inside the library): that check is off for the
# programs that load it, and only there.
asan=${ASAN_OPTIONS:-}
if readelf -d "$build/$exe" 2>/dev/null | grep -q "NEEDED.*libQt6WebEngine"; then
    asan="$asan:new_delete_type_mismatch=0"
fi
# The subshell's times: its children's user and system time.
(cd "$build/$(dirname "$exe")" || exit 1
    ASAN_OPTIONS=$asan GTEST_TOTAL_SHARDS=$count GTEST_SHARD_INDEX=$shard \
        timeout "${test_timeout:-600}" "./$name" --gtest_filter="$filter" >"$log" 2>&1
    status=$?
    times >"$log.time"
    exit $status) || status=$?
# A run whose tests all passed and whose only finding is leaks that Qt
# WebEngine's own code allocated (scripts/library_leaks.sh: every frame of their
# stacks lies in it, up to its thread's start or the event loop running its
# task) is clean.
own=""
if [[ $status -eq 1 ]] &&
   grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log" &&
   ! grep -qE "ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error:|^\[  FAILED  \]" "$log" &&
   grep -q "^\[  PASSED  \]" "$log"; then
    if own=$("$root/scripts/library_leaks.sh" "$log" 2>&1); then
        status=0
        own=" (${own%%,*} of Qt WebEngine's own)"
    else
        printf "%s\n" "$own" >>"$log"
        own=""
    fi
fi
secs=$(( $(date +%s) - start ))
cpu=$(sed -n 2p "$log.time" | tr "ms" "  " |
    awk "{printf \"%d\", 60 * \$1 + \$2 + 60 * \$3 + \$4}")
# A test run on its own that is not in the program (renamed) would pass by
# running nothing.
if [[ $status -eq 0 && $filter != -* ]] &&
   ! grep -q "^\[  PASSED  \] 1 test\." "$log"; then
    echo "no test $filter in $name" >>"$log"
    status=1
fi
if [[ $status -eq 124 ]]; then
    echo "timed out after ${test_timeout:-600} s: $(grep "^\[ RUN      \]" "$log" | tail -1)" >>"$log"
fi
if [[ $status -eq 0 ]]; then
    printf "%-32s %5d s  cpu %5s s  clean%s\n" "$label" "$secs" "${cpu:-?}" "$own"
else
    printf "%-32s %5d s  cpu %5s s  FAILED (exit %d; %s)\n" "$label" "$secs" \
        "${cpu:-?}" "$status" "$log"
    grep -E -A40 "ERROR: (Address|Leak)Sanitizer|runtime error:|\[  FAILED  \]" "$log" | head -80
    grep -E -A1 "not the library's own" "$log" | head -20
    grep -E "^(no test |timed out )" "$log"
    # A program that stopped without a sanitizer's report (an abort, an
    # exception no one caught) tells why in its last lines.
    if ! grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|\[  FAILED  \]|^(no test |timed out )" "$log"; then
        tail -n 15 "$log"
    fi
    exit 1
fi
