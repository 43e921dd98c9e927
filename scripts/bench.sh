#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the benchmarks.
# Extra arguments go to maze_bench (e.g. --benchmark_filter=Evolve).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake --preset release -DMAZE_BUILD_BENCH=ON
cmake --build --preset release --target maze_bench -j "$(nproc)"
exec ./build/release/bench/maze_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
