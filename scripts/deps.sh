#!/usr/bin/env bash
# Installs the Debian packages this project needs that are not yet installed.
# Usage: scripts/deps.sh [run|test|bench|package|fuzz|web]   (default: test, which is everything)
set -euo pipefail

build=(g++ cmake make pkg-config libglfw3-dev libglew-dev libimgui-dev libstb-dev libcairo2-dev libgl1-mesa-dri)
testing=(libgtest-dev libx11-dev xvfb xauth xdotool x11-utils xclip imagemagick librsvg2-bin poppler-utils)
# libFuzzer targets: clang and its runtime of the same version.
fuzz=(clang-14 libclang-rt-14-dev)
bench=(libbenchmark-dev)
# The .deb: icons rendered from SVG, dpkg-shlibdeps and file for CPack, and the checkers.
packaging=(librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream)
# The page: emscripten, Dear ImGui's Debian source package unpacked with
# dpkg-source, and headless Chromium driven by Selenium for its tests.
web=(emscripten cmake ninja-build dpkg-dev chromium chromium-driver python3-selenium python3-pil)

case "${1:-test}" in
  run) wanted=("${build[@]}") ;;
  bench) wanted=("${build[@]}" "${bench[@]}" libgtest-dev xvfb xauth) ;;
  package) wanted=("${build[@]}" "${packaging[@]}") ;;
  fuzz) wanted=("${build[@]}" "${fuzz[@]}") ;;
  web) wanted=("${web[@]}") ;;
  test | *) wanted=("${build[@]}" "${testing[@]}" "${bench[@]}" "${packaging[@]}" "${fuzz[@]}" "${web[@]}") ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
