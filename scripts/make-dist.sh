#!/usr/bin/env bash
# Builds the three downloads of Morvane into OUT_DIR (default dist/):
#   scripts/make-dist.sh [WIN_BUILD [DIST_BUILD [OUT_DIR]]]
#
#   Morvane-<version>-win32.zip     Morvane/ with Morvane.exe, morvane-cli.exe
#                                   (both stripped), res/ and README.txt (CRLF)
#   Morvane-<version>.msi           the same files, installed per machine into
#                                   Program Files\Morvane with a Start-menu
#                                   shortcut (packaging/morvane.wxs, wixl)
#   morvane-cli_<version>_<arch>.deb  morvane-cli and morvane-sample-bmp with
#                                   their manual pages, README and copyright
#
# WIN_BUILD (default build-win) is a finished 32-bit Windows Release build
# (make windows). DIST_BUILD (default build-dist) receives a native Release
# build with Debian's hardening flags and the staging folders. <version> is
# the file version of Morvane.exe's version block (resources/morvane.rc).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
win_build=$(cd "${1:-$root/build-win}" && pwd)
dist_build=${2:-$root/build-dist}
out=${3:-$root/dist}
mkdir -p "$dist_build" "$out"
dist_build=$(cd "$dist_build" && pwd)
out=$(cd "$out" && pwd)

say() { echo "make-dist: $*"; }
die() { echo "make-dist: $*" >&2; exit 1; }

for tool in wixl zip dpkg-deb dpkg-shlibdeps dpkg-buildflags i686-w64-mingw32-strip strip gzip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    "$root/scripts/install-deps.sh"
    break
  fi
done

# The version: FILEVERSION 1, 0, 0, 5 -> 1.0.0.5. The CMake project must agree.
version=$(sed -n 's/^ *FILEVERSION *\([0-9, ]*\).*/\1/p' "$root/resources/morvane.rc" | tr -d ' ' | tr , .)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "no FILEVERSION in resources/morvane.rc"
project_version=$(sed -n 's/^project(Morvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ "$project_version" = "$version" ] ||
  die "CMakeLists.txt says version $project_version, the version block $version"

# Every file has the time of the last commit, so the same tree gives the same zip.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
stamp() { find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +; }

# ---- Windows: one staged folder for the zip and the installer ----------------
for f in bin/Morvane.exe cli/morvane-cli.exe bin/res/Morvane.skn bin/res/Splash.spl bin/res/Help.chm; do
  [ -f "$win_build/$f" ] || die "$win_build/$f is missing; build it first (make windows)"
done
stage=$dist_build/stage
rm -rf "$stage"
mkdir -p "$stage/Morvane/res"
i686-w64-mingw32-strip -o "$stage/Morvane/Morvane.exe" "$win_build/bin/Morvane.exe"
i686-w64-mingw32-strip -o "$stage/Morvane/morvane-cli.exe" "$win_build/cli/morvane-cli.exe"
cp "$win_build/bin/res/Morvane.skn" "$win_build/bin/res/Splash.spl" "$win_build/bin/res/Help.chm" \
   "$stage/Morvane/res/"
# README.txt: the text with its version, then the licence; CRLF line ends.
{ sed "s/@VERSION@/$version/g" "$root/packaging/README.txt"; cat "$root/LICENSE"; } |
  sed 's/\r$//; s/$/\r/' >"$stage/Morvane/README.txt"
chmod 644 "$stage/Morvane/README.txt" "$stage/Morvane/res/"*
stamp "$stage/Morvane"

zip_file=$out/Morvane-$version-win32.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X -D -9 -r "$zip_file" Morvane)
say "wrote $zip_file"

# wixl takes every source file from the folder of the .wxs.
msi_stage=$dist_build/msi
rm -rf "$msi_stage"
cp -a "$stage/Morvane" "$msi_stage"
cp "$root/packaging/morvane.wxs" "$root/resources/morvane.ico" "$msi_stage/"
msi_file=$out/Morvane-$version.msi
rm -f "$msi_file"
IFS=. read -r major minor build _ <<<"$version"
wixl -a x86 -D Version="$version" -D UpgradeBelow="$major.$minor.$((build + 1))" \
  -o "$msi_file" "$msi_stage/morvane.wxs"
say "wrote $msi_file"

# ---- Linux: the .deb of the command-line tools ------------------------------
native=$dist_build/native
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$native" -j "${JOBS:-2}" --target morvane-cli morvane-sample-bmp >/dev/null

package=morvane-cli
arch=$(dpkg --print-architecture)
maintainer=${MORVANE_DEB_MAINTAINER:-Kestrune <morvane@kestrune.example>}
pkg=$dist_build/deb/root
doc=$pkg/usr/share/doc/$package
rm -rf "$dist_build/deb"
mkdir -p "$pkg/DEBIAN"
DESTDIR=$pkg cmake --install "$native" >/dev/null
# As Debian's own packaging strips: no symbols, no notes or compiler comments.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$pkg"/usr/bin/*
gzip -9n "$pkg"/usr/share/man/man1/*.1
mkdir -p "$doc"
gzip -9n -c "$root/README.md" >"$doc/README.md.gz"
sed "s/@VERSION@/$version/g; s/@MAINTAINER@/$maintainer/g" "$root/packaging/deb/changelog" |
  gzip -9n >"$doc/changelog.gz"
{ cat "$root/packaging/deb/copyright.in"
  tail -n +3 "$root/LICENSE" | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"

# Depends, from the libraries the binaries link against.
shlibs=$dist_build/deb/shlibs
mkdir -p "$shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$pkg"/usr/bin/* 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || die "dpkg-shlibdeps found no dependencies"

find "$pkg" -type d -exec chmod 755 {} +
find "$pkg/usr/share" -type f -exec chmod 644 {} +
chmod 755 "$pkg"/usr/bin/*
installed_size=$(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
sed "s/@VERSION@/$version/; s/@ARCH@/$arch/; s/@MAINTAINER@/$maintainer/;
     s/@INSTALLED_SIZE@/$installed_size/; s/@DEPENDS@/$depends/" \
  "$root/packaging/deb/control" >"$pkg/DEBIAN/control"
(cd "$pkg" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$pkg/DEBIAN/md5sums"
chmod 644 "$pkg/DEBIAN/control" "$pkg/DEBIAN/md5sums"
stamp "$pkg"

deb_file=$out/${package}_${version}_${arch}.deb
rm -f "$deb_file"
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$deb_file" >/dev/null
say "wrote $deb_file"
