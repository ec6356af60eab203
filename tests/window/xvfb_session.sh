# Shared by the window tests and the window measurements (sourced, not run):
# a failure message, tool checks, a work folder that goes at the end together
# with every process started into `pids`, and a display of its own under Xvfb.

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

# Starts Xvfb on a display it picks itself and exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  local _
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
}
