#!/usr/bin/env bash
# Builds Morvane with -O2 (Release) and the benchmarks, runs them, times
# morvane-cli on a 64 MiB bitmap with hyperfine (hide and reveal of the
# longest message against cp; hide of a 10 KB message against a durable copy
# with dd conv=fsync; reveal and info of that image), measures their peak
# memory with /usr/bin/time, times the sealed format's key derivation and its
# sealing and unsealing apart from it, measures how visible classic and
# sealed messages are to the textbook detectors on the cover photographs,
# times under Wine how Load text and Reveal fill the message box against a
# plain SetWindowTextA, and rewrites bench/RESULTS.md with the table of targets.
#
#   scripts/bench.sh BUILD_DIR      (make bench)
#
# Environment:
#   JOBS               parallel build jobs (default: number of cores)
#   BENCH_REPETITIONS  repetitions of each Google Benchmark (default 5)
#   BENCH_ROUNDS       rounds of the whole-process step (default 5)
#   BENCH_RUNS         hyperfine runs of each command per round (default 5)
#   BENCH_WORK_DIR     folder for the 64 MiB files (default: a new folder in
#                      /dev/shm when it exists, else in BUILD_DIR). Kept in
#                      memory so that the disk does not time the comparison:
#                      hide flushes its output to the disk (fsync) before
#                      replacing the target, and cp does not.
#   BENCH_WINE_REPETITIONS  repetitions of the message box benchmark (default 3)
#   BENCH_COVERS       folder of cover photographs (.png) for the detectability
#                      table (default: ../shared/covers beside the tree); they
#                      are converted to 24-bit bitmaps in the work folder with
#                      ImageMagick, never copied into the tree. Without it the
#                      table is skipped.
# Exit status: 0 when every target is met, 1 when one is missed, 2 on error.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
mkdir -p "$1"
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
repetitions=${BENCH_REPETITIONS:-5}
runs=${BENCH_RUNS:-5}
rounds=${BENCH_ROUNDS:-5}

for tool in cmake hyperfine python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/install-deps.sh native)" >&2; exit 2; }
done

echo "bench: building with -O2 (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DMORVANE_BENCH=ON -DMORVANE_FUZZ=OFF >"$build/bench-configure.log" 2>&1 ||
  { cat "$build/bench-configure.log"; exit 2; }
cmake --build "$build" -j "$jobs" --target morvane_bench morvane_sealed_bench morvane_detectability \
  morvane-cli morvane-sample-bmp

echo "bench: Google Benchmark, $repetitions repetitions"
"$build/bench/morvane_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$build/bench-results.json" --benchmark_out_format=json

echo "bench: sealed messages, $repetitions repetitions"
"$build/bench/morvane_sealed_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$build/bench-sealed.json" --benchmark_out_format=json

# The whole-process step: a 64 MiB bitmap and the longest message it takes.
if [ -n "${BENCH_WORK_DIR:-}" ]; then
  mkdir -p "$BENCH_WORK_DIR"
  work=$(mktemp -d "$BENCH_WORK_DIR/morvane-bench.XXXXXX")
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work=$(mktemp -d /dev/shm/morvane-bench.XXXXXX)
else
  work=$(mktemp -d "$build/morvane-bench.XXXXXX")
fi
trap 'rm -rf "$work"' EXIT
cli="$build/cli/morvane-cli"

# 4096 x 5462 pixels at 24 bits: 67,117,110 bytes, just over 64 MiB.
"$build/cli/morvane-sample-bmp" "$work/image.bmp" 4096 5462 >/dev/null
image_bytes=$(stat -c %s "$work/image.bmp")
# The longest message that fits: the largest multiple of 8 not above
# (length - 1000) / 8.
message_bytes=$(( (image_bytes - 1000) / 8 / 8 * 8 ))
head -c $(( message_bytes * 3 / 4 + 3 )) /dev/urandom | base64 -w 0 | head -c "$message_bytes" \
  >"$work/message.txt"
printf 'bench-password\n' >"$work/password.txt"
# A short message: what hide then costs beyond copying the image.
small_bytes=10000
head -c 7500 /dev/urandom | base64 -w 0 | head -c "$small_bytes" >"$work/small.txt"

cd "$work"
"$cli" hide --image image.bmp --out hidden.bmp --message-file message.txt \
  --password-file password.txt >/dev/null
# The timed commands must do the real work: check the round trip first.
"$cli" reveal --image hidden.bmp --password-file password.txt >revealed.txt
if ! cmp -s revealed.txt <(cat message.txt; echo); then
  echo "bench: the revealed message differs from the hidden one" >&2
  exit 2
fi
"$cli" hide --image image.bmp --out small-hidden.bmp --message-file small.txt \
  --password-file password.txt >/dev/null
"$cli" reveal --image small-hidden.bmp --password-file password.txt >revealed.txt
if ! cmp -s revealed.txt <(cat small.txt; echo); then
  echo "bench: the revealed short message differs from the hidden one" >&2
  exit 2
fi
rm -f revealed.txt

