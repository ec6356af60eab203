#!/usr/bin/env bash
# Closing the window under Xvfb: with nothing unsaved the program ends at once
# (on the title screen and on the work screen); with an unsaved drawing it asks
# in the window itself, keeps answering the window manager while it asks, asks
# only once however often the close comes, and N goes back to the drawing
# exactly as it was, Y quits. The title carries the unsaved mark, which an
# undo after SAVE brings back (a close then asks, and Esc answers no).
# Arguments: the korvik binary, the build directory.
set -euo pipefail

build="$(cd "${2:?usage: window_close_test.sh KORVIK BUILD_DIR}" && pwd)"
close_request="$build/tests/window_close_request"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool xprop import compare
take_program korvik "${1:-}"
[ -x "$close_request" ] || fail "$close_request is not built"

open_work_folder

start_xvfb

start_korvik() {
  start_window_program "$work/korvik.log" "$korvik" --mute
  korvik_pid=$program_pid
  sleep 0.3
}

still_running() { kill -0 "$korvik_pid" 2>/dev/null || fail "korvik ended: $1"; }

# How many pixels of the window differ between two shots of it.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The title as desktops read it (UTF-8): the legacy name cannot hold every
# character of it.
window_title() { xprop -id "$win" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//'; }

# --- On the title screen: ends at once --------------------------------------------
start_korvik
"$close_request" "$win"
wait_for_end "closing the window on the title screen"
[ "$status" = 0 ] || fail "closing on the title screen ended with status $status"

# --- On the work screen, nothing drawn: ends at once -------------------------------
start_korvik
xdotool key space
sleep 0.5
"$close_request" "$win"
wait_for_end "closing the window with nothing drawn"
[ "$status" = 0 ] || fail "closing with nothing drawn ended with status $status"

# --- With a PROC stamped: asks in the window -----------------------------------------
start_korvik
xdotool key space
sleep 0.5
stamp_a_process
sleep 0.5
[ "$(window_title)" = "KORVIK *" ] || fail "the title is '$(window_title)', expected 'KORVIK *'"
import -window "$win" "$work/before.png"

"$close_request" "$win"
sleep 0.3
"$close_request" "$win"
sleep 0.5
still_running "closing twice with an unsaved drawing"
import -window "$win" "$work/asking.png"
asking="$(differing_pixels "$work/before.png" "$work/asking.png")"
[ "$asking" -gt 1000 ] || fail "no question drawn in the window ($asking pixels changed)"
# The window still answers: it takes keys that are no answer and stays as it is.
xdotool key x Right
sleep 0.3
still_running "keys that are no answer"
import -window "$win" "$work/asking2.png"
[ "$(differing_pixels "$work/asking.png" "$work/asking2.png")" = 0 ] ||
  fail "the question changed (asked twice, or the keys went to the editor)"

xdotool key n
sleep 0.5
still_running "N in the question"
import -window "$win" "$work/after.png"
[ "$(differing_pixels "$work/before.png" "$work/after.png")" = 0 ] ||
  fail "after N the drawing is not as it was"

# The editor takes keys again: the arrow moves.
xdotool key Right
sleep 0.3
import -window "$win" "$work/moved.png"
[ "$(differing_pixels "$work/before.png" "$work/moved.png")" != 0 ] || fail "the arrow did not move"

"$close_request" "$win"
sleep 0.3
still_running "the third close"
xdotool key y
wait_for_end "Y in the question"
[ "$status" = 0 ] || fail "Y ended with status $status"

# --- Saved: the title names the picture, and a close ends at once --------------------
start_korvik
xdotool key space
sleep 0.5
stamp_a_process
# From (248,100) to the SAVE word at (16,116).
xdotool key --delay 20 $(printf 'Left %.0s' $(seq 29)) Down Down Return
sleep 0.3
xdotool type --delay 20 TEA
xdotool key Return
sleep 0.5
[ -f "$work/TEA.PIC" ] || fail "SAVE wrote no TEA.PIC"
[ "$(window_title)" = "KORVIK - TEA.PIC" ] || fail "the title after SAVE is '$(window_title)'"
# Ctrl+Z takes the stamp back: the drawing is no longer the saved one, so the
# mark returns and a close asks; Esc answers no.
xdotool key ctrl+z
sleep 0.5
[ "$(window_title)" = "KORVIK - TEA.PIC *" ] || fail "the title after SAVE and undo is '$(window_title)'"
import -window "$win" "$work/undone.png"
"$close_request" "$win"
sleep 0.5
still_running "closing after SAVE and undo"
import -window "$win" "$work/asking3.png"
[ "$(differing_pixels "$work/undone.png" "$work/asking3.png")" -gt 1000 ] ||
  fail "no question after SAVE and undo"
xdotool key Escape
sleep 0.5
still_running "Esc in the question"
import -window "$win" "$work/escaped.png"
[ "$(differing_pixels "$work/undone.png" "$work/escaped.png")" = 0 ] ||
  fail "after Esc the drawing is not as it was"
# Ctrl+Y puts the stamp back: the saved drawing again, nothing to ask.
xdotool key ctrl+y
sleep 0.5
[ "$(window_title)" = "KORVIK - TEA.PIC" ] || fail "the title after redo is '$(window_title)'"
"$close_request" "$win"
wait_for_end "closing the window right after SAVE"
[ "$status" = 0 ] || fail "closing after SAVE ended with status $status"

echo "PASS: closing the window"
