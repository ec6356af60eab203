#!/usr/bin/env bash
# The real window under Xvfb: keys sent with xdotool reach the program as the
# right key strings, and screenshots show the test picture in its 4:3 frame.
# Arguments: the korvik binary (unused here), the build directory.
set -euo pipefail

build="$(cd "${2:?usage: window_keys_test.sh KORVIK BUILD_DIR}" && pwd)"
echo_program="$build/tests/window_key_echo"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool import convert identify setxkbmap xev xwininfo
[ -x "$echo_program" ] || fail "$echo_program is not built"

open_work_folder

start_xvfb
# F12 writes into the pictures folder: here the work folder.
export XDG_PICTURES_DIR="$work"

# Starts the echo program and waits for its window; sets win, X, Y, WIDTH, HEIGHT.
start_echo() {
  start_window_program "$work/echo.log" "$echo_program" "$@"
  echo_pid=$program_pid
  sleep 0.2
  eval "$(xdotool getwindowgeometry --shell "$win")"
}

resize() {  # width height
  xdotool windowsize --sync "$win" "$1" "$2"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "window is ${WIDTH}x$HEIGHT, not $1x$2"
}

# The picture: top-left and bottom-right quarters of the screen white. Checks
# it in the frame at (fx, fy), fw x fh of the screenshot.
expect_quarters() {  # shot fx fy fw fh
  local shot=$1 fx=$2 fy=$3 fw=$4 fh=$5
  local midx=$((fx + fw / 2)) midy=$((fy + fh / 2))
  expect_pixel "$shot" $((fx + 1)) $((fy + 1)) FFFFFF "top-left corner of the frame"
  expect_pixel "$shot" $((fx + fw - 2)) $((fy + fh - 2)) FFFFFF "bottom-right corner of the frame"
  expect_pixel "$shot" $((midx - 3)) $((fy + 3)) FFFFFF "left of the middle column"
  expect_pixel "$shot" $((midx + 3)) $((fy + 3)) 000000 "right of the middle column"
  expect_pixel "$shot" $((fx + 3)) $((midy - 3)) FFFFFF "above the middle row"
  expect_pixel "$shot" $((fx + 3)) $((midy + 3)) 000000 "below the middle row"
  expect_pixel "$shot" $((fx + fw - 3)) $((midy + 3)) FFFFFF "bottom-right quarter"
  expect_pixel "$shot" $((fx + 3)) $((fy + fh - 3)) 000000 "bottom-left quarter"
}

# --- The picture at 4:3 -------------------------------------------------------
start_echo keys.txt
# On a 1280 x 1024 screen the window opens at 1280 x 972: two window columns
# a screen column, 4:3, the 12-pixel status band under the frame, with room
# left for a title bar.
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 972 ] || fail "window opened at ${WIDTH}x$HEIGHT"
settle shot1.png expect_quarters shot1.png "$X" "$Y" 1280 960

# Wider than 4:3: above the band, a 651 x 488 frame between black bars.
pillarbox() {
  expect_quarters shot2.png $((X + 174)) "$Y" 651 488
  expect_pixel shot2.png $((X + 160)) $((Y + 10)) 000000 "left bar"
  expect_pixel shot2.png $((X + 840)) $((Y + 480)) 000000 "right bar"
}
resize 1000 500
settle shot2.png pillarbox

# Taller than 4:3: an 800 x 600 frame with bars above and below, centred in
# the 788 rows above the band.
letterbox() {
  expect_quarters shot3.png "$X" $((Y + 94)) 800 600
  expect_pixel shot3.png $((X + 10)) $((Y + 90)) 000000 "top bar"
  expect_pixel shot3.png $((X + 790)) $((Y + 705)) 000000 "bottom bar"
}
resize 800 800
settle shot3.png letterbox

# --- The keys -----------------------------------------------------------------
xdotool key --delay 30 Up Down Left Right Return KP_Enter a shift+b 2 alt+m alt+x ctrl+a \
  ctrl+Pause F1 F10 Home End Prior Next Insert Delete BackSpace Tab F12 alt+Return
