#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when
# they are all there already. Run as root, or with sudo available.
# Usage: tools/install-deps.sh [--list]   (TESSARO_WITH_CLANG=1 adds clang for the fuzz targets)
set -euo pipefail

# netbase: /etc/services and /etc/protocols, read when a port or protocol is given by name.
# gnugo: tests only; the reference opponent of the engine's benchmark, spoken to over its text
# protocol (bench/adversairegnugo.cpp), never linked and never shipped.
# util-linux: setsid and setpriv, with which the tests' virtual display (tools/xvfb.sh) and
# what runs on it end together; always there on Debian, named all the same.
# fonts-noto-cjk: the Japanese interface's glyphs; fonts-dejavu-core: the default sans-serif
# face, named so that the dialogs' screenshots in the tests always meet the same font; also the
# face the 3D text's system-font glyphs are drawn from in the tests.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-multimedia-dev
  libgl-dev libglu1-mesa-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libjpeg62-turbo-dev libdw-dev
  netbase
  fonts-dejavu-core fonts-noto-cjk
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool util-linux
  gnugo
)
if [ "${TESSARO_WITH_CLANG:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

# --list: print the packages, one a line, and install nothing.
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
