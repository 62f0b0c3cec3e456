#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the simulator, its tests, fuzzers and benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-image-formats-plugins qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav timgm6mb-soundfont
  libespeak-ng-dev espeak-ng-data libmecab-dev mecab-ipadic-utf8 mecab-utils
  libzint-dev zlib1g-dev libzip-dev libfreetype-dev
  libprotobuf-dev protobuf-compiler
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  appstream desktop-file-utils
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-unifont xfonts-shinonome
  clang-14 libclang-rt-14-dev
  libqt6svg6
  libxcb1-dev
  xvfb xauth x11-utils xdotool imagemagick python3 openbox
  dbus
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # Several builds may install at once: wait for the package lock instead of failing.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
