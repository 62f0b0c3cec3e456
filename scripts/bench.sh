#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark and prints one table of figures, limits and ratios, headed by
# the build type and the machine's load before and after the run. Where Xvfb is installed,
# the step-to-screen benchmark runs again on a virtual X display of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' build/CMakeCache.txt)"
echo "build type: ${build_type:-none}; $(nproc) cores"
echo "load before: $(uptime)"
python3 bench/report.py build
if command -v Xvfb >/dev/null; then
  numfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" 2>/dev/null &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$numfile"' EXIT
  for _ in $(seq 50); do [ -s "$numfile" ] && break; sleep 0.1; done
  display="$(tr -d '[:space:]' <"$numfile")"
  if [ -n "$display" ]; then
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb python3 bench/report.py build bench_step | tail -n +3
  fi
fi
echo "load after: $(uptime)"
