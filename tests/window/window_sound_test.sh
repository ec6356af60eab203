#!/usr/bin/env bash
# Tones through SDL audio, recorded with SDL's disk audio driver: the editor's
# refusal (Enter in the drawing area with no symbol selected) plays 3000 Hz,
# 3500 Hz and 3000 Hz for one clock tick each. The recording must show square
# waves of those periods at a moderate level, faded in rather than switched on.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool
take_program korvik "${1:-}"

open_work_folder

start_xvfb

# Mono 32-bit float samples at 48,000 a second. The disk driver normally
# writes at the pace of a sound card; a tone lasts as long as the clock says,
# so on a busy machine a lagging driver would have rendered only part of a
# tone when the next one starts. With a millisecond between buffers it runs
# ahead of the clock, and every tone is rendered whole.
start_window_program "$work/korvik.log" \
  env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tones.raw" SDL_DISKAUDIODELAY=1 "$korvik"
korvik_pid=$program_pid
xdotool key space
sleep 0.5
# Ten steps right puts the arrow into the drawing area; nothing is selected.
xdotool key --delay 20 Right Right Right Right Right Right Right Right Right Right Return
sleep 1
kill "$korvik_pid"
wait "$korvik_pid" 2>/dev/null || true
[ -s tones.raw ] || fail "nothing was played"

# Runs of samples of one sign, in order, with the loudest sample of the
# recording and the first sound sample.
od -An -v -f -w4 tones.raw | awk '
  { v = $1 + 0
    if (v != 0 && !started) { started = 1; first = v }
    if (v > peak) peak = v
    if (-v > peak) peak = -v
    if (!started) next
    sign = v > 0 ? 1 : (v < 0 ? -1 : 0)
    if (sign == last) { run++ } else { if (last != 0) print "run", run; run = 1; last = sign }
  }
  END { print "peak", peak; print "first", first }' >analysis.txt

peak="$(awk '$1 == "peak" { print $2 }' analysis.txt)"
first="$(awk '$1 == "first" { print $2 }' analysis.txt)"
awk -v p="$peak" 'BEGIN { exit !(p > 0.05 && p <= 0.25) }' || fail "level $peak is not moderate"
awk -v f="$first" -v p="$peak" 'BEGIN { if (f < 0) f = -f; exit !(f < p / 2) }' ||
  fail "the first sample ($first) starts at full level $peak: no fade-in"
# 3000 Hz at 48,000 samples a second: half periods of 8 samples; 3500 Hz:
# 6.86 samples, runs of 6 and 7.
runs="$(awk '$1 == "run" { print $2 }' analysis.txt | tr '\n' ' ')"
eights="$(awk '$1 == "run" && $2 == 8' analysis.txt | wc -l)"
sevens_and_sixes="$(awk '$1 == "run" && ($2 == 7 || $2 == 6)' analysis.txt | wc -l)"
# One tick is 2,637 samples: about 330 half periods of 3000 Hz a tone (two
# tones), 385 of 3500 Hz. Three quarters of that is asked for, leaving room
# for the fades and for a driver thread kept waiting on a very busy machine.
[ "$eights" -ge 495 ] || fail "too few 3000 Hz half periods ($eights): $runs"
[ "$sevens_and_sixes" -ge 289 ] || fail "too few 3500 Hz half periods ($sevens_and_sixes)"
echo "PASS: tones at 3000 and 3500 Hz ($eights and $sevens_and_sixes half periods), level $peak, faded in"
