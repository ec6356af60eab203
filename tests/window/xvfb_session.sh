# Shared by the window tests and the window measurements (sourced, not run):
# a failure message, tool checks, a work folder that goes at the end together
# with every process started into `pids`, a display of its own under Xvfb, the
# program's window, and checks of screenshot pixels.

fail() {
  echo "FAIL: $*"
  exit 1
}

# Ends the test as passed with a note when there is no Xvfb to run it under.
skip_without_xvfb() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed"
    exit 0
  fi
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
  done
}

# Sets the variable NAME to the absolute path of PROGRAM (the test's first
# argument, say), which must be built.
take_program() {  # name program
  [ -n "$2" ] || fail "usage: $(basename "$0") KORVIK BUILD_DIR"
  local path
  [ -x "$2" ] || fail "$2 is not built"
  path="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
  printf -v "$1" '%s' "$path"
}

# Makes $work, enters it, and removes it (and ends the processes in $pids)
# when the script exits.
open_work_folder() {
  work="$(mktemp -d)"
  pids=()
  trap cleanup_work_folder EXIT
  cd "$work"
}

cleanup_work_folder() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# Starts Xvfb on a display it picks itself and exports DISPLAY; its screen is
# 1280 x 1024 unless another WIDTHxHEIGHT is given.
start_xvfb() {  # [screen size]
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  local _
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
}

# Starts a program that opens the KORVIK window, its output going to LOG, and
# waits for the window to be shown; focuses it and sets program_pid and win.
start_window_program() {  # log program arguments...
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  win="$(timeout 10 xdotool search --sync --onlyvisible --name '^KORVIK$' | head -1)" ||
    fail "no window appeared: $(cat "$log")"
  xdotool windowfocus --sync "$win"
}

# Waits up to 5 seconds for the program in $korvik_pid to end; its exit
# status in `status`.
wait_for_end() {
  for _ in $(seq 100); do
    kill -0 "$korvik_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$korvik_pid" 2>/dev/null && fail "korvik did not end: $1"
  status=0
  wait "$korvik_pid" || status=$?
}

# On the work screen, the arrow at its start (64,84): into the PROC cell,
# select it, out to (248,100), stamp it.
stamp_a_process() {
  xdotool key --delay 20 $(printf 'Up %.0s' $(seq 9)) $(printf 'Left %.0s' $(seq 5)) Return
  xdotool key --delay 20 $(printf 'Right %.0s' $(seq 28)) $(printf 'Down %.0s' $(seq 11)) Return
}

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }
expect_pixel() {  # picture x y colour what
  local got
  got="$(pixel "$1" "$2" "$3")"
  [ "$got" = "$4" ] || fail "$1 at ($2,$3) is $got, expected $4: $5"
}

# Takes screenshots into SHOT until the CHECK command passes on one (the
# window may still be drawing), for at most five seconds; then runs CHECK on
# the last one, failing as it does.
settle() {  # shot check...
  local shot=$1
  shift
  for _ in $(seq 25); do
    import -window root "$shot"
    ("$@") >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  "$@"
}
