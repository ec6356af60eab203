#!/usr/bin/env bash
# The make-tea chart drawn in the real window with the pointer's gestures:
# the script of tests/fixtures/make_tea_gestures.keys played with the mouse
# (drags from the palette and from symbol to symbol, double clicks, typed
# labels) and saved through SAVE. The file is byte for byte the one the
# headless runner saves from the same script.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool cmp
take_program korvik "${1:-}"
script_file="$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)/make_tea_gestures.keys"
[ -f "$script_file" ] || fail "no $script_file"

open_work_folder
mkdir window headless

# The same gestures headless, then SAVE by a click on its word.
save_keys='<CLICK:20,116>TEA<ENTER>'
{ cat "$script_file"; printf '%s' "$save_keys"; } >tea.keys
(cd headless && "$korvik" --headless --keys ../tea.keys >/dev/null)
[ -f headless/TEA.PIC ] || fail "the headless run saved no TEA.PIC"

start_xvfb
cd window
start_window_program "$work/korvik.log" "$korvik" --mute
korvik_pid=$program_pid
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$win")"
# The picture fills the window above the 12-pixel status band.
frame_h=$((HEIGHT - 12))

# The window point at the middle of a screen pixel.
to_window() { echo "$(((2 * $1 + 1) * WIDTH / 1280)) $(((2 * $2 + 1) * frame_h / 400))"; }
move_to() {  # x y
  local wx wy
  read -r wx wy < <(to_window "$1" "$2")
  xdotool mousemove --window "$win" "$wx" "$wy"
  sleep 0.05
}
drag() {  # x1 y1 x2 y2
  move_to "$1" "$2"
  xdotool mousedown 1
  sleep 0.05
  # Through the middle, as a hand would move.
  move_to $((($1 + $3) / 2)) $((($2 + $4) / 2))
  move_to "$3" "$4"
  xdotool mouseup 1
  sleep 0.3
}
double_click() {  # x y
  move_to "$1" "$2"
  xdotool click --repeat 2 --delay 60 1
  sleep 0.4
}
click() {  # x y
  move_to "$1" "$2"
  xdotool click 1
  sleep 0.3
}

# Plays a key script: <ENTER>, <DRAG:...>, <DCLICK:...>, <CLICK:...> and
# the characters between them.
play() {
  local rest=$1 token text
  while [ -n "$rest" ]; do
    if [[ $rest == \<* ]]; then
      token="${rest%%>*}"
      rest="${rest#*>}"
      token="${token#<}"
      case "$token" in
        ENTER) xdotool key Return; sleep 0.3 ;;
        DRAG:*) IFS=, read -r a b c d <<<"${token#DRAG:}"; drag "$a" "$b" "$c" "$d" ;;
        DCLICK:*) IFS=, read -r a b <<<"${token#DCLICK:}"; double_click "$a" "$b" ;;
        CLICK:*) IFS=, read -r a b <<<"${token#CLICK:}"; click "$a" "$b" ;;
        *) fail "the window cannot play <$token>" ;;
      esac
    else
      text="${rest%%<*}"
      rest="${rest:${#text}}"
      xdotool type --delay 40 "$text"
    fi
  done
}

play "$(tr -d '\n' <"$script_file")$save_keys"
sleep 0.5
[ -f TEA.PIC ] || fail "the window saved no TEA.PIC: $(cat "$work/korvik.log")"
cmp TEA.PIC ../headless/TEA.PIC || fail "the window's picture differs from the headless run's"

kill -0 "$korvik_pid" 2>/dev/null || fail "korvik ended: $(cat "$work/korvik.log")"
echo "PASS: the make-tea chart by gestures in the window, as headless"
