#!/usr/bin/env bash
# Tests the downloads that scripts/make-dist.sh wrote:
#   scripts/test-dist.sh [WIN_BUILD [DIST_DIR]]
#
#   zip   its file list is exactly the product; the exes carry no debug
#         sections; README.txt has CRLF line ends, the security statement and
#         the licence
#   .deb  dpkg-deb -c lists exactly the product; unpacked with dpkg -x into a
#         scratch root, the tools hide and reveal from there; lintian finds no
#         error; the manual pages render with groff -ww without a warning; apt
#         accepts it (simulated install)
#   msi   under Wine in a fresh prefix: msiexec /i /qn installs every file and
#         the Start-menu shortcut and registers the version; the installed
#         Morvane.exe starts with its skin and help (end-to-end cases run
#         against it); msiexec /x /qn removes every file, the folder, the
#         shortcut and the registration
# WIN_BUILD (default build-win) provides the end-to-end driver. Prints one
# line per check and ends with "test-dist: N passed, N failed".
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
win_build=$(cd "${1:-$root/build-win}" && pwd) || exit 1
dist=$(cd "${2:-$root/dist}" && pwd) || exit 1
version=$(sed -n 's/^ *FILEVERSION *\([0-9, ]*\).*/\1/p' "$root/resources/morvane.rc" | tr -d ' ' | tr , .)
arch=$(dpkg --print-architecture)
zip_file=$dist/Morvane-$version-win32.zip
msi_file=$dist/Morvane-$version.msi
deb_file=$dist/morvane-cli_${version}_${arch}.deb

for tool in unzip lintian msiinfo groff dpkg-deb i686-w64-mingw32-objdump wine Xvfb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    "$root/scripts/install-deps.sh" || exit 1
    break
  fi
done

scratch=$(mktemp -d)
passed=0
failed=0
check() {  # check "what" command...: one line per check
  local what=$1; shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1)); echo "ok    $what"
  else
    failed=$((failed + 1)); echo "FAIL  $what"; [ -n "$output" ] && sed 's/^/      /' <<<"$output"
  fi
}
same_list() {  # same_list EXPECTED_FILE ACTUAL_FILE
  diff -u <(sort "$1") <(sort "$2") >&2 && return 0
  echo "(- expected, + found)" >&2; return 1
}

for f in "$zip_file" "$msi_file" "$deb_file"; do
  [ -f "$f" ] || { echo "test-dist: $f is missing; run make dist first" >&2; exit 1; }
done

# ---- zip ---------------------------------------------------------------------
printf '%s\n' Morvane/Morvane.exe Morvane/morvane-cli.exe Morvane/README.txt \
  Morvane/res/Morvane.skn Morvane/res/Splash.spl Morvane/res/Help.chm >"$scratch/zip-expected"
unzip -Z1 "$zip_file" >"$scratch/zip-found"
check "zip: holds exactly Morvane/ with the two exes, README.txt and res/" \
  same_list "$scratch/zip-expected" "$scratch/zip-found"
