#!/usr/bin/env bash
# F12 in the window writes its screenshot into the user's pictures folder (as
# the desktop's user-dirs.dirs names it under $HOME), not the current
# directory; it says so on standard error and in a notice over the picture
# for a moment, which the screenshots themselves do not hold.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool import compare convert cmp
take_program korvik "${1:-}"

open_work_folder
mkdir -p "$work/home/.config" "$work/home/Bilder" "$work/here"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$work/home/.config/user-dirs.dirs"
start_xvfb
cd "$work/here"
start_window_program "$work/korvik.log" env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME \
  HOME="$work/home" "$korvik" --mute
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool key Return
sleep 0.5
import -window root "$work/before.png"

wait_for_file() {  # file
  for _ in $(seq 50); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no $1: $(cat "$work/korvik.log")"
}
xdotool key F12
wait_for_file "$work/home/Bilder/korvik000.png"
import -window root "$work/notice.png"
grep -qxF "korvik: screenshot written to $work/home/Bilder/korvik000.png" "$work/korvik.log" ||
  fail "standard error does not say where: $(cat "$work/korvik.log")"
[ -z "$(ls -A "$work/here")" ] || fail "the current directory holds $(ls "$work/here")"

# The notice: a box over the bottom left of the picture, nowhere else.
differing="$(compare -metric AE "$work/before.png" "$work/notice.png" "$work/diff.png" 2>&1 || true)"
[ "${differing%% *}" -gt 500 ] 2>/dev/null || fail "no notice over the picture ($differing pixels differ)"
# Its top left lies in the lower left quarter of the window.
bounds="$(convert "$work/before.png" "$work/notice.png" -compose difference -composite \
  -threshold 1% -trim -format '%w %h %X %Y' info:)"
read -r bw bh bx by <<<"$bounds"
bx=${bx#+} by=${by#+}
[ "$bx" -lt $((X + WIDTH / 4)) ] && [ "$by" -gt $((Y + HEIGHT * 3 / 4)) ] ||
  fail "the notice is at $bx,$by ($bw x $bh), not at the bottom left"

# A second F12 while the notice shows: the same picture, the notice not in it.
xdotool key F12
wait_for_file "$work/home/Bilder/korvik001.png"
cmp "$work/home/Bilder/korvik000.png" "$work/home/Bilder/korvik001.png" ||
  fail "the second screenshot differs: it holds the notice"

# The notice goes after a moment, the window as before.
sleep 3.5
import -window root "$work/after.png"
differing="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)"
[ "${differing%% *}" = 0 ] || fail "the notice stayed ($differing pixels differ)"
echo "PASS: F12 writes into the pictures folder and says where"
