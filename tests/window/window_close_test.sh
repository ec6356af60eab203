#!/usr/bin/env bash
# Closing the window under Xvfb: on the title screen the program ends at once;
# on the graphics screen it asks first (Cancel keeps it running, Quit ends it).
# Arguments: the korvik binary, the build directory.
set -euo pipefail

korvik="$(cd "$(dirname "${1:?usage: window_close_test.sh KORVIK BUILD_DIR}")" && pwd)/$(basename "$1")"
build="$(cd "${2:?usage: window_close_test.sh KORVIK BUILD_DIR}" && pwd)"
close_request="$build/tests/window_close_request"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool xwininfo
[ -x "$korvik" ] || fail "$korvik is not built"
[ -x "$close_request" ] || fail "$close_request is not built"

open_work_folder

start_xvfb

start_korvik() {
  start_window_program "$work/korvik.log" "$korvik" --mute
  korvik_pid=$program_pid
  sleep 0.3
}

# Waits up to 5 seconds for korvik to end; its status in `status`.
wait_for_end() {
  for _ in $(seq 100); do
    kill -0 "$korvik_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$korvik_pid" 2>/dev/null && fail "korvik did not end: $1"
  status=0
  wait "$korvik_pid" || status=$?
}

# The question box: a second top-level window of the program with the same
# title (xwininfo lists it; xdotool's search does not see SDL's box).
question_window() {
  xwininfo -root -children |
    awk -v main="$(printf '0x%x' "$win")" '/"KORVIK"/ && $1 != main { print $1; exit }'
}
find_question() {
  for _ in $(seq 100); do
    question="$(question_window)"
    [ -n "$question" ] && return 0
    sleep 0.05
  done
  fail "no question came up: $1"
}
question_gone() { [ -z "$(question_window)" ]; }

# --- On the title screen: ends at once --------------------------------------------
start_korvik
"$close_request" "$win"
wait_for_end "closing the window on the title screen"
[ "$status" = 0 ] || fail "closing on the title screen ended with status $status"

# --- On the graphics screen: asks ----------------------------------------------------
start_korvik
xdotool key space
sleep 0.5
"$close_request" "$win"
find_question "closing the window on the graphics screen"
xdotool windowfocus --sync "$question"
xdotool key Escape
sleep 0.5
kill -0 "$korvik_pid" 2>/dev/null || fail "Cancel (Esc) ended the program"
question_gone || fail "the question stayed up"

# Still drawing: the editor goes on taking keys.
xdotool windowfocus --sync "$win"
xdotool key Right
sleep 0.3
kill -0 "$korvik_pid" 2>/dev/null || fail "the editor ended after Cancel"

"$close_request" "$win"
find_question "closing the window a second time"
xdotool windowfocus --sync "$question"
xdotool key Return
wait_for_end "Quit (Enter) in the question"
[ "$status" = 0 ] || fail "Quit ended with status $status"

echo "PASS: closing the window"
