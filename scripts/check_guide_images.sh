#!/usr/bin/env bash
# Makes the pictures of docs/user-guide.md into a folder of the build and
# fails, naming each picture, when one shows something other than the guide's
# picture of that name in docs/images (makeguideimages --compare: the same
# pictures, each of the same size, no 8 x 8 block of a different mean grey
# beyond what the 64-colour reduction and anti-aliasing move). A change of a
# form the guide shows fails here until the pictures are made again with
# scripts/make_guide_images.sh.
#
#   scripts/check_guide_images.sh [BUILD]     (BUILD defaults to ./build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
# A folder of this run's own: two checks of one build side by side would
# otherwise remove each other's pictures. It stays when the check fails.
mkdir -p "$build/guide_images"
made="$(mktemp -d "$build/guide_images/run.XXXXXX")"
status=0
"$root/scripts/make_guide_images.sh" "$build" "$made" >/dev/null &&
  "$build/app/makeguideimages" --compare "$root/docs/images" "$made" || status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$made"
else
  echo "the pictures made: $made" >&2
fi
exit "$status"
