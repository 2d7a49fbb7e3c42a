#!/usr/bin/env bash
# Runs the Windows build's tests under Wine:
#   scripts/wine-test.sh BUILD_DIR [WORD ...]
# BUILD_DIR is a 32-bit Windows build (make windows). WORDs, if given, pick
# the end-to-end cases whose names contain one of them.
#
# 1. a fresh Wine prefix in BUILD_DIR/wineprefix (once per run);
# 2. Xvfb on a display of its own (MORVANE_XVFB_DISPLAY, or a free one);
# 3. the core, picture, framework and controls suites through ctest (core_tests,
#    the picture tests, tests/framework's framework_tests and tests/controls'
#    controls_contract_tests: the tests whose names match
#    "core|picture|framework|controls"; MORVANE_CTEST_REGEX picks others);
# 3b. PNG files between WIC and libpng of the native build in MORVANE_NATIVE_BUILD
#    (default: build/ beside scripts/), through scripts/png-cross-check.sh;
# 3c. sealed pictures between morvane-cli.exe and the Linux morvane-cli of the
#    same native build, through scripts/sealed-cross-check.sh;
# 4. the end-to-end driver, BUILD_DIR/bin/morvane_gui_tests.exe, against
#    BUILD_DIR/bin/Morvane.exe; its screenshots land in BUILD_DIR/screenshots
#    and are turned into .png files.
# The output ends with the driver's "N passed, N failed" line; the exit
# status is 0 only when every suite passed. This prefix's wineserver and the
# Xvfb started here are ended on the way out, also after a failure.
set -uo pipefail

build="${1:?usage: $0 BUILD_DIR [WORD ...]}"
shift
build=$(cd "$build" && pwd) || exit 1
driver="$build/bin/morvane_gui_tests.exe"
for f in "$build/bin/Morvane.exe" "$driver"; do
  if [ ! -f "$f" ]; then
    echo "wine-test: $f not found; build it first (make windows)" >&2
    exit 1
  fi
done

. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

cleanup() {
  wine_env_stop
  xvfb_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wine_env_init "$build" || exit 1

started=$SECONDS
wine_env_make_prefix || exit 1
prefix_seconds=$((SECONDS - started))
xvfb_start || exit 1

# Time limits of the driver's waits: emulated 32-bit code is slower.
scale=${MORVANE_GUI_TIME_SCALE:-1}
if [ -z "${MORVANE_GUI_TIME_SCALE:-}" ] && [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  scale=3
fi

failed_suites=()

echo "== core, picture, framework and controls tests (ctest, under Wine)"
started=$SECONDS
if ! ctest --test-dir "$build" -R "${MORVANE_CTEST_REGEX:-core|picture|framework|controls}" --output-on-failure \
     --no-tests=error; then
  failed_suites+=("ctest")
fi
ctest_seconds=$((SECONDS - started))

echo "== PNG files between WIC and libpng"
native_build=${MORVANE_NATIVE_BUILD:-$(dirname "${BASH_SOURCE[0]}")/../build}
if ! "$(dirname "${BASH_SOURCE[0]}")/png-cross-check.sh" "$build" "$native_build"; then
  failed_suites+=("png-cross-check")
fi

echo "== sealed pictures between morvane-cli.exe and Linux"
if ! "$(dirname "${BASH_SOURCE[0]}")/sealed-cross-check.sh" "$build" "$native_build"; then
  failed_suites+=("sealed-cross-check")
fi

echo "== end-to-end tests (Morvane.exe under Wine on display $DISPLAY)"
rm -rf "$build/screenshots" "$build/gui-work"
started=$SECONDS
driver_log=$(mktemp)
(cd "$build/bin" && wine "$driver" --time-scale "$scale" "$@") | tee "$driver_log"
driver_status=${PIPESTATUS[0]}
driver_seconds=$((SECONDS - started))
[ $driver_status -eq 0 ] || failed_suites+=("end-to-end")

# Screenshots as .png beside the .bmp files (ImageMagick's convert).
convert_tool=/usr/bin/convert
[ -x "$convert_tool" ] || convert_tool=$(command -v convert || true)
if [ -n "$convert_tool" ] && [ -d "$build/screenshots" ]; then
  for bmp in "$build/screenshots"/*.bmp; do
    [ -e "$bmp" ] || continue
    "$convert_tool" "$bmp" "${bmp%.bmp}.png" >&2 || echo "wine-test: cannot convert $bmp" >&2
  done
fi

{
  echo "wine-test: prefix ${prefix_seconds} s, ctest ${ctest_seconds} s, end-to-end ${driver_seconds} s"
  [ -d "$build/screenshots" ] && echo "wine-test: screenshots in $build/screenshots"
  if [ ${#failed_suites[@]} -gt 0 ]; then
    echo "wine-test: FAILED: ${failed_suites[*]}"
  fi
} >&2

# The driver's closing line comes last, as the summary of the run.
closing=$(grep -aE '^[0-9]+ passed, [0-9]+ failed' "$driver_log" | tail -n 1 | tr -d '\r')
rm -f "$driver_log"
if [ -z "$closing" ]; then
  closing="0 passed, 1 failed"   # the driver ended without its summary
  failed_suites+=("end-to-end")
fi
echo "$closing"

[ ${#failed_suites[@]} -eq 0 ]
