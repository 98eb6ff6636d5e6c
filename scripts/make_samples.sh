#!/usr/bin/env bash
# Builds the sample writer and writes the bundled sample projects into data/samples/.
set -euo pipefail
cd "$(dirname "$0")/.."
source ./scripts/buildenv.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target makesamples
# A private settings folder: the writer must not read the user's settings.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
XDG_CONFIG_HOME="$scratch/config" XDG_DOCUMENTS_DIR="$scratch/documents" \
  ./build/app/makesamples data data/samples
# The demonstration plays copies of the samples in its own folder.
cp data/samples/house.vsm data/samples/plant.vsm data/demo/
