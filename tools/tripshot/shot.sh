#!/usr/bin/env bash
# Screenshot of the board and the control panel after keying 系統 12 区間 1 and stepping twice,
# on a virtual display of its own. Usage: tools/tripshot/shot.sh [out.png] [display number]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$root/build/tripshot.png}")"
display="${2:-97}"
cmake --build --preset default --target tripshot >/dev/null
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$root/build/tools/tripshot/tripshot" "$root/data/samples" "$out"
