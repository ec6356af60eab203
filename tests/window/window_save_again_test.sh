#!/usr/bin/env bash
# A picture opened under a name a file manager hands over ("my chart.pic"):
# the window's title shows that name, a stamp marks it unsaved, and Ctrl+S
# writes the drawing back to that file, asking nothing, byte for byte the file
# the same keys give under the headless runner with <SAVE>; the mark goes.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool xprop cmp
take_program korvik "${1:-}"

open_work_folder
mkdir "$work/window" "$work/headless" "$work/elsewhere"

# The chart: a PROC in the first grid cell, saved, then given a long name.
printf '<ENTER><UP><UP><UP><UP><UP><UP><UP><UP><UP><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><ENTER>' >"$work/chart.keys"
printf '666666<ENTER>222222<DOWN>444<ENTER>CHART<ENTER>' >>"$work/chart.keys"
(cd "$work/window" && "$korvik" --headless --keys "$work/chart.keys")
[ -f "$work/window/CHART.PIC" ] || fail "the chart was not saved"
mv "$work/window/CHART.PIC" "$work/window/my chart.pic"
cp "$work/window/my chart.pic" "$work/headless/my chart.pic"
cp "$work/window/my chart.pic" "$work/chart.pic"

window_title() { xprop -id "$win" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//'; }
wait_for_title() {  # title what
  for _ in $(seq 50); do
    [ "$(window_title)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the title is \"$(window_title)\", not \"$1\": $2"
}

start_xvfb
cd "$work/elsewhere"
start_window_program "$work/korvik.log" "$korvik" --mute "$work/window/my chart.pic"
korvik_pid=$program_pid
sleep 0.3
xdotool key Return
wait_for_title "KORVIK - my chart.pic" "the picture opened"
stamp_a_process
wait_for_title "KORVIK - my chart.pic *" "a stamp"
before="$(stat -c %Y.%i "$work/window/my chart.pic")"
xdotool key ctrl+s
wait_for_title "KORVIK - my chart.pic" "Ctrl+S"
[ "$(stat -c %Y.%i "$work/window/my chart.pic")" != "$before" ] || fail "Ctrl+S wrote nothing"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "Ctrl+S wrote into the current directory"
[ "$(ls "$work/window")" = "my chart.pic" ] || fail "the folder holds $(ls "$work/window")"

printf '<ENTER>%s<ENTER>%s<ENTER><SAVE>' \
  "$(printf '<UP>%.0s' $(seq 9))$(printf '<LEFT>%.0s' $(seq 5))" \
  "$(printf '<RIGHT>%.0s' $(seq 28))$(printf '<DOWN>%.0s' $(seq 11))" >"$work/again.keys"
(cd "$work/elsewhere" && "$korvik" --headless --keys "$work/again.keys" "$work/headless/my chart.pic")
cmp "$work/window/my chart.pic" "$work/headless/my chart.pic" ||
  fail "Ctrl+S in the window wrote another file than <SAVE>"
cmp -s "$work/chart.pic" "$work/window/my chart.pic" && fail "the stamp is not in the file"

kill -0 "$korvik_pid" 2>/dev/null || fail "korvik ended: $(cat "$work/korvik.log")"
echo "PASS: Ctrl+S writes back to the picture opened"
