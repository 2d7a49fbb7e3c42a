#!/usr/bin/env bash
# Opens Morvane.exe under Wine on the current display.
#   scripts/wine-run.sh BUILD_DIR
# BUILD_DIR is a 32-bit Windows build (make windows); the program runs from
# BUILD_DIR/bin, beside its res/ folder, with a private Wine prefix in
# BUILD_DIR/wineprefix that is created the first time.
set -euo pipefail

build="${1:?usage: $0 BUILD_DIR}"
exe="$build/bin/Morvane.exe"
if [ ! -f "$exe" ]; then
  echo "wine-run: $exe not found; build it first (make windows)" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run it from a desktop session (or under xvfb-run -a)" >&2
  exit 1
fi

. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_env_init "$build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-run: creating the Wine prefix $WINEPREFIX (once; this takes a while)"
  wine_env_make_prefix
fi

cd "$build/bin"
exec wine Morvane.exe
