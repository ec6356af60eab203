#!/usr/bin/env bash
# In the window, korvik opens with the colour title screen and, after a key,
# shows the palette, the menu and the arrow cursor. F12 takes the screenshots
# (korvik000.png, korvik001.png in the pictures folder, here the work folder)
# that are checked.
#
# Usage: editor_start_test.sh KORVIK_BINARY BUILD_DIR
set -euo pipefail

# Under a display of its own, so that the test never touches a real one.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool convert identify
take_program korvik "${1:-}"

open_work_folder
start_xvfb

start_window_program "$work/korvik.log" env SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$work" \
  "$korvik" --mute --scale aspect

# Waits until the screenshot with this number has been written.
shoot() {
  local file
  file=$(printf 'korvik%03d.png' "$1")
  sleep 1
  xdotool key F12
  for _ in $(seq 1 100); do
    [[ -s "$file" ]] && return 0
    sleep 0.1
  done
  fail "no screenshot $file: $(cat "$work/korvik.log")"
}

# The brightness (0-255) of a screenshot pixel. Screenshots are 1280 x 960: a
# screen column x covers columns 2 x and 2 x + 1, a screen row y the rows from
# 4.8 y on.
brightness() {
  convert "$1" -colorspace Gray -format "%[fx:round(255*p{$2,$3})]" info:
}

bright() { (($(brightness "$1" "$2" "$3") >= 128)) || fail "$1: ($2,$3) is not lit ($4)"; }
dark() { (($(brightness "$1" "$2" "$3") < 64)) || fail "$1: ($2,$3) is lit ($4)"; }

shoot 0
title=korvik000.png
[[ $(identify -format '%wx%h' "$title") == 1280x960 ]] || fail "title screenshot is not 1280 x 960"
# Colours: the banner, the red box and the yellow prompt are not shades of grey.
colours=$(convert "$title" -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:)
awk -v s="$colours" 'BEGIN { exit !(s > 0.5) }' || fail "the title screen shows no colour"

xdotool key Return
shoot 1
editor=korvik001.png
# The PROC icon, a solid box from (4,4) to (36,16).
bright "$editor" 40 48 "inside the PROC icon"
# The line between the palette columns, x 40, and the menu frame's left edge.
bright "$editor" 80 240 "the palette's middle line"
bright "$editor" 0 600 "the menu frame"
# The arrow's tip at (64,84) and a pixel of its triangle, (66,85).
bright "$editor" 128 404 "the arrow's tip"
bright "$editor" 132 410 "the arrow's head"
# The eraser cell beside the arrow, and the empty drawing area.
dark "$editor" 100 460 "the eraser cell"
dark "$editor" 640 480 "the drawing area"
dark "$editor" 1200 40 "the drawing area"
# The word SAVE on text row 15 (y 112 to 119), columns 3 to 6.
lit=$(convert "$editor" -crop 64x38+32+538 -colorspace Gray -threshold 50% -format '%[fx:round(mean*w*h)]' info:)
((lit > 240)) || fail "the menu word SAVE is missing ($lit lit pixels)"

echo "PASS: title screen in colour, then palette, menu and arrow"
