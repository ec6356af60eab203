#!/usr/bin/env bash
# Every picture pixel stays visible and even at every window size. A test
# picture of one-pixel lines four pixels apart (every column and every row is
# a line somewhere, see tests/support/window_key_echo.cpp) is shown at the
# default size, at 600 x 450, 1000 x 750, 1600 x 1200 and in fullscreen; on
# lines scanned across each band of it the screenshot must show every line as
# its own run of lit pixels, and where the frame has S window pixels per
# picture pixel, each run has floor(S) or ceil(S) pixels at least half lit
# (so neighbouring lines differ by at most one pixel), exactly S fully white
# ones and no grey where S is a whole number.
# Arguments: the korvik binary (unused here), the build directory.
set -euo pipefail

build="$(cd "${2:?usage: window_crisp_test.sh KORVIK BUILD_DIR}" && pwd)"
echo_program="$build/tests/window_key_echo"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool import convert od openbox
[ -x "$echo_program" ] || fail "$echo_program is not built"

open_work_folder
# Larger than the largest window tried, so that the screenshot holds it whole.
start_xvfb 1920x1280

start_lines() {  # extra arguments...
  start_window_program "$work/echo.log" "$echo_program" keys.txt --picture lines "$@"
  echo_pid=$program_pid
  sleep 0.3
}

# Turns SHOT into grey levels once, a byte a pixel, row by row (SHOT.across)
# and column by column (SHOT.down), for grey_line to read its scans from.
grey_planes() {  # shot
  read -r shot_width shot_height < <(identify -format '%w %h\n' "$1")
  convert "$1" -colorspace Gray -depth 8 "gray:$1.across"
  convert "$1" -transpose -colorspace Gray -depth 8 "gray:$1.down"
}

# Grey levels (0 to 255), one a line, of the pixels of SHOT from (x, y) on,
# `length` of them across (or down), from the planes grey_planes made.
grey_line() {  # shot x y length across|down
  local start
  if [ "$5" = across ]; then start=$(($3 * shot_width + $2)); else start=$(($2 * shot_height + $3)); fi
  od -An -v -tu1 -w1 -j "$start" -N "$4" "$1.$5"
}

# Checks the runs of lit pixels on grey levels read from standard input.
check_runs() {  # what expected_runs pixels_per_picture_pixel(numerator) (denominator)
  awk -v what="$1" -v expected="$2" -v num="$3" -v den="$4" '
    function close_run() {
      if (!inside) return
      runs++
      if (peak < 110) bad = bad sprintf(" run %d is faint (%d)", runs, peak)
      if (num >= den) {
        lo = int(num / den); hi = lo + (num % den != 0)
        if (half < lo || half > hi) bad = bad sprintf(" run %d has %d half-lit pixels", runs, half)
      }
      if (num % den == 0 && (white != num / den || length_ != num / den))
        bad = bad sprintf(" run %d: %d pixels, %d white, at a whole scale of %d", runs, length_, white, num / den)
      inside = 0
    }
    { v = $1 + 0
      if (v >= 64) {
        if (!inside) { inside = 1; peak = 0; half = 0; white = 0; length_ = 0 }
        length_++; if (v > peak) peak = v; if (v >= 128) half++; if (v == 255) white++
      } else close_run()
    }
    END {
      close_run()
      if (runs != expected) bad = bad sprintf(" %d runs, expected %d", runs, expected)
      if (bad != "") { print "FAIL: " what ":" bad; exit 1 }
    }'
}

