#!/usr/bin/env bash
# Builds the app (with the generated content database) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target velorin
exec ./build/velorin "$@"
