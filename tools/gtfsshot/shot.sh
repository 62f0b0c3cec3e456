#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bundled GTFS-JP sample's distance-fare route dropped on the program, imported, keyed and
# run by the tape, on a virtual display of its own. Pictures go to build/gtfsshot-*.png.
# Usage: tools/gtfsshot/shot.sh [route_id]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake --build --preset default --target gtfsshot >/dev/null
work="$(mktemp -d)"
numfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1600x1000}x24" -nolisten tcp 3>"$numfile" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$numfile" "$work"' EXIT
for _ in $(seq 50); do [ -s "$numfile" ] && break; sleep 0.1; done
display="$(tr -d '[:space:]' <"$numfile")"
[ -n "$display" ] || { echo "shot.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$root/build/tools/gtfsshot/gtfsshot" \
  "$root/data/samples/gtfs/rinko-sample" "${1:-21000-0}" "$work" "$root/build/gtfsshot"
