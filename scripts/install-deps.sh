#!/usr/bin/env bash
# Installs every Debian package the build, the content generators and the tests need.
# Safe to run twice; needs root (or sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libegl1 libglx-mesa0
  zlib1g-dev libminizip-dev libpng-dev libjpeg-dev
  libogg-dev libvorbis-dev libfreetype-dev liblua5.1-0-dev libxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core librsvg2-bin
  fluidsynth fluid-soundfont-gm vorbis-tools
  libcurl4-openssl-dev desktop-file-utils appstream
  python3 zip unzip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