xdotool key alt+Return
# The keypad by key code (80 8, 88 2, 83 4, 85 6, 79 7), so that xdotool does
# not switch Num Lock by itself: first with Num Lock off, then on, then off.
xdotool key --delay 30 80 88 83 85 79
xdotool key Num_Lock
xdotool key --delay 30 80 88 83 85
xdotool key Num_Lock
xdotool key 80
# Keys pressed while the program is busy wait, in the order pressed.
xdotool key b
xdotool key --delay 10 x y Up z
# X turns key codes into characters when the program reads them: let it read
# these before the layout changes.
sleep 1.5
# Text comes from the keyboard layout: on the French one the key right of 1
# types é (code page 437: 130) and the key right of Tab types a.
setxkbmap -layout fr
sleep 0.2
xdotool key --delay 30 eacute 24
xdotool key Escape

status=0
wait "$echo_pid" || status=$?
[ "$status" = 0 ] || fail "the echo program ended with $status: $(cat "$work/echo.log")"

cat >expected.txt <<'KEYS'
0 72
0 80
0 75
0 77
13
13
97
66
50
0 50
0 45
1
3
0 59
0 68
0 71
0 79
0 73
0 81
0 82
0 83
8
9
0 72
0 80
0 75
0 77
0 71
56
50
52
54
0 72
98
120
121
0 72
122
130
97
27
KEYS
diff -u expected.txt keys.txt || fail "the keys differ (- expected, + polled)"

# F12 wrote a 1280 x 960 screenshot: every screen column two pixels wide,
# every screen row 4.8 pixels tall; row 100 starts exactly at 480.
[ -f korvik000.png ] || fail "F12 wrote no korvik000.png"
[ "$(identify -format '%wx%h' korvik000.png)" = 1280x960 ] || fail "screenshot is not 1280x960"
expect_pixel korvik000.png 10 10 FFFFFF "screenshot top-left quarter"
expect_pixel korvik000.png 10 479 FFFFFF "screenshot row 479 is screen row 99"
expect_pixel korvik000.png 10 480 000000 "screenshot row 480 is screen row 100"
expect_pixel korvik000.png 639 950 000000 "screenshot column 639 is screen column 319"
expect_pixel korvik000.png 640 950 FFFFFF "screenshot column 640 is screen column 320"
[ ! -e korvik001.png ] || fail "F12 wrote more than one screenshot"

# --- Even rows ------------------------------------------------------------------
start_echo keys2.txt --scale even
# Two window rows a screen row and one column a column: 640 x 400, centred
# in the 488 rows above the band.
even_rows() {
  expect_quarters shot4.png $((X + 180)) $((Y + 44)) 640 400
  expect_pixel shot4.png $((X + 240)) $((Y + 40)) 000000 "bar above the even-row frame"
  expect_pixel shot4.png $((X + 175)) $((Y + 60)) 000000 "bar left of the even-row frame"
}
resize 1000 500
settle shot4.png even_rows

# Alt pressed in the window and let go in another one is not held any more
# when the window has the focus again: M then types "m", not Alt+M.
xev -geometry 100x100+0+0 >/dev/null 2>&1 &
pids+=($!)
other=""
for _ in $(seq 100); do
  other="$(xwininfo -root -children | awk '/"Event Tester"/ { print $1; exit }')"
  [ -n "$other" ] && break
  sleep 0.05
done
[ -n "$other" ] || fail "no second window to move the focus to"
xdotool windowfocus --sync "$win"
xdotool keydown alt
sleep 0.2
xdotool windowfocus --sync "$other"
sleep 0.2
xdotool keyup alt
sleep 0.2
xdotool windowfocus --sync "$win"
sleep 0.2
xdotool key m

# A held key repeats (the X server's auto-repeat: after about half a second,
# then many a second).
xdotool keydown Up
sleep 1.5
xdotool keyup Up
xdotool key Escape
wait "$echo_pid" || fail "the echo program (even rows) failed"
repeats="$(grep -c '^0 72$' keys2.txt || true)"
[ "$repeats" -ge 3 ] || fail "a held Up arrived $repeats times"
[ "$(head -1 keys2.txt)" = 109 ] && [ "$(grep -vc '^0 72$' keys2.txt)" = 2 ] &&
  [ "$(tail -1 keys2.txt)" = 27 ] || fail "even-row run polled: $(tr '\n' ' ' <keys2.txt)"

echo "PASS: window keys, frame shapes and screenshot"
