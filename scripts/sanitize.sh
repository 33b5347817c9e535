#!/usr/bin/env bash
# Builds the game and its unit tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ (clang when installed, which adds the fuzzers; else g++), without the
# benchmarks and the asset tools (it uses the assets of build/, so scripts/build.sh runs
# first), and runs the unit tests, the scripted playthroughs and a short run of each
# fuzzer there. Exits with their result.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize_env.sh

build_dir=build-sanitize
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  compilers=()
  if command -v clang++ >/dev/null 2>&1; then compilers=(-DCMAKE_CXX_COMPILER=clang++); fi
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  # -O1 keeps the sanitized programs quick without the build time of full optimisation.
  cmake -S . -B "$build_dir" "${generator[@]}" "${compilers[@]}" -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g" -DWL_SANITIZE=ON -DWL_BUILD_BENCH=OFF -DWL_BUILD_TOOLS=OFF \
    -DWL_GENERATED_DIR="$PWD/build/generated"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
# The tests that open a real window: its video driver leaks from a library it unloads
# again, which no suppression can name; there, and only there, leaks are not checked.
window_tests='^SdlWindow\.|^program\.quiet_without_sound_device$'
status=0
ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -j"$(nproc)" -E "$window_tests" || status=$?
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -R "$window_tests" || status=$?
exit "$status"
