#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, GL and
# end-to-end in Release under Xvfb, the package checks (label "package": the
# .deb from CPack, lintian, desktop-file-validate, appstreamcli, the unpacked
# binary), the web page in headless Chromium (label "web"), then unit and GL
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer (with
# maze-cli's table of hostile requests), and each
# libFuzzer target for a minute on its corpus. Exits non-zero on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

jobs="$(nproc)"
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24")

cmake --preset release -DMAZE_WERROR="$werror" -DMAZE_BUILD_BENCH=OFF
cmake --build --preset release -j "$jobs"
"${xvfb[@]}" ctest --preset release -j "$jobs" -LE web

# The web page (label "web"): scripts/web.sh builds build/web/maze.html, then
# headless Chromium drives it through Selenium; the desktop side of its
# comparisons needs the display.
web_start=$SECONDS
MAZE_WERROR="$werror" "${xvfb[@]}" ctest --preset release -L web
echo "web step: $((SECONDS - web_start)) s"

# GCC's -O1 sanitizer build warns falsely inside <regex>; warnings stay
# errors in the Release build above.
cmake --preset asan-ubsan -DMAZE_WERROR=OFF
# The program itself too, for the smoke run (label "asan-smoke"), and
# maze-cli for the table of hostile requests (CliHostile, a few seconds).
cmake --build --preset asan-ubsan -j "$jobs" --target unit_all gl_tests maze e2e_smoke maze-cli cli_hostile_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"${xvfb[@]}" ctest --preset asan-ubsan -j "$jobs" -L "unit|gl|asan-smoke"
asan_cli_start=$SECONDS
ctest --preset asan-ubsan -j "$jobs" -R '^CliHostile\.'
echo "asan-ubsan maze-cli table: $((SECONDS - asan_cli_start)) s"

# Fuzzing: the targets side by side, a minute each, on their corpora
# under ASan and UBSan (clang), so every input that ever failed is replayed.
# The tree's corpus is only read; new inputs and failures land in
# build/fuzz/findings.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
fuzz_targets=(maze_text options rulestring recipe_text mask_png grid_map scenario maze_png maze_file)
fuzz_pids=()
for t in "${fuzz_targets[@]}"; do
  bash scripts/fuzz.sh "$t" 60 --check >"build/fuzz/$t.log" 2>&1 &
  fuzz_pids+=($!)
done
fuzz_failed=0
for i in "${!fuzz_targets[@]}"; do
  if ! wait "${fuzz_pids[$i]}"; then
    fuzz_failed=1
    tail -n 60 "build/fuzz/${fuzz_targets[$i]}.log"
  fi
done
exit "$fuzz_failed"
