#!/usr/bin/env bash
# Pictures of every form of the form catalogue in both editions, for seeing
# that a change to the forms' code moves no pixel: build/app/makeformgrabs
# saves one PNG per form and per state the walks look at (tab pages, radio
# modes, the catalogue's further views) into OUT/english and OUT/japanese.
#
#   scripts/grab_forms.sh OUT [BUILD]          (BUILD defaults to ./build)
#   scripts/grab_forms.sh --compare BEFORE AFTER [BUILD]
#        the count of differing pixels of each picture whose pixels differ,
#        and the totals; exit 1 when any differs or is missing
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ "${1:-}" == "--compare" ]]; then
  build="$(cd "${4:-$root/build}" && pwd)"
  cmake --build "$build" -j "${VSM_JOBS:-6}" --target makeformgrabs >/dev/null
  exec "$build/app/makeformgrabs" compare "$2" "$3"
fi
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
cmake --build "$build" -j "${VSM_JOBS:-6}" --target makeformgrabs >/dev/null
export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE="$root/scripts/fonts.conf" # the fonts setup.sh installs, and no others
unset XDG_RUNTIME_DIR
for edition in english japanese; do
  rm -rf "${out:?}/$edition"
  if ! "$build/app/makeformgrabs" "$edition" "$out/$edition" 2>"$out/$edition.log"; then
    grep -v 'does not support' "$out/$edition.log" >&2 || true
    echo "grab_forms: the $edition edition did not take every picture" >&2
    exit 1
  fi
  rm -f "$out/$edition.log"
done
