#!/usr/bin/env bash
# The chart in the window copied as Mermaid text: Ctrl+Shift+C and a click on
# the status band's COPY AS MERMAID button each put on the desktop's
# clipboard exactly what `korvik-pic to-mermaid` writes for the same drawing
# saved. Ctrl+C alone is not a copy.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

build="$(cd "${2:?usage: window_copy_chart_test.sh KORVIK BUILD_DIR}" && pwd)"
pic="$build/korvik-pic"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
require_tools xdotool xclip
take_program korvik "${1:-}"
[ -x "$pic" ] || fail "$pic is not built"
script_file="$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)/make_tea_gestures.keys"

open_work_folder

# The make-tea chart, drawn and saved headless; what to-mermaid says of it.
{ cat "$script_file"; printf '<CLICK:20,116>TEA<ENTER>'; } >tea.keys
"$korvik" --headless --keys tea.keys >/dev/null
"$pic" to-mermaid TEA.PIC expected.mmd
grep -q 'n23\["BOIL WATER"\]' expected.mmd || fail "to-mermaid did not read the chart: $(cat expected.mmd)"

start_xvfb
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
wait_for_clipboard() {  # what
  for _ in $(seq 50); do
    clipboard >got.mmd
    cmp -s got.mmd expected.mmd && return 0
    sleep 0.1
  done
  diff -u expected.mmd got.mmd >&2 || true
  fail "the clipboard does not hold the chart: $1"
}

start_window_program "$work/korvik.log" "$korvik" --mute TEA.PIC
korvik_pid=$program_pid
sleep 0.3
xdotool key Return
sleep 0.8

printf 'before' | xclip -selection clipboard
xdotool key ctrl+c
sleep 0.5
[ "$(clipboard)" = before ] || fail "Ctrl+C alone copied"

xdotool key ctrl+shift+c
wait_for_clipboard "Ctrl+Shift+C"

# The button at the band's right end: 1280 x 972, the band the last 12 rows.
printf 'before' | xclip -selection clipboard
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH - 40)) $((HEIGHT - 6)) click 1
wait_for_clipboard "the band's button"

kill -0 "$korvik_pid" 2>/dev/null || fail "korvik ended: $(cat "$work/korvik.log")"
echo "PASS: the chart copied as Mermaid"
