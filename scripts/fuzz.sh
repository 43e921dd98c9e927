#!/usr/bin/env bash
# Runs one libFuzzer target for a given time on its corpus, built with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer (preset "fuzz").
#
# Usage: scripts/fuzz.sh TARGET SECONDS [--check]
#   TARGET   maze_text (maze text -> reader -> every solver), options (the
#            maze-cli argument parser), rulestring (the rulestring check
#            and the automaton built from it), recipe_text (the recipe
#            text's reader and writer), mask_png (maze-cli's --mask
#            picture reader) or maze_file (a file opened in the window)
#   SECONDS  how long to fuzz
#
# New inputs that reach new code are kept in tests/fuzz/corpus/TARGET, and so
# is an input that makes the target fail (crash-*, leak-*, timeout-*,
# oom-*): fix the fault and commit the file, so it is replayed ever after.
#
# --check (scripts/test.sh): the targets are already built; the tree's corpus
# is only read, and new inputs and failures go to build/fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh maze_text|options|rulestring|recipe_text|mask_png|grid_map|scenario|maze_png|maze_file SECONDS [--check]" >&2
  exit 2
fi
target="$1"
seconds="$2"
check="${3:-}"
case "$target" in
  maze_text | options | rulestring | recipe_text | mask_png | grid_map | scenario | maze_png | maze_file) ;;
  *)
    echo "fuzz.sh: unknown target \"$target\" (maze_text, options, rulestring, recipe_text, mask_png, grid_map, scenario, maze_png or maze_file)" >&2
    exit 2
    ;;
esac

corpus="tests/fuzz/corpus/$target"
binary="build/fuzz/tests/fuzz/fuzz_$target"
if [ "$check" != "--check" ]; then
  bash scripts/deps.sh fuzz
  if [ ! -f build/fuzz/CMakeCache.txt ]; then cmake --preset fuzz; fi
  cmake --build --preset fuzz -j "$(nproc)" --target "fuzz_$target"
fi

extra=()
if [ "$target" = options ]; then extra+=(-dict=tests/fuzz/options.dict); fi

if [ "$check" = "--check" ]; then
  findings="build/fuzz/findings/$target"
  rm -rf "$findings"
  mkdir -p "$findings/new"
  # libFuzzer writes new inputs into the first directory only.
  dirs=("$findings/new" "$corpus")
  prefix="$findings/"
else
  dirs=("$corpus")
  prefix="$corpus/"
fi

status=0
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$prefix" "${extra[@]}" "${dirs[@]}" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz.sh: $target failed; the failing input is in $prefix (once fixed, keep it in $corpus)" >&2
fi
exit "$status"
