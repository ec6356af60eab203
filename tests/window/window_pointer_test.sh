#!/usr/bin/env bash
# The pointer in the window under Xvfb: a small chart drawn with clicks alone
# (past the title, two symbols selected and stamped, SAVE) is byte for byte
# the chart the same clicks give under the headless runner; Ctrl+Z then takes
# the last stamp back.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool cmp
take_program korvik "${1:-}"

open_work_folder
start_xvfb
mkdir "$work/window" "$work/headless"
cd "$work/window"
start_window_program "$work/korvik.log" "$korvik" --mute
sleep 0.3

eval "$(xdotool getwindowgeometry --shell "$win")"
# The 4:3 frame the picture fills, centred in the window above the status
# band (12 pixels for every 1280 columns).
HEIGHT=$((HEIGHT - 12 * (WIDTH / 1280 > 1 ? WIDTH / 1280 : 1)))
if [ $((WIDTH * 3)) -ge $((HEIGHT * 4)) ]; then
  frame_h=$HEIGHT
  frame_w=$(((HEIGHT * 8 + 3) / 6))
  [ "$frame_w" -gt "$WIDTH" ] && frame_w=$WIDTH
else
  frame_w=$WIDTH
  frame_h=$(((WIDTH * 6 + 4) / 8))
  [ "$frame_h" -gt "$HEIGHT" ] && frame_h=$HEIGHT
fi
frame_x=$(((WIDTH - frame_w) / 2))
frame_y=$(((HEIGHT - frame_h) / 2))

# Clicks at the middle of a picture pixel.
click_at() {  # x y
  local wx=$((frame_x + ((2 * $1 + 1) * frame_w) / 1280))
  local wy=$((frame_y + ((2 * $2 + 1) * frame_h) / 400))
  xdotool mousemove --window "$win" "$wx" "$wy"
  sleep 0.1
  xdotool click 1
  sleep 0.2
}

clicks=("300 100" "16 4" "208 44" "48 68" "432 84" "16 116")
for place in "${clicks[@]}"; do
  # shellcheck disable=SC2086
  click_at $place
done
xdotool type --delay 30 M
xdotool key Return
sleep 0.5
[ -f "$work/window/M.PIC" ] || fail "SAVE by clicks wrote no M.PIC: $(cat "$work/korvik.log")"

script=""
for place in "${clicks[@]}"; do script+="<CLICK:${place/ /,}>"; done
printf '%sM<ENTER>' "$script" >"$work/keys"
(cd "$work/headless" && "$korvik" --headless --keys "$work/keys")
cmp "$work/window/M.PIC" "$work/headless/M.PIC" || fail "the clicked chart differs from the headless one"

# Ctrl+Z takes back the TERM stamp (SAVE is no step); saved again, it is gone.
xdotool key ctrl+z
sleep 0.3
click_at 16 116
xdotool type --delay 30 N
xdotool key Return
sleep 0.5
printf '%sM<ENTER><UNDO><CLICK:16,116>N<ENTER>' "$script" >"$work/keys2"
# A directory of its own: M.PIC there would bring the replace question.
mkdir "$work/headless2"
(cd "$work/headless2" && "$korvik" --headless --keys "$work/keys2")
cmp "$work/window/N.PIC" "$work/headless2/N.PIC" || fail "Ctrl+Z in the window differs from <UNDO>"
cmp -s "$work/window/M.PIC" "$work/window/N.PIC" && fail "Ctrl+Z changed nothing"

echo "PASS: the pointer"