# hyperfine runs all runs of one command before the next, so a change in
# the machine's load between them would weigh on one side only. The runs
# are therefore split into rounds, each timing cp, hide and reveal in turn
# over a few seconds; the summary takes each round's ratio of medians and
# reports the median over the rounds.
echo "bench: whole process, $rounds rounds of $runs runs each (files in $work)"
hyperfine_files=()
for round in $(seq "$rounds"); do
  out="$build/bench-hyperfine-$round.json"
  hyperfine -N --warmup 2 --runs "$runs" --export-json "$out" \
    -n cp "cp image.bmp copy.bmp" \
    -n dd "dd if=image.bmp of=copy.bmp bs=1M conv=fsync status=none" \
    -n hide "$cli hide --image image.bmp --out hidden.bmp --message-file message.txt --password-file password.txt" \
    -n reveal "$cli reveal --image hidden.bmp --password-file password.txt" \
    -n hide-short "$cli hide --image image.bmp --out small-hidden.bmp --message-file small.txt --password-file password.txt" \
    -n reveal-short "$cli reveal --image small-hidden.bmp --password-file password.txt" \
    -n info "$cli info --image small-hidden.bmp"
  hyperfine_files+=("$out")
done

# Detectability: the cover photographs as 24-bit bitmaps (ImageMagick's own
# convert, not a wrapper of the same name), each with classic and sealed
# messages of 512 B, 4 KiB and 32 KiB, through the three detectors.
covers=${BENCH_COVERS:-$root/../shared/covers}
detectability=()
if compgen -G "$covers/*.png" >/dev/null; then
  convert_tool=/usr/bin/convert
  [ -x "$convert_tool" ] || convert_tool=$(command -v convert) ||
    { echo "bench: ImageMagick's convert is missing (scripts/install-deps.sh native)" >&2; exit 2; }
  mkdir -p "$work/covers"
  for png in "$covers"/*.png; do
    "$convert_tool" "$png" -type truecolor -define bmp:format=bmp3 "$work/covers/$(basename "${png%.png}").bmp"
  done
  echo "bench: detectability over $(ls "$work/covers" | wc -l) covers from $covers"
  "$build/bench/morvane_detectability" "$build/bench-detectability.json" "$work/covers"/*.bmp
  detectability=(--detectability "$build/bench-detectability.json")
else
  echo "bench: no cover photographs in $covers; the detectability table is skipped"
fi

# The message box under Wine: Load text's and Reveal's filling of it against
# a plain SetWindowTextA (bench/wine), cross-built beside the native build and
# run in a prefix of its own on a virtual display.
message_box=()
if command -v wine >/dev/null && command -v i686-w64-mingw32-g++ >/dev/null; then
  winbuild="$build-win"
  echo "bench: the message box under Wine (cross-built in $winbuild)"
  mkdir -p "$winbuild"
  cmake -S "$root" -B "$winbuild" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMORVANE_BENCH=ON >"$winbuild/bench-configure.log" 2>&1 ||
    { cat "$winbuild/bench-configure.log"; exit 2; }
  cmake --build "$winbuild" -j "$jobs" --target morvane_message_box_bench
  (
    . "$root/scripts/wine-env.sh"
    wine_env_init "$winbuild"
    wine_env_make_prefix
    xvfb_start
    trap 'wine_env_stop; xvfb_stop' EXIT
    wine "$winbuild/bin/morvane_message_box_bench.exe" \
      "$(wine_env_windows_path "$winbuild/bench-message-box.json")" "${BENCH_WINE_REPETITIONS:-3}"
  )
  message_box=(--message-box "$winbuild/bench-message-box.json")
else
  echo "bench: no Wine or mingw-w64; the message box benchmark is skipped (scripts/install-deps.sh windows)"
fi

peak_kib() {
  local log="$work/time.log"
  /usr/bin/time -f '%M' -o "$log" "$@" >/dev/null
  cat "$log"
}
hide_kib=$(peak_kib "$cli" hide --image image.bmp --out hidden.bmp --message-file message.txt \
  --password-file password.txt)
reveal_kib=$(peak_kib "$cli" reveal --image hidden.bmp --password-file password.txt)
hide_short_kib=$(peak_kib "$cli" hide --image image.bmp --out small-hidden.bmp \
  --message-file small.txt --password-file password.txt)
reveal_short_kib=$(peak_kib "$cli" reveal --image small-hidden.bmp --password-file password.txt)
info_kib=$(peak_kib "$cli" info --image small-hidden.bmp)
cd "$root"

filesystem=$(stat -f -c %T "$work")
status=0
python3 "$root/bench/summarize.py" \
  --benchmarks "$build/bench-results.json" --hyperfine "${hyperfine_files[@]}" \
  --image-bytes "$image_bytes" --message-bytes "$message_bytes" \
  --hide-peak-kib "$hide_kib" --reveal-peak-kib "$reveal_kib" \
  --short-message-bytes "$small_bytes" --hide-short-peak-kib "$hide_short_kib" \
  --reveal-short-peak-kib "$reveal_short_kib" --info-peak-kib "$info_kib" \
  --filesystem "$filesystem" --sealed-benchmarks "$build/bench-sealed.json" "${detectability[@]}" "${message_box[@]}" \
  --out "$root/bench/RESULTS.md" || status=$?
cat "$root/bench/RESULTS.md"
exit "$status"
