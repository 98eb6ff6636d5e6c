#!/usr/bin/env bash
# Takes the result charts of the bundled roof house sample in both editions,
# for a look at how they read: build/app/makeguideimages --charts runs the
# year, then saves the yield page, the economy page's annual and cost-recovery
# graphs, the cost-recovery graph as the print's picture draws it and the
# summary print's page, offscreen, into OUT/ENG and OUT/JPN.
#
#   scripts/grab_charts.sh OUT [BUILD]     (BUILD defaults to ./build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
cmake --build "$build" -j "${VSM_JOBS:-6}" --target makeguideimages >/dev/null
base="$(mktemp -d "${TMPDIR:-/tmp}/vesmira-charts.XXXXXX")"
trap 'rm -rf "$base"' EXIT
export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE="$root/scripts/fonts.conf" # the fonts setup.sh installs, and no others
unset XDG_RUNTIME_DIR
for edition in ENG JPN; do
  program="$base/$edition/Vesmira"
  mkdir -p "$program" "$base/$edition/config" "$base/$edition/documents" "$out/$edition"
  cp -r "$root/data/." "$program/"
  printf '[Localization]\nLocale=%s\n' "$edition" >"$program/setting.ini"
  if ! XDG_CONFIG_HOME="$base/$edition/config" XDG_DOCUMENTS_DIR="$base/$edition/documents" \
    VESMIRA_DATA_DIR="$program" "$build/app/makeguideimages" --charts "$out/$edition" \
    >"$base/$edition/run.log" 2>&1; then
    grep -v 'does not support' "$base/$edition/run.log" >&2
    echo "grab_charts: the $edition edition did not take every picture" >&2
    exit 1
  fi
done
ls "$out"/*
