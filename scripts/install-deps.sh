#!/usr/bin/env bash
# Installs every Debian package that building and testing Morvane needs.
# Safe to run again: packages that are already there are skipped.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Native build, tests, benchmarks, fuzzing.
native=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
        libssl-dev clang libclang-rt-14-dev hyperfine time python3)
# Windows build and end-to-end tests under Wine.
windows=(g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-tools
         wine wine32:i386 wine64 xvfb xauth x11-utils imagemagick fp-utils)

missing=()
for p in "${native[@]}" "${windows[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
