#!/usr/bin/env bash
# Installs what is missing, builds in Release and makes the Debian package
# build/package/maze_<version>_<arch>.deb with CPack. Install it with
#   sudo apt install ./build/package/maze_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package

dir=build/package
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMAZE_BUILD_TESTS=OFF -DMAZE_BUILD_BENCH=OFF
cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/maze_*.deb
(cd "$dir" && cpack -G DEB)
ls "$dir"/maze_*.deb
