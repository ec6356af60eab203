#!/usr/bin/env bash
# The real editor in the real window under Xvfb: the title screen in its
# colours, then, after a key, the work screen with the palette, the menu frame
# and the arrow cursor, which moves with the arrow keys.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool import convert
take_program korvik "${1:-}"

open_work_folder

start_xvfb

start_window_program "$work/korvik.log" "$korvik" --mute
korvik_pid=$program_pid
eval "$(xdotool getwindowgeometry --shell "$win")"
# 1280 x 1024 screen: a 1280 x 972 window, the frame filling it above the
# 12-pixel status band.
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 972 ] || fail "window opened at ${WIDTH}x$HEIGHT"
FRAME_H=$((HEIGHT - 12))
sleep 0.5

# --- Title screen: the banner rows and the box in the adapter's colours ---------
# The colours inside the window on a screenshot, each as "#RRGGBB ".
window_colours() {
  convert "$1" -crop "${WIDTH}x${FRAME_H}+${X}+${Y}" +repage -unique-colors txt:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' '
}

import -window root title.png
colours="$(window_colours title.png)"
for colour in 00AA00 AA0000 AA5500 5555FF 55FFFF FF5555 FFFF55; do
  case " $colours" in
    *"#$colour"*) ;;
    *) fail "title screen has no #$colour (colours: $colours)" ;;
  esac
done

# --- Work screen -----------------------------------------------------------------
xdotool key space

# The window pixel at the middle of screen pixel (x, y) of the 640 x 200 screen.
at() { echo "$((X + (2 * $1 + 1) * WIDTH / 1280)) $((Y + (2 * $2 + 1) * FRAME_H / 400))"; }
expect() {  # picture x y colour what
  local wx wy
  read -r wx wy < <(at "$2" "$3")
  expect_pixel "$1" "$wx" "$wy" "$4" "screen pixel ($2,$3), $5"
}

settle work.png expect work.png 64 84 FFFFFF "the arrow cursor drawn"
expect work.png 40 50 FFFFFF "the line between the palette columns"
expect work.png 20 0 FFFFFF "the palette's top edge"
expect work.png 60 20 FFFFFF "the first row border"
expect work.png 20 10 FFFFFF "the PROC icon"
expect work.png 0 150 FFFFFF "the menu frame, left"
expect work.png 80 150 FFFFFF "the menu frame, right"
expect work.png 40 199 FFFFFF "the menu frame, bottom"
expect work.png 300 100 000000 "the empty drawing area"
# The arrow: its head's top edge runs from the tip 8 pixels right, its left
# edge 4 pixels down; nothing below that in the tip's column.
expect work.png 64 84 FFFFFF "the arrow cursor's tip at (64,84)"
expect work.png 72 84 FFFFFF "the right end of the arrow's top edge"
expect work.png 73 84 000000 "right of the arrow's top edge"
expect work.png 64 88 FFFFFF "the lower end of the arrow's left edge"
expect work.png 64 89 000000 "below the arrow's left edge"
# Two colours, black and white; where a screen row's edge falls inside a
# window row (4.8 window rows a screen row) the two are blended into grey.
colours="$(window_colours work.png)"
for colour in $colours; do
  [ "${colour:1:2}" = "${colour:3:2}" ] && [ "${colour:3:2}" = "${colour:5:2}" ] ||
    fail "the graphics screen shows colours $colours"
done
case "$colours" in
  "#000000 "*"#FFFFFF ") ;;
  *) fail "the graphics screen shows colours $colours" ;;
esac

# Right arrow: the cursor moves 8 pixels.
xdotool key Right
settle moved.png expect moved.png 72 88 FFFFFF "the arrow's left edge at x 72"
expect moved.png 64 84 000000 "the cursor's old tip"
expect moved.png 64 88 000000 "the cursor's old left edge"
expect moved.png 72 84 FFFFFF "the arrow cursor's tip at (72,84)"
expect moved.png 72 88 FFFFFF "the arrow's left edge at x 72"

kill "$korvik_pid"
echo "PASS: title screen and work screen in the window"
