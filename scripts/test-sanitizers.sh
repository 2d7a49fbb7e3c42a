#!/usr/bin/env bash
# Builds the whole native tree with AddressSanitizer and UndefinedBehavior-
# Sanitizer (clang, or gcc when clang is missing) and runs every native test
# with ctest. The first sanitizer report fails the run, also one raised in a
# child process (the command-line tool started by a test) whose exit status
# a test might not look at: every report is written to a log file, and any
# log file fails the run.
#
#   scripts/test-sanitizers.sh BUILD_DIR      (make test-asan)
#
# Environment: JOBS (parallel build and test jobs, default: number of cores).
# Benchmarks and fuzz targets are not built here (scripts/fuzz.sh runs those).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
mkdir -p "$1"
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

if command -v clang++ >/dev/null && command -v clang >/dev/null; then
  cc=clang cxx=clang++
else
  cc=gcc cxx=g++
fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"

echo "sanitizers: building the native tree with $cxx in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DMORVANE_BENCH=OFF -DMORVANE_FUZZ=OFF >"$build/sanitizers-configure.log" 2>&1 ||
  { cat "$build/sanitizers-configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"

logs="$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"

status=0
ctest --test-dir "$build" --output-on-failure --stop-on-failure -j "$jobs" || status=$?

reports=$(find "$logs" -type f | sort)
if [ -n "$reports" ]; then
  echo
  echo "sanitizers: reports found:"
  for report in $reports; do
    echo "---- $report"
    cat "$report"
  done
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "sanitizers: tests failed (ctest exit $status)"
  exit "$status"
fi
echo "sanitizers: every native test passed with no sanitizer report"
