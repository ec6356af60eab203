#!/usr/bin/env bash
# The visual bell: with --mute, the editor's refusal (Enter in the drawing
# area with nothing selected, three tones) turns the window's border to its
# opposite colour for a moment, and then the border is as it was; with
# --no-visual-bell as well, the border stays as it is.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool import convert
take_program korvik "${1:-}"

open_work_folder
start_xvfb

# Runs korvik with the arguments, refuses Enter five times while a pixel of
# the window's left edge is read over and over, and prints the colours seen:
# the first before the refusals, the last a second after them.
border_colours() {  # arguments...
  start_window_program "$work/korvik.log" "$korvik" "$@"
  local korvik_pid=$program_pid
  xdotool key space
  sleep 0.5
  # Ten steps right puts the arrow into the drawing area; nothing is selected.
  xdotool key --delay 20 Right Right Right Right Right Right Right Right Right Right
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  local x=$((X + 1)) y=$((Y + HEIGHT / 2)) n
  pixel_now() {
    import -window root -crop "1x1+$x+$y" +repage "$work/edge.png"
    convert "$work/edge.png" -format '%[hex:p{0,0}]\n' info:
  }
  pixel_now
  (
    for _ in 1 2 3 4 5; do
      xdotool key Return
      sleep 0.3
    done
  ) &
  local presser=$!
  for n in $(seq 30); do pixel_now; done
  wait "$presser"
  sleep 1
  pixel_now
  kill "$korvik_pid"
  wait "$korvik_pid" 2>/dev/null || true
}

mapfile -t seen < <(border_colours --mute)
before=${seen[0]}
after=${seen[-1]}
[ "$after" = "$before" ] || fail "the border did not come back: $before before, $after after"
flashed=no
for colour in "${seen[@]}"; do [ "$colour" != "$before" ] && flashed=yes; done
[ "$flashed" = yes ] || fail "the border never changed from $before: ${seen[*]}"

mapfile -t seen < <(border_colours --mute --no-visual-bell)
for colour in "${seen[@]}"; do
  [ "$colour" = "${seen[0]}" ] || fail "with --no-visual-bell the border changed: ${seen[*]}"
done

echo "PASS: the visual bell flashes the border and restores it; --no-visual-bell keeps it still"