# The window at its size now: finds the frame in a screenshot (the picture
# has lines on all four edges; the bars are black), compares it with the
# expected frame and scans every band.
check_size() {  # label expected_frame(WxH+X+Y relative to the window)
  local label=$1 shot="$work/$1.png" frame fw fh fx fy b
  eval "$(xdotool getwindowgeometry --shell "$win")"
  sleep 0.5
  import -window root "$shot"
  grey_planes "$shot"
  # The picture's part of the window: above the status band, 12 pixels for
  # every 1280 columns.
  local band_h=$((12 * (WIDTH / 1280 > 1 ? WIDTH / 1280 : 1)))
  convert "$shot" -crop "${WIDTH}x$((HEIGHT - band_h))+${X}+${Y}" +repage "$work/$label-window.png"
  frame="$(convert "$work/$label-window.png" -format '%@' info:)"
  [ "$frame" = "$2" ] || fail "$label: the frame is $frame in the ${WIDTH}x$HEIGHT window, expected $2"
  IFS='x+' read -r fw fh fx fy <<<"$frame"
  fx=$((fx + X))
  fy=$((fy + Y))
  # Picture position (in tenths of a pixel) to screen pixel.
  sx() { echo $((fx + $1 * fw / 6400)); }
  sy() { echo $((fy + $1 * fh / 2000)); }
  # One scan of a band: across at row AT from column FROM to TO, or down at
  # column AT from row FROM to TO (screen pixels), with the lines it crosses.
  band() {  # what across|down at from to expected_runs
    if [ "$2" = across ]; then
      grey_line "$shot" "$4" "$3" $(($5 - $4)) across | check_runs "$label $1" "$6" "$fw" 640 ||
        fail "$label: columns lost"
    else
      grey_line "$shot" "$3" "$4" $(($5 - $4)) down | check_runs "$label $1" "$6" "$fh" 200 ||
        fail "$label: rows lost"
    fi
  }
  for b in 0 1 2 3; do
    # Top-left quarter: upright lines at x = b mod 4, up to 312 + b.
    band "top-left band $b" across "$(sy $(((12 + 25 * b) * 10 + 5)))" \
      "$fx" "$(sx $(((314 + b) * 10 + 5)))" 79
    # Bottom-right quarter: upright lines from 320 + b to 636 + b.
    band "bottom-right band $b" across "$(sy $(((112 + 25 * b) * 10 + 5)))" \
      "$(sx $(((318 + b) * 10 + 5)))" $((fx + fw)) 80
    # Top-right quarter: level lines at y = b mod 4, up to row 99.
    band "top-right band $b" down "$(sx $(((362 + 80 * b) * 10 + 5)))" \
      "$fy" "$(sy 1020)" 25
    # Bottom-left quarter: level lines from 100 + b to 196 + b.
    band "bottom-left band $b" down "$(sx $(((42 + 80 * b) * 10 + 5)))" \
      "$(sy $(((98 + b) * 10 + 5)))" $((fy + fh)) 25
  done
  echo "ok: $label, frame $frame"
}

# Resized at the screen's top-left corner, so that the window stays on it.
resize() {  # width height
  xdotool windowmove --sync "$win" 0 0
  xdotool windowsize --sync "$win" "$1" "$2"
}

start_lines
# The largest window of whole columns that fits 1920 x 1280 (less room for a
# title bar): two window columns a screen column, 4:3, and the status band
# under it. Each size below is the frame's and the band's.
check_size default 1280x960+0+0
resize 600 462
check_size small 600x450+0+0
resize 1000 762
check_size middle 1000x750+0+0
resize 1600 1212
check_size large 1600x1200+0+0
xdotool key Escape
wait "$echo_pid" || fail "the echo program failed: $(cat "$work/echo.log")"

# Even mode: every screen pixel a block of whole window pixels.
start_lines --scale even
resize 1600 1212
# Six rows a screen row would take three columns (6 * 5 / 12, rounded), 1920
# pixels: too wide. Five rows take two columns: 1280 x 1000, centred.
check_size even-large 1280x1000+160+100
xdotool key Escape
wait "$echo_pid" || fail "the echo program (even) failed"

# Fullscreen under a window manager: a 4:3 frame 1691 pixels wide, between
# bars, in the 1268 rows above the band.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
start_lines --fullscreen yes
sleep 1
check_size fullscreen 1691x1268+114+0
xdotool key Escape
wait "$echo_pid" || fail "the echo program (fullscreen) failed"

echo "PASS: every column and row shown, evenly, at every size"
