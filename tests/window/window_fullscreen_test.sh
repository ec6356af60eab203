#!/usr/bin/env bash
# Alt+Enter under a window manager (openbox on Xvfb): the window goes to
# desktop fullscreen and back, and holding the keys down, so that they repeat,
# toggles only once.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool openbox
take_program korvik "${1:-}"

open_work_folder
start_xvfb

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

start_window_program "$work/korvik.log" "$korvik" --mute

# Width and height of the window, once they have settled.
size() {
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "${WIDTH}x${HEIGHT}"
}
windowed="$(size)"
[ "$windowed" != "1280x1024" ] || fail "the window opened as large as the screen"

xdotool key alt+Return
[ "$(size)" = "1280x1024" ] || fail "Alt+Enter did not go fullscreen: $(size)"

xdotool key alt+Return
[ "$(size)" = "$windowed" ] || fail "the second Alt+Enter did not come back: $(size)"

# Held down long enough to repeat: still one toggle.
xdotool keydown alt+Return
sleep 1.5
xdotool keyup alt+Return
[ "$(size)" = "1280x1024" ] || fail "a held Alt+Enter toggled more than once: $(size)"

echo "PASS: Alt+Enter toggles desktop fullscreen, once per press"
