#!/usr/bin/env bash
# Installs what is needed, builds, and starts the simulator in the sample folder, where the
# empty fare and broadcast folder settings of a first start find the sample routes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target Zir4
cd data/samples 2>/dev/null || true
exec "$OLDPWD/build/src/app/Zir4" "$@"
