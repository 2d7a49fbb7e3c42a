#!/usr/bin/env bash
# Exits 0 when the tools of a set (native, windows, dist or all, as in
# scripts/install-deps.sh; default all) are there, 1 otherwise. It looks for
# the tools themselves, so a machine that has them from elsewhere passes too.
set -u

native_tools=(cmake g++ clang hyperfine convert)
native_files=(/usr/include/gtest/gtest.h /usr/include/benchmark/benchmark.h
              /usr/include/openssl/blowfish.h /usr/include/png.h)
windows_tools=(i686-w64-mingw32-g++-posix i686-w64-mingw32-windres wine Xvfb chmcmd import)
windows_files=(/usr/src/googletest/CMakeLists.txt)
dist_tools=(wixl msiinfo zip unzip dpkg-shlibdeps fakeroot lintian groff)

check_native() {
  for tool in "${native_tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "check-deps: $tool is missing"; return 1; }
  done
  for f in "${native_files[@]}"; do
    [ -e "$f" ] || { echo "check-deps: $f is missing"; return 1; }
  done
  # The second implementation of the sealed format (tests/core) uses its AES-GCM.
  python3 -c 'import cryptography' 2>/dev/null || { echo "check-deps: python3-cryptography is missing"; return 1; }
}

check_windows() {
  for tool in "${windows_tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "check-deps: $tool is missing"; return 1; }
  done
  for f in "${windows_files[@]}"; do
    [ -e "$f" ] || { echo "check-deps: $f is missing"; return 1; }
  done
  # 32-bit Wine is what runs Morvane.exe.
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "ok installed" ||
    { echo "check-deps: wine32:i386 is missing"; return 1; }
}

check_dist() {
  for tool in "${dist_tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "check-deps: $tool is missing"; return 1; }
  done
}

case "${1:-all}" in
  native) check_native ;;
  windows) check_native && check_windows ;;
  dist | all) check_native && check_windows && check_dist ;;
  *) echo "usage: scripts/check-deps.sh [native|windows|dist|all]" >&2; exit 1 ;;
esac
