#!/usr/bin/env bash
# Configures the build when it is not configured yet (or the CI setting changed) and
# builds the targets named as arguments (everything without any), in parallel: $JOBS jobs,
# by default one per core. Up-to-date parts are not rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
werror=OFF
[[ -n ${CI:-} ]] && werror=ON

cache="$build_dir/CMakeCache.txt"
if [[ ! -f $cache ]] || ! grep -qx "WL_WERROR:BOOL=$werror" "$cache" ||
   { [[ ! -f $build_dir/build.ninja ]] && [[ ! -f $build_dir/Makefile ]]; }; then
  first=()
  # A configured folder keeps its generator (CMake refuses to switch) and its flags.
  if [[ ! -f $cache ]]; then
    if command -v ninja >/dev/null 2>&1; then first=(-G Ninja); fi
    # Line tables (-g1) give backtraces and profiles their files and lines; full debug
    # info, for a debugger, makes the build a third slower: configure a folder of your own.
    first+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
  fi
  cmake -S . -B "$build_dir" "${first[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWL_WERROR="$werror"
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
