#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds the program and zir4tool, and starts the simulator in build/samples, a copy of
# the sample routes where the empty fare and broadcast folder settings of a first start find them. Routes made
# there stay out of the checkout. The package check runs again only when the list of packages changed, and
# CMake's configure only for a new build folder (the build itself configures again when a CMake file changed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build"
deps_stamp="$build/.install-deps.sha256"
deps_sum="$(sha256sum scripts/install-deps.sh | cut -d' ' -f1)"
if [ ! -f "$deps_stamp" ] || [ "$(cat "$deps_stamp")" != "$deps_sum" ]; then
  bash scripts/install-deps.sh
  mkdir -p "$build"
  echo "$deps_sum" > "$deps_stamp"
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/build.ninja" ]; then
  cmake --preset default
fi
cmake --build --preset default --target Zir4 zir4tool
# Newer sample files replace their copies; files made in the copy are kept.
mkdir -p "$build/samples"
cp -R -u -p "$root/data/samples/." "$build/samples/"
cd "$build/samples"
exec "$build/src/app/Zir4" "$@"
