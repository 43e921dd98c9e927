#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the benchmarks.
# Extra arguments go to maze_bench (e.g. --benchmark_filter=Evolve).
# The frame benchmarks need a display: without one, a 3840 x 2160 Xvfb screen
# is started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake --preset release -DMAZE_BUILD_BENCH=ON
cmake --build --preset release --target maze_bench -j "$(nproc)"
bench=(./build/release/bench/maze_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 3840x2160x24" "${bench[@]}"
fi
exec "${bench[@]}"
