#!/usr/bin/env bash
# Times CI as its smallest machine would run it: a clean clone of HEAD, two cores,
# no compiler cache. First the cold build and the tests (the README's build type),
# then the sanitizer stage (scripts/sanitize.sh: its clang build, the fuzz
# targets, the tests under the sanitizers). Prints the wall times, the compile
# time by folder and the ten slowest steps of each build from .ninja_log.
#
#   scripts/buildtime.sh [CORES]              both; default CORES: "0,1" (taskset's list)
#   scripts/buildtime.sh --ordinary [CORES]   the cold build and the tests only
#   scripts/buildtime.sh --sanitize [CORES]   the sanitizer stage only
#   scripts/buildtime.sh --log DIR            only the summary of an existing build folder
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

summarise() {
  python3 - "$1" <<'PY'
import collections, os, sys
build = os.path.realpath(sys.argv[1])
latest = {}
with open(os.path.join(build, '.ninja_log')) as f:
    for line in f:
        if line.startswith('#'):
            continue
        start, end, _, out, cmdhash = line.rstrip('\n').split('\t')
        latest[out] = (int(start), int(end), cmdhash)   # a later line for the same output wins
# One step per edge: an edge with several outputs (a header and its source, a
# moc timestamp and its compilation) logs one line per output with the same
# times and command hash.
steps = {}
for out, key in latest.items():
    steps.setdefault(key, out)


def folder_of(out):
    if os.path.isabs(out):
        path = os.path.realpath(out)
        out = os.path.relpath(path, build) if path.startswith(build + os.sep) else path
        if os.path.isabs(out):
            return os.path.basename(os.path.dirname(out)) or '(top)'
    parts = out.split('/')
    folder = parts[0] if len(parts) > 1 else '(top)'
    return '(top)' if folder.endswith('.dir') or folder == 'CMakeFiles' else folder


total = collections.Counter()
for (s, e, _), out in steps.items():
    total[folder_of(out)] += e - s
busy = sum(total.values())
print(f"\ncompile and link time by folder (sum of steps, {busy / 1000:.0f} s in all):")
for folder, ms in total.most_common():
    print(f"  {folder:<16}{ms / 1000:8.1f} s  {100 * ms / busy:5.1f} %")
print("\nten slowest steps:")
for (s, e, _), out in sorted(steps.items(), key=lambda kv: kv[0][0] - kv[0][1])[:10]:
    print(f"  {(e - s) / 1000:7.1f} s  {out}")
PY
}

if [ "${1:-}" = "--log" ]; then
  summarise "$2"
  exit 0
fi
ordinary=1
sanitize=1
if [ "${1:-}" = "--ordinary" ]; then
  sanitize=0
  shift
elif [ "${1:-}" = "--sanitize" ]; then
  ordinary=0
  shift
fi
cores="${1:-0,1}"
jobs=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/src"
cd "$work/src"
export CCACHE_DISABLE=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work/run}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

now() { date +%s.%N; }
printf 'load average at the start: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
ordinary_s=0
if [ $ordinary -eq 1 ]; then
  t0=$(now)
  taskset -c "$cores" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null
  t1=$(now)
  taskset -c "$cores" cmake --build build -j "$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
  t2=$(now)
  taskset -c "$cores" ctest --test-dir build -j "$jobs" >"$work/test.log" 2>&1 || { grep -E "\(Failed\)|\*\*\*|tests failed" "$work/test.log" | head -20; }
  t3=$(now)
  tail -3 "$work/test.log"

  summarise build
  ordinary_s=$(python3 - "$t0" "$t1" "$t2" "$t3" "$cores" <<'PY'
import sys
t0, t1, t2, t3 = map(float, sys.argv[1:5])
print(f"\ncold build on cores {sys.argv[5]}: configure {t1 - t0:.0f} s, build {t2 - t1:.0f} s, "
      f"tests {t3 - t2:.0f} s, in all {t3 - t0:.0f} s ({(t3 - t0) / 60:.1f} min; budget 15 min)",
      file=sys.stderr)
print(f"{t3 - t0:.0f}")
PY
)
  printf 'load average after the ordinary stage: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
fi

if [ $sanitize -eq 1 ]; then
  # The stage's own configure, like CI's, with the compiler cache left out.
  s0=$(now)
  CC=clang CXX=clang++ taskset -c "$cores" cmake -S . -B build-sanitize -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVSM_BUILD_FUZZ=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null
  status=0
  VSM_SANITIZE_JOBS=$jobs taskset -c "$cores" scripts/sanitize.sh >"$work/sanitize.log" 2>&1 || status=$?
  s1=$(now)
  grep -E "^sanitize:|FAILED" "$work/sanitize.log" | head -40
  [ $status -eq 0 ] || echo "the sanitizer stage FAILED (exit $status)"
  summarise build-sanitize
  python3 - "$s0" "$s1" "$cores" "$ordinary_s" "$work/sanitize.log" <<'PY'
import re, sys
s0, s1 = map(float, sys.argv[1:3])
ordinary = float(sys.argv[4])
phases = {}
with open(sys.argv[5]) as f:
    for line in f:
        m = re.match(r"sanitize: (\w+) took (\d+) s", line)
        if m:
            phases[m.group(1)] = m.group(2)
parts = ", ".join(f"{k} {v} s" for k, v in phases.items())
print(f"\nsanitizer stage on cores {sys.argv[3]}: {parts}; in all {s1 - s0:.0f} s "
      f"({(s1 - s0) / 60:.1f} min)")
if ordinary > 0:
    total = ordinary + s1 - s0
    print(f"CI with both stages: {total:.0f} s ({total / 60:.1f} min; budget 60 min)")
PY
fi
