#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every generated file of data/samples again: sounds and panel pictures from the
# generator, the mp3 with lame (apt-get install lame; needed only here), the fare files
# from their CSV sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
cd "$root"
cmake --build --preset default --target zir4-samplegen zir4tool
samples="$root/data/samples"
build/tools/zir4tool/zir4-samplegen "$samples"
lame --quiet -b 64 -m m --noreplaygain "$samples/sounds/chime2.wav" "$samples/sounds/chime2.mp3"
rm "$samples/sounds/chime2.wav"
for csv in "$samples"/*.csv; do
  case "$csv" in *tp.csv) continue ;; esac
  build/tools/zir4tool/zir4tool import "$csv" "${csv%.csv}.hy3"
done
