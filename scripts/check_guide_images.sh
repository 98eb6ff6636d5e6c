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
made="$build/guide_images"
"$root/scripts/make_guide_images.sh" "$build" "$made" >/dev/null
exec "$build/app/makeguideimages" --compare "$root/docs/images" "$made"
