#!/usr/bin/env bash
# A window ended from outside (SIGTERM, SIGHUP: a logout, a kill) with an
# unsaved drawing writes the drawing to the recovery folder first, byte for
# byte the screen the same keys give under the headless runner; with nothing
# unsaved it writes nothing. Either way the process ends by the signal.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool cmp
take_program korvik "${1:-}"

open_work_folder
start_xvfb
export XDG_STATE_HOME="$work/state"
recovery="$XDG_STATE_HOME/korvik"

# --- An unsaved PROC, SAVE's prompt open with a name half typed, then SIGTERM ---------
start_window_program "$work/korvik.log" "$korvik" --mute
korvik_pid=$program_pid
sleep 0.3
xdotool key space
sleep 0.5
stamp_a_process
# From (248,100) to SAVE at (16,116), and a name begun.
xdotool key --delay 20 $(printf 'Left %.0s' $(seq 29)) Down Down Return
sleep 0.3
xdotool type --delay 20 ABC
sleep 0.5
kill -TERM "$korvik_pid"
wait_for_end "SIGTERM with an unsaved drawing"
[ "$status" = 143 ] || fail "SIGTERM ended with status $status, not by the signal (143)"
written=("$recovery"/RECOV*.PIC)
[ "${written[0]}" = "$recovery/RECOV001.PIC" ] || fail "the picture is ${written[0]}, not RECOV001.PIC"
[ -f "${written[0]}" ] || fail "no picture in $recovery: $(cat "$work/korvik.log")"
[ "${#written[@]}" = 1 ] || fail "more than one picture in $recovery"
grep -q "the drawing is in ${written[0]}" "$work/korvik.log" ||
  fail "the path is not on standard error: $(cat "$work/korvik.log")"
grep -q "to open it: korvik ${written[0]}\$" "$work/korvik.log" ||
  fail "the command to open it is not on standard error: $(cat "$work/korvik.log")"

# The same drawing saved under the headless runner: the rescued picture is
# what SAVE writes, without the box, the arrow or the palette.
{
  echo " "
  for _ in $(seq 9); do echo "<UP>"; done
  for _ in $(seq 5); do echo "<LEFT>"; done
  echo "<ENTER>"
  for _ in $(seq 28); do echo "<RIGHT>"; done
  for _ in $(seq 11); do echo "<DOWN>"; done
  echo "<ENTER>"
} >"$work/keys"
save_keys() {  # keys name: the keys, then from (248,100) SAVE under the name
  cat "$1"
  for _ in $(seq 29); do echo "<LEFT>"; done
  echo "<DOWN><DOWN><ENTER>$2<ENTER>"
}
save_keys "$work/keys" SAVED >"$work/save.keys"
"$korvik" --headless --keys "$work/save.keys"
cmp "${written[0]}" "$work/SAVED.PIC" || fail "the recovered picture is not what SAVE writes"
# The command it gives opens it.
echo " " >"$work/pass-title"
"$korvik" --headless --keys "$work/pass-title" --trace "$work/open.trace" "${written[0]}" ||
  fail "korvik ${written[0]} failed: $(cat "$work/open.trace")"
grep -qx "load RECOV001.PIC" "$work/open.trace" || fail "korvik ${written[0]}: $(cat "$work/open.trace")"
grep -q "^error" "$work/open.trace" && fail "korvik ${written[0]}: $(cat "$work/open.trace")"

# --- Two windows with unsaved drawings, ended in the same moment ----------------------
rm -f "$recovery"/*.PIC
start_two() {  # log
  "$korvik" --mute >"$1" 2>&1 &
  pids+=($!)
  korvik_pids+=($!)
  local window
  window="$(timeout 10 xdotool search --sync --onlyvisible --pid "$!" | head -1)" ||
    fail "no window appeared: $(cat "$1")"
  xdotool windowfocus --sync "$window"
  sleep 0.3
  xdotool key space
  sleep 0.5
  stamp_a_process
}
korvik_pids=()
start_two "$work/first.log"
start_two "$work/second.log"
# The second one's drawing differs: a second PROC one cell to the right.
xdotool key --delay 20 $(printf 'Right %.0s' $(seq 14)) Return
sleep 0.5
kill -TERM "${korvik_pids[@]}"
for korvik_pid in "${korvik_pids[@]}"; do wait_for_end "SIGTERM to two windows"; done
written=("$recovery"/RECOV*.PIC)
[ "${#written[@]}" = 2 ] || fail "two windows kept ${#written[@]} pictures: ${written[*]}"
# The second one's arrow stands 112 pixels further right when it saves.
{ cat "$work/keys"; for _ in $(seq 14); do echo "<RIGHT>"; done; echo "<ENTER>"; } >"$work/keys2"
{ save_keys "$work/keys2" SAVED2 | sed 's/^<DOWN><DOWN>/<LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><DOWN><DOWN>/'; } >"$work/save2.keys"
"$korvik" --headless --keys "$work/save2.keys"
if cmp -s "${written[0]}" "$work/SAVED.PIC"; then
  cmp -s "${written[1]}" "$work/SAVED2.PIC" || fail "the second drawing was not kept"
else
  cmp -s "${written[0]}" "$work/SAVED2.PIC" || fail "neither drawing is RECOV001.PIC"
  cmp -s "${written[1]}" "$work/SAVED.PIC" || fail "the first drawing was not kept"
fi

# --- Nothing unsaved, then SIGHUP -----------------------------------------------------
rm -f "$recovery"/*.PIC
start_window_program "$work/korvik2.log" "$korvik" --mute
korvik_pid=$program_pid
sleep 0.3
xdotool key space
sleep 0.5
kill -HUP "$korvik_pid"
wait_for_end "SIGHUP with nothing unsaved"
[ "$status" = 129 ] || fail "SIGHUP ended with status $status, not by the signal (129)"
[ -z "$(ls -A "$recovery" 2>/dev/null)" ] || fail "a picture was written with nothing unsaved"

echo "PASS: ended from outside"
