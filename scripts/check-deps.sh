#!/usr/bin/env bash
# Exits 0 when every tool the build needs is on the PATH, 1 otherwise.
for tool in cmake g++ clang i686-w64-mingw32-g++-posix i686-w64-mingw32-windres wine \
            Xvfb chmcmd import hyperfine; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-deps: $tool is missing"; exit 1; }
done
for f in /usr/src/googletest/CMakeLists.txt /usr/include/benchmark/benchmark.h \
         /usr/include/openssl/blowfish.h; do
  [ -e "$f" ] || { echo "check-deps: $f is missing"; exit 1; }
done
# 32-bit Wine is what runs Morvane.exe.
dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "ok installed" ||
  { echo "check-deps: wine32:i386 is missing"; exit 1; }
exit 0
