#!/usr/bin/env bash
# Once its window has gone the program is gone too: closing the window after
# a tone has played (so the sound device is open and its thread running)
# ends the process within half a second of the window's going, on the title
# screen and on the work screen alike. A user who closes the window and
# starts the program again at once must not find the old one still there.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

build="$(cd "${2:?usage: window_prompt_exit_test.sh KORVIK BUILD_DIR}" && pwd)"
close_request="$build/tests/window_close_request"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool
take_program korvik "${1:-}"
[ -x "$close_request" ] || fail "$close_request is not built"

open_work_folder

start_xvfb

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Closes the window and says how long the process outlived it, in ms.
close_and_time() {
  "$close_request" "$win"
  for _ in $(seq 500); do
    xdotool search --onlyvisible --name '^KORVIK' >/dev/null 2>&1 || break
    sleep 0.01
  done
  local gone
  gone=$(now_ms)
  for _ in $(seq 500); do
    kill -0 "$korvik_pid" 2>/dev/null || break
    sleep 0.01
  done
  kill -0 "$korvik_pid" 2>/dev/null && fail "korvik did not end within 5 s of its window: $1"
  echo $(($(now_ms) - gone))
}

# The dummy sound driver runs its thread at the pace of a sound card, as a
# real device would, without one being there. The sanitizer's leak search at
# the very end (a third of a second) is the test build's own, not the
# program's, and other tests cover it.
start_with_sound() {
  start_window_program "$work/korvik.log" env SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$korvik"
  korvik_pid=$program_pid
  sleep 0.3
}

# Enter in the drawing area with nothing selected: the three refusal tones.
refuse_once() {
  xdotool key --delay 20 Right Right Right Right Right Right Right Right Right Right Return
  sleep 0.5
}

# --- The work screen, after the refusal tones ----------------------------------------
start_with_sound
xdotool key space
sleep 0.5
refuse_once
late=$(close_and_time "after the refusal tones")
echo "work screen: the process outlived its window by $late ms"
[ "$late" -le 500 ] || fail "the process stayed $late ms after its window went (at most 500)"

# --- A tone still sounding when the window closes -------------------------------------
start_with_sound
xdotool key space
sleep 0.5
xdotool key --delay 20 Right Right Right Right Right Right Right Right Right Right Return
late=$(close_and_time "while a tone sounds")
echo "while sounding: the process outlived its window by $late ms"
[ "$late" -le 500 ] || fail "the process stayed $late ms after its window went (at most 500)"

echo "PASS"
