#!/usr/bin/env bash
# Sealed pictures travel between the platforms: morvane-cli on Linux and
# morvane-cli.exe under Wine (CNG instead of OpenSSL) each open what the
# other sealed, bitmaps and PNG pictures (libpng on one side, WIC on the
# other), and the exe gives the statuses the Linux tool gives.
#
#   scripts/sealed-cross-check.sh WIN_BUILD NATIVE_BUILD
#
# Uses the Wine prefix in $WINEPREFIX when it is set (scripts/wine-test.sh
# calls it so), else makes one as wine-test.sh does. Each seal or unseal
# derives a key, which takes a few seconds under Wine.
set -uo pipefail

win=$(cd "${1:?usage: $0 WIN_BUILD NATIVE_BUILD}" && pwd) || exit 1
native=$(cd "${2:?usage: $0 WIN_BUILD NATIVE_BUILD}" && pwd) || exit 1
exe="$win/bin/morvane-cli.exe"
[ -f "$exe" ] || exe=$(find "$win" -name morvane-cli.exe -print -quit)
cli="$native/cli/morvane-cli"
sample="$native/cli/morvane-sample-bmp"
for f in "$exe" "$cli" "$sample"; do
  [ -n "$f" ] && [ -f "$f" ] || { echo "sealed-cross-check: ${f:-morvane-cli.exe} not found; build it first" >&2; exit 1; }
done

if [ -z "${WINEPREFIX:-}" ]; then
  . "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
  trap wine_env_stop EXIT
  wine_env_init "$win" || exit 1
  [ -d "$WINEPREFIX" ] || wine_env_make_prefix || exit 1
fi
export WINEDEBUG=-all

work=$(mktemp -d)
trap 'rm -rf "$work"; [ "$(type -t wine_env_stop)" = function ] && wine_env_stop' EXIT
cd "$work" || exit 1
"$sample" cover.bmp 96 64 >/dev/null || exit 1
printf 'correct horse battery staple\n' > phrase.txt
printf 'another horse battery staple\n' > other.txt
printf 'Sealed on %s,\nopened on the other.\n' "one platform" > message.txt
expected=$(cat message.txt; echo x)   # keep the trailing line break
expected=${expected%x}

failures=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    echo "sealed-cross-check: ok: $1"
  else
    echo "sealed-cross-check: FAILED: $1 (expected '$2', got '$3')"
    failures=$((failures + 1))
  fi
}
# Output of a command, with a marker so that trailing line breaks survive;
# the exe's CR LF becomes LF.
output_of() { local out; out=$("$@" 2>/dev/null | tr -d '\r'; echo "x${PIPESTATUS[0]}"); echo "$out"; }

"$cli" seal --image cover.bmp --out linux.bmp --message-file message.txt --password-file phrase.txt >/dev/null
check "Linux seals" 0 $?
out=$(output_of wine "$exe" unseal --image linux.bmp --password-file phrase.txt)
check "morvane-cli.exe opens what Linux sealed" "${expected}"$'\n'"x0" "$out"

wine "$exe" seal --image cover.bmp --out windows.bmp --message-file message.txt --password-file phrase.txt >/dev/null 2>&1
check "morvane-cli.exe seals" 0 $?
out=$(output_of "$cli" unseal --image windows.bmp --password-file phrase.txt)
check "Linux opens what morvane-cli.exe sealed" "${expected}"$'\n'"x0" "$out"

wine "$exe" unseal --image windows.bmp --password-file other.txt >/dev/null 2>&1
check "morvane-cli.exe: another pass phrase opens nothing" 3 $?
wine "$exe" reveal --image windows.bmp --password-file phrase.txt >/dev/null 2>&1
check "morvane-cli.exe: reveal finds no classic record" 3 $?
head -c 100 cover.bmp > cut.bmp
wine "$exe" unseal --image cut.bmp --password-file phrase.txt >/dev/null 2>&1
check "morvane-cli.exe: a cut picture cannot carry one" 7 $?
info_cover=$(wine "$exe" info --image cover.bmp 2>&1 | tail -n +2)
info_sealed=$(wine "$exe" info --image windows.bmp 2>&1 | tail -n +2)
check "morvane-cli.exe: info says the same for cover and sealed" "$info_cover" "$info_sealed"

# A PNG (RGB with alpha and a text chunk, written here) travels too, and
# comes back as a PNG from either side.
python3 - cover.png <<'PY' || exit 1
import struct, sys, zlib
w, h = 96, 64
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + bytes((x * 7 + y * 3 + c * 50) % 256 for x in range(w) for c in range(4))
                for y in range(h))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                              + chunk(b"tEXt", b"Title\0cover") + chunk(b"IDAT", zlib.compress(rows))
                              + chunk(b"IEND", b""))
PY
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ] && echo png || echo "not png"; }

"$cli" seal --image cover.png --out linux.png --message-file message.txt --password-file phrase.txt >/dev/null
check "Linux seals a PNG into a PNG" "0 png" "$? $(is_png linux.png)"
out=$(output_of wine "$exe" unseal --image linux.png --password-file phrase.txt)
check "morvane-cli.exe opens the PNG Linux sealed" "${expected}"$'\n'"x0" "$out"

wine "$exe" seal --image cover.png --out windows.png --message-file message.txt --password-file phrase.txt >/dev/null 2>&1
check "morvane-cli.exe seals a PNG into a PNG" "0 png" "$? $(is_png windows.png)"
out=$(output_of "$cli" unseal --image windows.png --password-file phrase.txt)
check "Linux opens the PNG morvane-cli.exe sealed" "${expected}"$'\n'"x0" "$out"

wine "$exe" unseal --image windows.png --password-file other.txt >/dev/null 2>&1
check "morvane-cli.exe: another pass phrase opens no PNG" 3 $?
wine "$exe" seal --image cover.png --out wrong.bmp --message x --password-file phrase.txt >/dev/null 2>&1
check "morvane-cli.exe: a PNG is not sealed into a .bmp" 1 $?

echo "sealed-cross-check: $failures failed"
[ $failures -eq 0 ]
