#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tests of the scroll's frame thread with ThreadSanitizer and runs them: the thread
# and its hand-over (on an X server of its own, with and without a window manager), and the
# blocked UI thread it halts for.
#
# Qt and GLib are not built with ThreadSanitizer: their own locks are futexes it cannot see,
# so what they hand from thread to thread looks like a race. Their accesses are left out
# (ignore_noninstrumented_modules); a race on our own memory is still reported and fails the
# run. The QtConcurrent workers (timetable reads, feed parses) stay out: a QFuture hands its
# result over inside Qt, so the result's copy and destructor in our types are reported now and
# then though Qt orders them. The frame thread's order is std::mutex's, which it sees.
set -euo pipefail
cd "$(dirname "$0")/.."
export TSAN_OPTIONS="${TSAN_OPTIONS:-ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1}"
cmake --preset tsan
cmake --build --preset tsan --target test_support test_scroller test_windows
for t in support scroller; do
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "build-tsan/tests/test_$t"
done
for wm in openbox none; do
  bash tests/windows/under-x.sh "$wm" build-tsan/tests/test_windows
done
