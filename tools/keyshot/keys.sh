#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A trip driven from the keyboard alone on a virtual display of its own, with a screenshot after
# each part: 系統 12 区間 1 keyed on the panel (K 1 2 S 1), reset with Enter, two steps with →
# and the keypad's +, one back with Page Up pressed on the board.
# Usage: tools/keyshot/keys.sh [outdir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "${1:-$root/build/keyshot}")"
mkdir -p "$out"
cmake --build --preset default --target Zir4 >/dev/null
numfile="$(mktemp)"
work="$(mktemp -d)"
cp -r "$root/data/samples/." "$work/"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numfile" &
xvfb=$!
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null || true; rm -rf "$numfile" "$work"' EXIT
for _ in $(seq 50); do [ -s "$numfile" ] && break; sleep 0.1; done
display="$(tr -d '[:space:]' <"$numfile")"
[ -n "$display" ] || { echo "keys.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
# The empty fare folder of a first start means the folder the program runs in: the samples.
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$root/build/src/app/Zir4") 2>"$out/stderr.txt" &
app=$!
for _ in $(seq 100); do xdotool search --name 'メトリカシステム' >/dev/null 2>&1 && break; sleep 0.1; done
panel="$(xdotool search --name '集中操作盤' | head -1)"
board="$(xdotool search --name 'メトリカシステム' | head -1)"
sleep 0.5
shot() { import -window root "$out/$1.png"; }
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove --window "$panel" 300 20
for k in k 1 2 s 1; do xdotool key "$k"; sleep 0.1; done
sleep 0.3; shot 1-keyed
xdotool key Return
sleep 4  # the lamp test lasts three seconds
shot 2-reset
xdotool key Right; sleep 0.2; xdotool key KP_Add
sleep 0.5; shot 3-stepped
xdotool mousemove --window "$board" 400 5
xdotool key Prior
sleep 2; shot 4-back-on-the-board  # the long name of stop 2 scrolls in
echo "keys.sh: screenshots in $out"
