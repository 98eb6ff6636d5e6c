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
# live in a temporary folder of this run's own, removed after. So does the
# program folder, a copy of data/: the dialogs show its path (the first wizard
# step shows the TMY3 folder in it), so that the program sees it as
# /tmp/vesmira-guide/Vesmira on every machine, the run takes a /tmp of its own
# (a private mount namespace, unshare; nothing there is another run's or
# another user's, and it is gone with the run; a tree under /tmp is bound
# again at its own path there). Where the system refuses namespaces, the
# program folder is the run's own folder under its own name, and the pictures
# that show it differ from the guide's. The fonts are those of scripts/fonts.conf (the ones
# scripts/setup.sh installs), whatever else the machine has.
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
cmake --build "$build" -j "${VSM_JOBS:-6}" --target makeguideimages >/dev/null

export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE="$root/scripts/fonts.conf"
# Qt's runtime folder is the run's own too.
export XDG_RUNTIME_DIR="$base/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
if unshare --user --map-root-user --mount true 2>/dev/null; then
  # In a /tmp of its own the run keeps its configuration, documents and
  # program folder; the raw pictures come out in a folder of the build.
  shots="$(mktemp -d "$build/guide-shots.XXXXXX")"
  trap 'rm -rf "$base" "$shots"' EXIT
  VSM_SHOTS="$shots" VSM_BUILD="$build" VSM_ROOT="$root" VSM_DATA="$root/data" \
    unshare --user --map-root-user --mount bash -c '
      set -e
      # A tree or build under /tmp is held open and bound again at its own
      # path in the new /tmp.
      exec 3<"$VSM_ROOT" 4<"$VSM_BUILD"
      mount -t tmpfs -o mode=700 guide /tmp
      for held in "3:$VSM_ROOT" "4:$VSM_BUILD"; do
        fd=${held%%:*} dir=${held#*:}
        if [[ $dir/ == /tmp/* ]] && [ ! -d "$dir" ]; then
          mkdir -p "$dir"
          mount --no-canonicalize --bind "/proc/self/fd/$fd" "$dir"
        fi
      done
      program=/tmp/vesmira-guide/Vesmira
      mkdir -p "$program" /tmp/config /tmp/documents
      mkdir -m 700 /tmp/runtime
      cp -r "$VSM_DATA/." "$program/"
      XDG_RUNTIME_DIR=/tmp/runtime XDG_CONFIG_HOME=/tmp/config XDG_DOCUMENTS_DIR=/tmp/documents \
        VESMIRA_DATA_DIR="$program" \
        "$VSM_BUILD/app/makeguideimages" "$VSM_SHOTS"
    ' >"$base/run.log" 2>&1 || status=$?
else
  echo "make_guide_images: no /tmp of the run's own (namespaces refused):" \
    "the pictures that show the program folder show $base/Vesmira" >&2
  shots="$base/shots"
  program="$base/Vesmira"
  mkdir -p "$program" "$base/config" "$base/documents" "$shots"
  cp -r "$root/data/." "$program/"
  XDG_CONFIG_HOME="$base/config" XDG_DOCUMENTS_DIR="$base/documents" VESMIRA_DATA_DIR="$program" \
    "$build/app/makeguideimages" "$shots" >"$base/run.log" 2>&1 || status=$?
fi
if [ "$status" -ne 0 ]; then
  grep -v 'does not support' "$base/run.log" >&2
  echo "make_guide_images: the program did not take every picture" >&2
  exit 1
fi

rm -f "$out"/*.png
for shot in "$shots"/*.png; do
  name="$(basename "$shot")"
  if command -v pngquant >/dev/null; then
    pngquant --force --strip --speed 1 --output "$out/$name" 64 -- "$shot"
  else
    cp "$shot" "$out/$name"
  fi
done
ls "$out"
du -sh "$out"
