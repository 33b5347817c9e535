#!/usr/bin/env bash
# Builds the game and its unit tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ (clang when installed, which adds the fuzzers; else g++), without the
# benchmarks and the asset tools (it uses the assets of build/, so scripts/build.sh runs
# first), and runs there the unit tests, each playthrough in one language, each step graph
# solved once and played by one monkey, the audit of the first scenes, the data checks and
# a short run of each fuzzer (WL_CHECKS_ONCE). Exits with their result.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize_env.sh

build_dir=build-sanitize
jobs=${JOBS:-$(nproc)}
# -O1 keeps the sanitized programs quick without the build time of full optimisation; line
# tables (-g1) are all a sanitizer's report needs.
flags="-O1 -g1"
cache=$build_dir/CMakeCache.txt
# In batches of files like the main build: compiling file by file takes a third longer.
if [[ ! -f $cache ]] || ! grep -qx "CMAKE_CXX_FLAGS_SANITIZE:STRING=$flags" "$cache" ||
  ! grep -qx "WL_UNITY_BUILD:BOOL=ON" "$cache"; then
  compilers=()
  # A configured folder keeps its compiler and generator; CMake refuses to switch.
  if [[ ! -f $cache ]] && command -v clang++ >/dev/null 2>&1; then compilers=(-DCMAKE_CXX_COMPILER=clang++); fi
  generator=()
  if [[ ! -f $cache ]] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  cmake -S . -B "$build_dir" "${generator[@]}" "${compilers[@]}" -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="$flags" -DWL_SANITIZE=ON -DWL_CHECKS_ONCE=ON -DWL_UNITY_BUILD=ON -DWL_BUILD_BENCH=OFF \
    -DWL_BUILD_TOOLS=OFF -DWL_GENERATED_DIR="$PWD/build/generated"
fi
cmake --build "$build_dir" --parallel "$jobs"
# The tests that open a real window: its video driver leaks from a library it unloads
# again, which no suppression can name; there, and only there, leaks are not checked.
window_tests='^unit\.window$|^program\.quiet_without_sound_device$'
status=0
ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -j"$jobs" -E "$window_tests" || status=$?
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -R "$window_tests" || status=$?
exit "$status"
