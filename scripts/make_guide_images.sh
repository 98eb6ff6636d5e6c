#!/usr/bin/env bash
# Makes the pictures of docs/user-guide.md (docs/images/*.png) again, from the
# program itself: build/app/makeguideimages starts the program as vesmira does,
# offscreen, in the English edition of a fresh configuration folder, opens the
# bundled roof house sample and walks the guide's steps through the menus,
# saving each window and dialog the guide shows. The pictures are reduced to
# 8-bit colour where pngquant is installed (apt-get install pngquant), else
# kept as the program saved them. Run it after a change of the forms the guide
# shows, and look at the pictures before committing them.
#
#   scripts/make_guide_images.sh [BUILD]     (BUILD defaults to ./build)
#
# Needs no display. With the tree built it takes about ten seconds (the year's
# run of the sample is most of it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="$root/docs/images"
# The program folder is a copy of data/ at a fixed place, so that the folders
# the dialogs show are the same on every machine.
base="${TMPDIR:-/tmp}/vesmira-guide"
program="$base/Vesmira"
rm -rf "$base"
trap 'rm -rf "$base"' EXIT
mkdir -p "$program" "$base/config" "$base/documents" "$base/shots"
cmake --build "$build" -j "${VSM_JOBS:-6}" --target makeguideimages >/dev/null
cp -r "$root/data/." "$program/"

export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$base/config"
export XDG_DOCUMENTS_DIR="$base/documents"
export VESMIRA_DATA_DIR="$program"
unset XDG_RUNTIME_DIR
if ! "$build/app/makeguideimages" "$base/shots" >"$base/run.log" 2>&1; then
  grep -v 'does not support' "$base/run.log" >&2
  echo "make_guide_images: the program did not take every picture" >&2
  exit 1
fi

mkdir -p "$out"
rm -f "$out"/*.png
for shot in "$base"/shots/*.png; do
  name="$(basename "$shot")"
  if command -v pngquant >/dev/null; then
    pngquant --force --strip --speed 1 --output "$out/$name" 64 -- "$shot"
  else
    cp "$shot" "$out/$name"
  fi
done
ls "$out"
du -sh "$out"
