#!/usr/bin/env bash
# Makes 32-bit Linux programs (Wine's 32-bit loader, which runs Morvane.exe)
# start on a kernel that cannot run them itself.
#
# Some kernels are booted without 32-bit user-mode support ("32-bit
# emulation disabled" in dmesg, or a hypervisor without 32-bit code
# segments): every 32-bit ELF then fails with "Exec format error", and
# Wine's own WoW64 mode fails too, since it needs 32-bit code segments.
# There the kernel is told, through binfmt_misc, to run 32-bit ELF files
# under qemu's user-mode i386 emulator.
#
# qemu 8 or newer is needed: older ones keep their guest page flags per page
# and spend minutes on Wine's large address-space reservations (a console
# program took three minutes to start under qemu 7.2, one second under 10.0).
# Debian 12 ships 7.2, so the static qemu-i386 of Debian 13's qemu-user
# package is fetched once (apt-get download with a private apt configuration,
# so the machine's own sources stay as they are) and kept in QEMU_DIR.
#
# What it changes on the host, and only where 32-bit programs do not start:
#   - QEMU_DIR/qemu-i386 (default /opt/morvane-qemu) is written;
#   - binfmt_misc is mounted at /proc/sys/fs/binfmt_misc if it is not;
#   - a handler "qemu-i386" is registered there for every 32-bit x86 ELF
#     program of the machine (replacing one with another interpreter), until
#     the next reboot or `echo -1 > /proc/sys/fs/binfmt_misc/qemu-i386`.
# It prints each change as it makes it. Needs root for them. Does nothing
# where 32-bit programs already run. Safe to run again. The Windows test and
# run scripts call it (through wine-env.sh); the Linux build never does.
set -euo pipefail

QEMU_DIR=${MORVANE_QEMU_DIR:-/opt/morvane-qemu}
QEMU=$QEMU_DIR/qemu-i386
PROBE=/usr/lib/wine/wine     # any 32-bit ELF program of the machine
BINFMT=/proc/sys/fs/binfmt_misc

log() { echo "i386-emulation: $*"; }

runs_natively_or_already_emulated() {
  "$PROBE" --version >/dev/null 2>&1
}

qemu_is_recent() {
  [ -x "$1" ] || return 1
  local major
  major=$("$1" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\).*/\1/p')
  [ -n "$major" ] && [ "$major" -ge 8 ]
}

fetch_qemu() {
  # A private apt configuration (its own source list, lists and caches in a
  # scratch folder): the machine's apt sources and state stay untouched.
  local work
  work=$(mktemp -d)
  chmod 755 "$work"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
  echo "deb http://deb.debian.org/debian trixie main" >"$work/sources.list"
  local apt=(apt-get -q -o Dir::Etc::SourceList="$work/sources.list"
             -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$work/lists"
             -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
  log "fetching qemu-i386 from Debian 13's qemu-user package"
  if ! "${apt[@]}" update >/dev/null ||
     ! (cd "$work" && "${apt[@]}" download qemu-user >/dev/null); then
    rm -rf "$work"
    log "could not download qemu-user from Debian 13"
    return 1
  fi
  log "writing $QEMU (a change to this machine)"
  mkdir -p "$QEMU_DIR"
  dpkg-deb --fsys-tarfile "$work"/qemu-user_*.deb | tar -x -C "$work" ./usr/bin/qemu-i386
  install -m 755 "$work/usr/bin/qemu-i386" "$QEMU"
  rm -rf "$work"
}

register_binfmt() {
  if [ ! -e "$BINFMT/register" ]; then
    log "mounting binfmt_misc at $BINFMT (a change to this machine)"
    mount -t binfmt_misc binfmt_misc "$BINFMT"
  fi
  if [ -e "$BINFMT/qemu-i386" ]; then
    grep -q "^interpreter $QEMU\$" "$BINFMT/qemu-i386" && return 0
    log "removing the binfmt_misc handler qemu-i386 of $(sed -n 's/^interpreter //p' "$BINFMT/qemu-i386")"
    echo -1 >"$BINFMT/qemu-i386"   # an older or other interpreter: replace it
  fi
  log "registering the binfmt_misc handler qemu-i386: every 32-bit x86 program of this machine"
  log "  now runs under $QEMU until the next reboot (undo: echo -1 > $BINFMT/qemu-i386)"
  # ELF, 32-bit, little-endian, executable or shared object, machine 3 (i386).
  # Flag F: the kernel opens the interpreter now, so it also serves programs
  # started inside other mount namespaces.
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$QEMU"':F' \
    >"$BINFMT/register"
}

if [ ! -e "$PROBE" ]; then
  log "$PROBE is missing: install wine32:i386 first (scripts/install-deps.sh windows)"
  exit 1
fi
if runs_natively_or_already_emulated && { [ ! -e "$BINFMT/qemu-i386" ] ||
     grep -q "^interpreter $QEMU\$" "$BINFMT/qemu-i386"; }; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  log "32-bit programs do not start on this kernel; run this script as root once"
  exit 1
fi
log "this kernel does not run 32-bit programs; running them under qemu-i386"
qemu_is_recent "$QEMU" || fetch_qemu
qemu_is_recent "$QEMU" || { log "$QEMU is not qemu 8 or newer"; exit 1; }
register_binfmt
if ! runs_natively_or_already_emulated; then
  log "32-bit programs still do not start"
  exit 1
fi
log "32-bit programs now run under $QEMU"
