#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshot of the board and the control panel after keying 系統 12 区間 1 and stepping twice,
# on a virtual display of its own (Xvfb picks a free display number).
# Usage: tools/tripshot/shot.sh [out.png [steps [--showcase]]]; SCREEN=WxH sets the display's size.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$root/build/tripshot.png}")"
cmake --build --preset default --target tripshot >/dev/null
numfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024}x24" -nolisten tcp 3>"$numfile" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$numfile"' EXIT
for _ in $(seq 50); do [ -s "$numfile" ] && break; sleep 0.1; done
display="$(tr -d '[:space:]' <"$numfile")"
[ -n "$display" ] || { echo "shot.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$root/build/tools/tripshot/tripshot" "$root/data/samples" "$out" "${@:2}"
