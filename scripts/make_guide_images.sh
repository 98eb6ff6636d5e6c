#!/usr/bin/env bash
# Makes the pictures of docs/user-guide.md from the program itself:
# build/app/makeguideimages starts the program as vesmira does, offscreen, in
# the English edition of a fresh configuration folder, opens the bundled roof
# house sample and walks the guide's steps through the menus, saving each
# window and dialog the guide shows. The pictures are reduced to 64 colours
# where pngquant is installed (apt-get install pngquant), else kept as the
# program saved them. Run it after a change of the forms the guide shows, and
# look at the pictures before committing them.
#
#   scripts/make_guide_images.sh [BUILD [FOLDER]]
#
# BUILD defaults to ./build, FOLDER (where the pictures go; its old pictures
# are removed) to docs/images. The configuration, documents and raw pictures
# live in a temporary folder of this run's own. The program folder is a copy
# of data/ at one fixed place, /tmp/vesmira-guide/Vesmira whatever TMPDIR
# says, so that the folders the dialogs show are the same on every machine; a
# lock beside it lets one run at a time use it. The fonts are those of
# scripts/fonts.conf (the ones scripts/setup.sh installs), whatever else the
# machine has.
#
# Needs no display. With the tree built it takes about ten seconds (the year's
# run of the sample is most of it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$root/docs/images}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
base="$(mktemp -d "${TMPDIR:-/tmp}/vesmira-guide-run.XXXXXX")"
trap 'rm -rf "$base"' EXIT
mkdir -p "$base/config" "$base/documents" "$base/shots"
cmake --build "$build" -j "${VSM_JOBS:-6}" --target makeguideimages >/dev/null

shared=/tmp/vesmira-guide
program="$shared/Vesmira"
mkdir -p "$shared"
exec 9>"$shared.lock"
flock 9
rm -rf "$program"
mkdir -p "$program"
cp -r "$root/data/." "$program/"

export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE="$root/scripts/fonts.conf"
export XDG_CONFIG_HOME="$base/config"
export XDG_DOCUMENTS_DIR="$base/documents"
export VESMIRA_DATA_DIR="$program"
unset XDG_RUNTIME_DIR
status=0
"$build/app/makeguideimages" "$base/shots" >"$base/run.log" 2>&1 || status=$?
rm -rf "$program"
flock -u 9
if [ "$status" -ne 0 ]; then
  grep -v 'does not support' "$base/run.log" >&2
  echo "make_guide_images: the program did not take every picture" >&2
  exit 1
fi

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
