#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need,
# and clang with its sanitizer and libFuzzer runtimes (libclang-rt-14-dev) and
# llvm's symbolizer for the sanitizer and fuzz builds (scripts/sanitize.sh,
# scripts/fuzz.sh), and pngquant for the guide's pictures
# (scripts/make_guide_images.sh).
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache git python3 lld
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  qt6-webengine-dev qt6-translations-l10n
  libtinyxml2-dev libxlsxwriter-dev zlib1g-dev libjpeg62-turbo-dev
  libboost-dev libfontconfig-dev
  fonts-dejavu-core fonts-ipafont poppler-utils locales
  pngquant
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A decimal-comma locale, so the tests that read numbers under one really run.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating the locale de_DE.UTF-8" >&2
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
