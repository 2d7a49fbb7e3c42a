#!/usr/bin/env bash
# Installs the Debian packages that building and testing Morvane needs, by set:
#
#   scripts/install-deps.sh native    the Linux build, its tests, benchmarks, fuzzing
#   scripts/install-deps.sh windows   native, and the 32-bit Windows build and its tests under Wine
#   scripts/install-deps.sh dist      windows, and the packaging tools (make dist)
#   scripts/install-deps.sh all       every set (the default)
#
# This file is the one list of the packages. Safe to run again: packages that
# are already there are skipped. Only the windows set changes the machine's
# package set-up beyond installing: it adds the i386 architecture to dpkg.
set -euo pipefail

usage() {
  echo "usage: scripts/install-deps.sh [native|windows|dist|all]" >&2
  exit 1
}

# Native build, tests, benchmarks (ImageMagick converts their cover photographs), fuzzing.
native=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
        libssl-dev libpng-dev clang libclang-rt-14-dev hyperfine time python3 python3-cryptography
        imagemagick)
# Windows build and end-to-end tests under Wine.
windows=(g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-tools
         wine wine32:i386 wine64 xvfb xauth x11-utils fp-utils)
# Packaging (make dist) and its tests: the MSI, the zip, the .deb and its checks.
dist=(wixl msitools zip unzip dpkg-dev fakeroot lintian groff-base groff binutils)

case "${1:-all}" in
  native) wanted=("${native[@]}") ;;
  windows) wanted=("${native[@]}" "${windows[@]}") ;;
  dist) wanted=("${native[@]}" "${windows[@]}" "${dist[@]}") ;;
  all) wanted=("${native[@]}" "${windows[@]}" "${dist[@]}") ;;
  *) usage ;;
esac
set_name=${1:-all}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: the $set_name packages are already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
for p in "${missing[@]}"; do
  if [[ $p == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "install-deps: adding the i386 architecture to dpkg (32-bit Wine runs Morvane.exe)"
    $SUDO dpkg --add-architecture i386
    break
  fi
done
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
