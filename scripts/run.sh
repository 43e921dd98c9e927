#!/usr/bin/env bash
# Installs what is missing, builds the Release program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake --preset release -DMAZE_BUILD_TESTS=OFF -DMAZE_BUILD_BENCH=OFF
cmake --build --preset release --target maze -j "$(nproc)"
exec ./build/release/maze "$@"
