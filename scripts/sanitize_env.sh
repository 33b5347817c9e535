# Sourced by the scripts that run sanitized programs: findings end the program with a
# stack, and leaks inside system libraries (fontconfig's cache, SDL) are not ours to fix.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/cmake/sanitizer.supp:print_suppressions=0}"