unzip -q "$zip_file" -d "$scratch/zip"
no_debug_sections() {
  local sections
  sections=$(i686-w64-mingw32-objdump -h "$1") || return 1
  ! grep -E '\.debug|\.stab' <<<"$sections"
}
check "zip: Morvane.exe has no debug sections" no_debug_sections "$scratch/zip/Morvane/Morvane.exe"
check "zip: morvane-cli.exe has no debug sections" no_debug_sections "$scratch/zip/Morvane/morvane-cli.exe"
crlf_readme() {
  local readme=$scratch/zip/Morvane/README.txt
  [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || { echo "a line ends without CR LF"; return 1; }
  for phrase in "Version $version" "start Morvane.exe" "SAME FIXED KEY" "ONLY ITS FIRST 8 CHARACTERS COUNT" \
                "Licence" "Copyright (C) 2026 Kestrune"; do
    grep -qF "$phrase" "$readme" || { echo "README.txt does not say \"$phrase\""; return 1; }
  done
}
check "zip: README.txt has CRLF line ends, how to start, the security statement and the licence" crlf_readme

# ---- .deb --------------------------------------------------------------------
printf '%s\n' ./usr/bin/morvane-cli ./usr/bin/morvane-sample-bmp \
  ./usr/share/man/man1/morvane-cli.1.gz ./usr/share/man/man1/morvane-sample-bmp.1.gz \
  ./usr/share/doc/morvane-cli/README.md.gz ./usr/share/doc/morvane-cli/changelog.gz \
  ./usr/share/doc/morvane-cli/copyright >"$scratch/deb-expected"
dpkg-deb -c "$deb_file" | awk '$1 !~ /^d/ {print $6}' >"$scratch/deb-found"
check "deb: dpkg-deb -c lists the two tools, their manual pages, README, changelog and copyright" \
  same_list "$scratch/deb-expected" "$scratch/deb-found"
depends_on_libc() { dpkg-deb -f "$deb_file" Depends | grep -E '(^|, )libc6 \(>= [0-9.]+\)'; }
check "deb: Depends (from dpkg-shlibdeps) names libc6 with a version" depends_on_libc
dpkg -x "$deb_file" "$scratch/root"
runs_from_root() {
  local bin=$scratch/root/usr/bin work=$scratch/run
  mkdir -p "$work"
  [ "$("$bin/morvane-cli" --version)" = "morvane-cli $version" ] || { echo "--version is wrong"; return 1; }
  "$bin/morvane-sample-bmp" "$work/a.bmp" 64 48 >/dev/null &&
    printf 'harbour-lights\n' >"$work/pw" &&
    "$bin/morvane-cli" hide --image "$work/a.bmp" --out "$work/b.bmp" --message "Meet at the mill" \
      --password-file "$work/pw" &&
    [ "$("$bin/morvane-cli" reveal --image "$work/b.bmp" --password-file "$work/pw")" = "Meet at the mill" ]
}
check "deb: unpacked with dpkg -x, the tools hide and reveal from there" runs_from_root
lintian_clean() {
  local report
  report=$(lintian --no-cfg --fail-on error "$deb_file" 2>&1); local status=$?
  echo "$report" >&2
  [ $status -eq 0 ] && ! grep -q '^E:' <<<"$report"
}
check "deb: lintian reports no error" lintian_clean
man_renders() {
  local page warnings
  for page in "$scratch"/root/usr/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings"; return 1; }
  done
}
check "deb: the manual pages render with groff -man -ww without a warning" man_renders
apt_accepts() { apt-get install -s -q "$deb_file" | grep -q "^Inst morvane-cli "; }
check "deb: apt install ./$(basename "$deb_file") resolves (simulated)" apt_accepts

# ---- msi under Wine --------------------------------------------------------------
msi_has_version() {
  local props
  props=$(msiinfo export "$msi_file" Property) || return 1
  grep -q $'^ProductVersion\t'"$version"$'\r\\?$' <<<"$props" &&
    grep -q $'^UpgradeCode\t{A55CF332-974A-4964-A2C7-290DA71D3614}' <<<"$props" &&
    grep -q $'^ALLUSERS\t1' <<<"$props"
}
check "msi: ProductVersion $version, the fixed UpgradeCode, a per-machine install" msi_has_version

. "$root/scripts/wine-env.sh"
export MORVANE_WINEPREFIX=$win_build/wineprefix-dist
cleanup() { wine_env_stop; xvfb_stop; rm -rf "$scratch"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
if wine_env_init "$win_build" && wine_env_make_prefix && xvfb_start; then
  msi_win=$(wine_env_windows_path "$msi_file")
  install_dir=
  for d in "Program Files (x86)" "Program Files"; do
    [ -d "$WINEPREFIX/drive_c/$d" ] && { install_dir="$WINEPREFIX/drive_c/$d/Morvane"; break; }
  done
  install_win='C:\'"$(basename "$(dirname "$install_dir")")"'\Morvane'
  # The all-users Start menu; Wine's msiexec puts even a per-machine
  # install's shortcuts into the user's one, so either counts.
  shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Morvane.lnk"
             "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Morvane.lnk")
  shortcut_ok() {
    local lnk icon
    for lnk in "${shortcuts[@]}"; do
      [ -f "$lnk" ] || continue
      strings "$lnk" | grep -qxF "$install_win\\Morvane.exe" || { echo "$lnk does not start Morvane.exe"; return 1; }
      icon=$(strings -el "$lnk" | grep -io '[a-z]:\\.*\\morvane\.ico$' | head -n 1)
      [ -n "$icon" ] || { echo "$lnk names no icon"; return 1; }
      cmp "$(winepath -u "$icon" 2>/dev/null)" "$root/resources/morvane.ico" || return 1
      return 0
    done
    echo "no Morvane.lnk in the Start menu"; return 1
  }
  uninstall_entry() {  # the Programs and Features entry of Morvane, in either registry view
    local view
    for view in 32 64; do
      wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:$view 2>/dev/null |
        tr -d '\r' | awk -v RS= '/DisplayName[ \t]+REG_SZ[ \t]+Morvane\n/'
    done
  }
  scale=${MORVANE_GUI_TIME_SCALE:-1}   # as in wine-test.sh: emulated 32-bit code is slower
  if [ -z "${MORVANE_GUI_TIME_SCALE:-}" ] && [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then scale=3; fi
  installed_files() { (cd "$install_dir" 2>/dev/null && find . -type f | sed 's|^\./||'); }

  check "msi: msiexec /i /qn succeeds" wine msiexec /i "$msi_win" /qn
  printf '%s\n' Morvane.exe morvane-cli.exe README.txt res/Morvane.skn res/Splash.spl res/Help.chm \
    >"$scratch/msi-expected"
  installed_files >"$scratch/msi-found"
  check "msi: installs exactly the product into $install_win" same_list "$scratch/msi-expected" "$scratch/msi-found"
  check "msi: the installed Morvane.exe is the one of the zip" cmp "$install_dir/Morvane.exe" "$scratch/zip/Morvane/Morvane.exe"
  check "msi: a Start-menu shortcut Morvane.lnk to Morvane.exe with Morvane's icon" shortcut_ok
  registered() { uninstall_entry | grep -E "DisplayVersion[[:space:]]+REG_SZ[[:space:]]+$version$"; }
  check "msi: Programs and Features lists Morvane $version" registered
  run_installed() {
    (cd "$win_build/bin" && wine morvane_gui_tests.exe --exe "$install_win"'\Morvane.exe' \
       --time-scale "$scale" \
       "the main window appears" "every button carries" "Help button opens" "Alt and the underlined") |
      tr -d '\r' | tee "$scratch/driver.log" >&2
    grep -qE '^4 passed, 0 failed' "$scratch/driver.log"
  }
  check "msi: the installed Morvane.exe starts with its skin, its help and its keys (4 end-to-end cases)" \
    run_installed
  # A later version (the same files as 1.0.0.6) replaces this one: one entry left.
  later_version=${version%.*}.$((${version##*.} + 1))
  later_msi=$scratch/later/Morvane-$later_version.msi
  mkdir -p "$scratch/later"
  cp -a "$scratch/zip/Morvane" "$scratch/later/stage"
  cp "$root/packaging/morvane.wxs" "$root/resources/morvane.ico" "$scratch/later/stage/"
  IFS=. read -r major minor build _ <<<"$later_version"
  wixl -a x86 -D Version="$later_version" -D UpgradeBelow="$major.$minor.$((build + 1))" \
    -o "$later_msi" "$scratch/later/stage/morvane.wxs" 2>/dev/null
  msi_win=$(wine_env_windows_path "$later_msi")
  check "msi: installing $later_version over it succeeds" wine msiexec /i "$msi_win" /qn
  replaced() {
    local versions
    versions=$(uninstall_entry | sed -n 's/.*DisplayVersion[[:space:]]*REG_SZ[[:space:]]*//p' | sort -u)
    [ "$versions" = "$later_version" ] || { echo "Programs and Features lists: $versions"; return 1; }
    installed_files >"$scratch/msi-found-later"
    same_list "$scratch/msi-expected" "$scratch/msi-found-later"
  }
  check "msi: $later_version replaces $version (one entry left, the same files)" replaced

  check "msi: msiexec /x /qn succeeds" wine msiexec /x "$msi_win" /qn
  gone() {
    [ ! -e "$install_dir" ] || { echo "left behind:"; find "$install_dir"; return 1; }
    local lnk
    for lnk in "${shortcuts[@]}"; do [ ! -e "$lnk" ] || { echo "$lnk is still there"; return 1; }; done
    [ -z "$(uninstall_entry)" ] || { echo "still in Programs and Features"; return 1; }
  }
  check "msi: uninstalling removes every file, the folder, the shortcut and the entry" gone
else
  failed=$((failed + 1)); echo "FAIL  msi: no Wine prefix or display to test the installer in"
fi

echo "test-dist: $passed passed, $failed failed"
[ $failed -eq 0 ]
