# Shared environment for running Morvane's Windows build under Wine.
# Source it, then call the functions:
#
#   . scripts/wine-env.sh
#   wine_env_init BUILD_DIR        # exports WINEPREFIX=BUILD_DIR/wineprefix etc.
#   wine_env_make_prefix           # a fresh prefix (removes an old one)
#   xvfb_start                     # exports DISPLAY; XVFB_PID holds the server
#   ...                            # wine ..., ctest ..., the GUI driver
#   wine_env_stop                  # ends this prefix's wineserver
#   xvfb_stop
#
# Variables read:
#   MORVANE_XVFB_DISPLAY  display number for Xvfb (e.g. 94); empty: a free one
#   MORVANE_WINEPREFIX    prefix to use instead of BUILD_DIR/wineprefix
#
# wineserver -k and the Xvfb shutdown touch only this prefix's server and
# the Xvfb started here, never other users' Wine or X servers.

export WINEDEBUG=-all
# No offer to install Wine's .NET or HTML engines in a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

WINE_ENV_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

wine_env_log() { echo "wine-env: $*" >&2; }

# wine_env_init BUILD_DIR: exports WINEPREFIX and makes sure 32-bit programs
# can start (see i386-emulation.sh).
wine_env_init() {
  local build_dir=$1
  export WINEPREFIX=${MORVANE_WINEPREFIX:-$(cd "$build_dir" && pwd)/wineprefix}
  if ! "$WINE_ENV_SCRIPTS/i386-emulation.sh"; then
    wine_env_log "32-bit Windows programs cannot run on this machine"
    return 1
  fi
}

# wine_env_make_prefix: a new prefix at $WINEPREFIX. Prints how long it took.
wine_env_make_prefix() {
  local start=$SECONDS
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  if ! DISPLAY= wine wineboot -i >/dev/null 2>&1; then
    wine_env_log "wineboot -i failed for $WINEPREFIX"
    return 1
  fi
  wineserver -w
  wine_env_log "prefix $WINEPREFIX ready in $((SECONDS - start)) s"
}

# wine_env_stop: ends the wineserver of $WINEPREFIX and every Wine process in it.
wine_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# xvfb_start: starts Xvfb on MORVANE_XVFB_DISPLAY or on a free display that
# Xvfb picks itself; exports DISPLAY and sets XVFB_PID.
xvfb_start() {
  local fd_file
  fd_file=$(mktemp)
  if [ -n "${MORVANE_XVFB_DISPLAY:-}" ]; then
    Xvfb ":$MORVANE_XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    echo "$MORVANE_XVFB_DISPLAY" >"$fd_file"
  else
    # -displayfd: Xvfb chooses a free display and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
  fi
  local number="" tries=0
  while [ $tries -lt 200 ]; do   # up to 20 s
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      wine_env_log "Xvfb exited at start (display ${MORVANE_XVFB_DISPLAY:-auto} in use?)"
      rm -f "$fd_file"; XVFB_PID=""; return 1
    fi
    number=$(tr -dc '0-9' <"$fd_file")
    if [ -n "$number" ] && xdpyinfo -display ":$number" >/dev/null 2>&1; then
      break
    fi
    sleep 0.1; tries=$((tries + 1))
  done
  rm -f "$fd_file"
  if [ $tries -ge 200 ]; then
    wine_env_log "Xvfb did not come up"; xvfb_stop; return 1
  fi
  export DISPLAY=":$number"
  wine_env_log "Xvfb pid $XVFB_PID on display $DISPLAY"
}

# xvfb_stop: ends the Xvfb that xvfb_start started.
xvfb_stop() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

# wine_env_windows_path UNIX_PATH: the same path as Wine sees it (Z:\...).
wine_env_windows_path() {
  winepath -w "$1" 2>/dev/null
}
