#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vesmira.
#   ./run.sh               the program
#   ./run.sh --bat FILE    a command file, without a window
#   ./run.sh data/samples/house.vsm   a sample, as the program folder's copy
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
source ./scripts/buildenv.sh
# Standard output is the program's alone (a command file's output may be piped).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vesmira >&2
source ./scripts/runargs.sh
vsm_run_args . ./build/app "$@"
exec ./build/app/vesmira "${VSM_RUN_ARGS[@]}"
