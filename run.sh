#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vesmira.
#   ./run.sh               the program
#   ./run.sh --bat FILE    a command file, without a window
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
source ./scripts/buildenv.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vesmira
exec ./build/app/vesmira "$@"
