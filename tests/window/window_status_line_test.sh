#!/usr/bin/env bash
# The status band under the picture names the selected symbol, and keeps
# naming it through SAVE (which redraws the palette without its marker),
# LOAD, CLEAR and an undo: its first fourteen characters ("SELECTED: PROC")
# look the same after each as right after the selection, and differ from
# what they showed before anything was selected.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool import convert compare
take_program korvik "${1:-}"

open_work_folder

start_xvfb

start_window_program "$work/korvik.log" "$korvik" --mute
korvik_pid=$program_pid
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$win")"
# 1280 x 972: the 1280 x 960 frame and the 12-pixel band under it.
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 972 ] || fail "window opened at ${WIDTH}x$HEIGHT"
frame_h=960
xdotool key space
sleep 0.5

point_at() {  # x y (a screen pixel)
  xdotool mousemove --window "$win" $(((2 * $1 + 1) * WIDTH / 1280)) $(((2 * $2 + 1) * frame_h / 400))
  sleep 0.2
}
click_at() {  # x y
  point_at "$1" "$2"
  xdotool click 1
  sleep 0.4
}
# The band's first fourteen characters: 2 pixels of room, 8 a character.
selected_part() {  # name
  point_at 300 100
  sleep 0.3
  import -window root "$work/$1-whole.png"
  convert "$work/$1-whole.png" -crop "114x12+${X}+$((Y + frame_h))" +repage "$work/$1.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ]; }

selected_part none
# Something is written there: the band is not one colour.
[ "$(convert "$work/none.png" -format '%k' info:)" -gt 1 ] || fail "the status band is empty"

click_at 20 10  # the PROC cell
selected_part proc
same none proc && fail "the band did not change when PROC was selected"

click_at 20 116  # SAVE
xdotool type --delay 30 CHART
xdotool key Return
sleep 0.5
[ -f CHART.PIC ] || fail "SAVE wrote no CHART.PIC: $(ls)"
selected_part saved
same proc saved || fail "after SAVE the band no longer names PROC"

click_at 20 124  # LOAD
xdotool type --delay 30 CHART
xdotool key Return
sleep 0.5
selected_part loaded
same proc loaded || fail "after LOAD the band no longer names PROC"

click_at 300 100  # a PROC stamped, so that CLEAR has something to clear
import -window root "$work/stamped.png"
expect_pixel "$work/stamped.png" $((X + 501)) $((Y + 405)) FFFFFF "the PROC's top edge"
click_at 20 180  # CLEAR
xdotool type y
xdotool key Return
sleep 0.5
selected_part cleared
# The PROC's top edge (row 84 of the cell at 208,84) is gone.
expect_pixel "$work/cleared-whole.png" $((X + 501)) $((Y + 405)) 000000 "the stamp after CLEAR"
same proc cleared || fail "after CLEAR the band no longer names PROC"

xdotool key ctrl+z
sleep 0.5
selected_part undone
same proc undone || fail "after an undo the band no longer names PROC"

click_at 20 30  # another symbol: the band says so
selected_part other
same proc other && fail "the band did not change when another symbol was selected"

kill -0 "$korvik_pid" 2>/dev/null || fail "korvik ended: $(cat "$work/korvik.log")"
echo "PASS: the status band names the selected symbol"
