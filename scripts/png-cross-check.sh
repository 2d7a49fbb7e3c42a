#!/usr/bin/env bash
# PNG files travel between the platforms' codecs: pictures written by
# libpng (the native build) are read by WIC (the Windows build under Wine)
# and the other way round, each compared with a hand-built file of the same
# samples and chunks.
#
#   scripts/png-cross-check.sh WIN_BUILD NATIVE_BUILD
#
# Uses the Wine prefix in $WINEPREFIX when it is set (scripts/wine-test.sh
# calls it so), else makes one as wine-test.sh does. The shared cover
# photos (MORVANE_COVERS, default ../shared/covers beside the tree) join
# when they are there.
set -uo pipefail

win=$(cd "${1:?usage: $0 WIN_BUILD NATIVE_BUILD}" && pwd) || exit 1
native=$(cd "${2:?usage: $0 WIN_BUILD NATIVE_BUILD}" && pwd) || exit 1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe="$win/tests/picture/morvane_png_exchange.exe"
tool="$native/tests/picture/morvane_png_exchange"
for f in "$exe" "$tool"; do
  [ -f "$f" ] || { echo "png-cross-check: $f not found; build it first" >&2; exit 1; }
done
covers=${MORVANE_COVERS:-$root/../shared/covers}
[ -d "$covers" ] || { echo "png-cross-check: no covers at $covers; hand-built pictures only"; covers=""; }

if [ -z "${WINEPREFIX:-}" ]; then
  . "$root/scripts/wine-env.sh"
  trap wine_env_stop EXIT
  wine_env_init "$win" || exit 1
  [ -d "$WINEPREFIX" ] || wine_env_make_prefix || exit 1
fi
export WINEDEBUG=-all

work=$(mktemp -d)
trap 'rm -rf "$work"; [ "$(type -t wine_env_stop)" = function ] && wine_env_stop' EXIT
mkdir "$work/from-libpng" "$work/from-wic"

failures=0
step() {  # step DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@" | tr -d '\r'; then
    echo "png-cross-check: ok: $what"
  else
    echo "png-cross-check: FAILED: $what"
    failures=$((failures + 1))
  fi
}
wine_covers=""
[ -n "$covers" ] && wine_covers=$(winepath -w "$covers" 2>/dev/null)
step "libpng writes" "$tool" write "$work/from-libpng" ${covers:+"$covers"}
step "WIC reads what libpng wrote" wine "$exe" check "$(winepath -w "$work/from-libpng")"
step "WIC writes" wine "$exe" write "$(winepath -w "$work/from-wic")" ${wine_covers:+"$wine_covers"}
step "libpng reads what WIC wrote" "$tool" check "$work/from-wic"

echo "png-cross-check: $failures failed"
[ $failures -eq 0 ]
