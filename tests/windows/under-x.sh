#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on an X server of its own: under-x.sh openbox|none PROGRAM [ARGS...].
# With "openbox" a window manager frames the windows, as on a desktop.
set -euo pipefail
wm=$1
shift
numfile=$(mktemp)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -f "$numfile"' EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numfile" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 200); do [ -s "$numfile" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$numfile")"
if [ "$wm" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
QT_QPA_PLATFORM=xcb ZIR4_WINDOW_MANAGER="$wm" "$@"
