#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) and runs
# each of them over a copy of its seed corpus.
#
#   scripts/fuzz.sh BUILD_DIR smoke   about 20 seconds per target (make test)
#   scripts/fuzz.sh BUILD_DIR long    FUZZ_SECONDS per target, default 600 (make fuzz)
#
# Environment:
#   FUZZ_SECONDS        seconds per target in long mode (default 600)
#   FUZZ_SMOKE_SECONDS  seconds per target in smoke mode (default 20)
#   FUZZ_PARALLEL       targets run at the same time (default 1)
#   FUZZ_TARGETS        run only these targets (names without "fuzz_")
#   JOBS                parallel build jobs (default: number of cores)
#
# New inputs go to BUILD_DIR/fuzz-run/<target>/corpus, never into the
# repository. Any crash, leak, timeout or out-of-memory input is kept in
# BUILD_DIR/fuzz-run/<target>/findings and named in the output, and the
# script then fails.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR smoke|long" >&2
  exit 2
}
[ $# -eq 2 ] || usage
mode=$2
case "$mode" in
  smoke) seconds=${FUZZ_SMOKE_SECONDS:-20} ;;
  long) seconds=${FUZZ_SECONDS:-600} ;;
  *) usage ;;
esac
parallel=${FUZZ_PARALLEL:-1}
root=$(cd "$(dirname "$0")/.." && pwd)

for tool in clang clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (scripts/install-deps.sh native)" >&2; exit 1; }
done

mkdir -p "$1"
build=$(cd "$1" && pwd)
echo "fuzz: building the targets in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMORVANE_FUZZ=ON -DMORVANE_BENCH=OFF >"$build/fuzz-configure.log" 2>&1 ||
  { cat "$build/fuzz-configure.log"; exit 1; }
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target morvane_fuzz_targets

manifest="$build/fuzz/targets.txt"
[ -s "$manifest" ] || { echo "fuzz: no target list at $manifest" >&2; exit 1; }

declare -A max_len=()
targets=()
while read -r name len; do
  [ -n "$name" ] || continue
  if [ -n "${FUZZ_TARGETS:-}" ] && ! [[ " $FUZZ_TARGETS " == *" $name "* ]]; then
    continue
  fi
  targets+=("$name")
  max_len[$name]=$len
done <"$manifest"
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no target selected" >&2; exit 1; }

run_dir="$build/fuzz-run"
mkdir -p "$run_dir"

# Runs one target; its output goes to run_dir/<target>/log, its exit status
# to run_dir/<target>/status.
run_target() {
  local name=$1
  local dir="$run_dir/$name"
  mkdir -p "$dir/corpus" "$dir/findings"
  rm -f "$dir/status"
  # Findings of an earlier run are kept, out of the way of this one.
  if [ -n "$(ls -A "$dir/findings")" ]; then
    local old="$dir/earlier-findings/$(date +%Y%m%d-%H%M%S)"
    mkdir -p "$old"
    mv "$dir/findings"/* "$old"/
  fi
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -n "$root/fuzz/corpus/$name"/* "$dir/corpus"/ 2>/dev/null || true
  fi
  local status=0
  (
    cd "$dir"
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1 \
      "$build/fuzz/fuzz_$name" -max_len="${max_len[$name]}" -max_total_time="$seconds" \
      -timeout=25 -rss_limit_mb=2560 -use_value_profile=1 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/" "$dir/corpus"
  ) >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

echo "fuzz: $mode run, ${seconds} s per target, $parallel at a time: ${targets[*]}"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "fuzz: running $name"
  run_target "$name" &
done
wait

failed=0
printf '%-16s %14s  %s\n' target executions result
for name in "${targets[@]}"; do
  dir="$run_dir/$name"
  status=$(cat "$dir/status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  findings=$(find "$dir/findings" -type f \( -name 'crash-*' -o -name 'leak-*' \
    -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  if [ "$status" = 0 ] && [ -z "$findings" ]; then
    printf '%-16s %14s  %s\n' "$name" "${runs:-?}" ok
  else
    printf '%-16s %14s  %s\n' "$name" "${runs:-?}" "FAILED (exit $status)"
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  for name in "${targets[@]}"; do
    dir="$run_dir/$name"
    status=$(cat "$dir/status" 2>/dev/null || echo 1)
    findings=$(find "$dir/findings" -type f \( -name 'crash-*' -o -name 'leak-*' \
      -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
    [ "$status" = 0 ] && [ -z "$findings" ] && continue
    echo
    echo "fuzz: $name failed; end of $dir/log:"
    tail -n 40 "$dir/log"
    if [ -n "$findings" ]; then
      echo "fuzz: inputs kept (replay with $build/fuzz/fuzz_$name FILE):"
      echo "$findings" | sed 's/^/  /'
    fi
  done
  exit 1
fi
echo "fuzz: all targets ran clean"
