#!/usr/bin/env bash
# Measures the window host under Xvfb (no window manager): launch to first
# window mapped against a bare SDL2 program, CPU while the title screen cycles
# and while the editor waits for a key, peak memory, and key latency.
#
#   bench/window/measure_window.sh BUILD_DIR     (a Release build with the tests)
set -euo pipefail

build="$(cd "${1:?usage: measure_window.sh BUILD_DIR}" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
korvik="$build/korvik"
echo_program="$build/tests/window_key_echo"
source "$here/../../tests/window/xvfb_session.sh"
open_work_folder

c++ -O2 -o bare_window "$here/bare_window.cpp" $(pkg-config --cflags --libs sdl2)
c++ -O2 -o map_timer "$here/map_timer.cpp" $(pkg-config --cflags --libs x11)

start_xvfb

hz="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_seconds_over() {  # pid seconds
  local before after
  before="$(cpu_ticks "$1")"
  sleep "$2"
  after="$(cpu_ticks "$1")"
  awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }'
}
peak_memory() { awk '/VmHWM/ { printf "%.1f MiB", $2 / 1024 }' "/proc/$1/status"; }

echo "launch to first window mapped (20 runs each, medians compared)"
echo "  bare SDL2 window: $(./map_timer 20 ./bare_window)"
echo "  korvik:           $(./map_timer 20 "$korvik" --mute)"

start_window_program "$work/korvik.log" "$korvik" --mute
korvik_pid=$program_pid
sleep 1
echo "title screen cycling: $(cpu_seconds_over "$korvik_pid" 10) CPU seconds in 10 s"
xdotool key space
sleep 1
echo "editor waiting for a key: $(cpu_seconds_over "$korvik_pid" 10) CPU seconds in 10 s"
echo "korvik peak memory: $(peak_memory "$korvik_pid")"
kill "$korvik_pid"

./bare_window &
bare_pid=$!
pids+=("$bare_pid")
timeout 10 xdotool search --sync --onlyvisible --name '^bare$' >/dev/null
sleep 1
echo "bare SDL2 window peak memory: $(peak_memory "$bare_pid")"
kill "$bare_pid"

# Key latency: from just before xdotool sends a key to the moment the program
# polls it (xdotool's own start-up of a few milliseconds included).
start_window_program "$work/echo.log" "$echo_program" keys.txt --times times.txt
echo_pid=$program_pid
sleep 0.5
latencies=()
for _ in $(seq 20); do
  count="$(wc -l <times.txt)"
  sent="$(date +%s%N)"
  xdotool key Up
  while [ "$(wc -l <times.txt)" = "$count" ]; do sleep 0.001; done
  polled="$(tail -1 times.txt)"
  latencies+=($(((polled - sent) / 1000)))
  sleep 0.1
done
printf '%s\n' "${latencies[@]}" | sort -n | awk '
  { v[NR] = $1 }
  END { printf "key latency (20 keys): min %.1f ms  median %.1f ms  max %.1f ms\n",
        v[1] / 1000, v[int((NR + 1) / 2)] / 1000, v[NR] / 1000 }'
xdotool key Escape
wait "$echo_pid" || true
