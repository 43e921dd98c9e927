#!/usr/bin/env bash
# Builds the program for the web browser: build/web/maze.html, one
# self-contained page (WebAssembly and JavaScript inlined) that works opened
# straight from disk or from any static web server. Prints its path.
# Usage: scripts/web.sh [--serve [PORT]]   (--serve then serves it on 127.0.0.1)
#
# Dear ImGui's sources are taken from Debian's source package of the installed
# libimgui-dev (its binary package holds only an x86 library), through an apt
# configuration private to the build folder, and kept there unpacked so that a
# rebuild needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/deps.sh web

out="$root/build/web"
mkdir -p "$out"

# Debian's emscripten finds Debian's JavaScript modules only through this when
# another Node.js comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian ships emscripten's system libraries prebuilt in its cache. A user who
# cannot write there (its lock file) gets a cache in the build folder made of
# links to them.
system_cache=/usr/share/emscripten/cache
if [ ! -w "$system_cache" ]; then
  export EM_CACHE="$out/em-cache"
  if [ ! -d "$EM_CACHE" ]; then
    rm -rf "$EM_CACHE.tmp"
    cp -rs "$system_cache" "$EM_CACHE.tmp"
    rm -f "$EM_CACHE.tmp/cache.lock"
    mv "$EM_CACHE.tmp" "$EM_CACHE"
  fi
fi

# The machine's archive entries as source entries, in both formats apt reads:
# deb822 ".sources" files (container images) and one-line lists (a standard
# install or debootstrap).
write_source_entries() {
  local dest="$1" f
  : >"$dest/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$f" >>"$dest/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # One stanza per paragraph; keep those that list binary entries.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^|[[:space:]])deb([[:space:]]|$)/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
      "$f" >"$dest/sources.list.d/$(basename "$f")"
  done
}

fetch_imgui() {
  local version apt tmp
  version="$(dpkg-query -W -f='${source:Version}' libimgui-dev)"
  apt="$out/apt"
  rm -rf "$apt"
  mkdir -p "$apt/etc/sources.list.d" "$apt/etc/preferences.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  write_source_entries "$apt/etc"
  local opts=(-o "Dir::Etc::SourceList=$apt/etc/sources.list" -o "Dir::Etc::SourceParts=$apt/etc/sources.list.d"
    -o "Dir::Etc::PreferencesParts=$apt/etc/preferences.d" -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache=$apt/cache" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")
  apt-get "${opts[@]}" -qq update
  tmp="$out/imgui-fetch"
  rm -rf "$tmp"
  mkdir -p "$tmp"
  (cd "$tmp" && apt-get "${opts[@]}" -qq source --only-source "imgui=$version" >/dev/null)
  local dir
  dir="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d -name 'imgui-*' | head -n 1)"
  [ -n "$dir" ] && [ -f "$dir/imgui.cpp" ] || {
    echo "Could not unpack Debian's imgui $version source package" >&2
    exit 1
  }
  rm -rf "$out/imgui-src"
  mv "$dir" "$out/imgui-src"
  rm -rf "$tmp" "$apt"
}

if [ ! -f "$out/imgui-src/imgui.cpp" ]; then
  fetch_imgui
fi

build_type="${MAZE_WEB_BUILD_TYPE:-Release}"
emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DMAZE_IMGUI_SOURCE_DIR="$out/imgui-src" -DMAZE_BUILD_TESTS=OFF -DMAZE_BUILD_BENCH=OFF \
  -DMAZE_WERROR="${MAZE_WERROR:-OFF}" >/dev/null
cmake --build "$out/cmake" --target maze -j "$(nproc)"
cp "$out/cmake/maze.html" "$out/maze.html.tmp"
mv "$out/maze.html.tmp" "$out/maze.html"
echo "$out/maze.html"

if [ "${1:-}" = "--serve" ]; then
  port="${2:-8000}"
  echo "Serving on http://127.0.0.1:$port/maze.html"
  cd "$out"
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1
fi
