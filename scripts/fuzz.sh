#!/usr/bin/env bash
# Runs the fuzzers of the clang sanitizer build (scripts/sanitize.sh makes it) for longer:
#   scripts/fuzz.sh [SECONDS_EACH] [scene anim hints save script]
# What they find new is kept in build-sanitize/fuzz/corpus/NAME; a crash leaves its input
# as crash-* in the working folder, to be replayed with build-sanitize/fuzz/fuzz_NAME FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitize_env.sh

seconds=${1:-300}
shift || true
names=("$@")
[[ ${#names[@]} -eq 0 ]] && names=(scene anim hints save script)
fuzz_dir=build-sanitize/fuzz
if [[ ! -x $fuzz_dir/fuzz_${names[0]} ]]; then
  echo "fuzz: no fuzzers in build-sanitize/ (they need clang; run scripts/sanitize.sh first)" >&2
  exit 1
fi
status=0
for name in "${names[@]}"; do
  mkdir -p "$fuzz_dir/corpus/$name"
  # shellcheck disable=SC2046
  "$fuzz_dir/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 \
    -print_final_stats=1 "$fuzz_dir/corpus/$name" $(cat "$fuzz_dir/$name.seeds") || status=$?
done
exit "$status"
