#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds the program and zir4tool, and starts the simulator in the sample folder, where the
# empty fare and broadcast folder settings of a first start find the sample routes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target Zir4 zir4tool
cd "$root/data/samples"
exec "$root/build/src/app/Zir4" "$@"
