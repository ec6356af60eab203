#!/usr/bin/env bash
# Without a display the window host opens no window: it says so in one line
# on standard error, then the colour adapter check answers with its message
# on the terminal and status 1, after a key read from the terminal (at once
# when input is not a terminal); nothing else reaches standard error (the
# display libraries' own complaints are kept off it); a program that goes on
# to its own screens ends with status 1 and says why on standard error.
# Arguments: the korvik binary, the build directory.
set -euo pipefail

build="$(cd "${2:?usage: window_no_display_test.sh KORVIK BUILD_DIR}" && pwd)"
echo_program="$build/tests/window_key_echo"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
take_program korvik "${1:-}"
[ -x "$echo_program" ] || fail "$echo_program is not built"

open_work_folder

printf 'YOU MUST RUN THIS PROGRAM ON A SYSTEM WITH A COLOR MONITOR ADAPTER\n\n%25s- BYE -\n\n' '' \
  >expected.txt

# No DISPLAY, input not a terminal.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$korvik" </dev/null >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] || fail "no DISPLAY: status $status"
cmp -s expected.txt out.txt || fail "no DISPLAY: the terminal shows $(od -c out.txt | head -5)"
printf '%s\n' "korvik: no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless to run a key script" >expected-err.txt
cmp -s expected-err.txt err.txt || fail "no DISPLAY: standard error has $(cat err.txt)"

# A display that cannot be opened counts as none; without XDG_RUNTIME_DIR the
# display libraries would complain of it on standard error.
status=0
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:31999 "$korvik" </dev/null >out.txt 2>err.txt ||
  status=$?
[ "$status" = 1 ] || fail "unreachable DISPLAY: status $status"
cmp -s expected.txt out.txt || fail "unreachable DISPLAY: the terminal shows $(cat out.txt)"
# The sanitizer builds of the tests add their report of suppressed leaks.
grep -v -e '^-*$' -e '^Suppressions used:' -e '^ *count  *bytes template' -e '^ *[0-9][0-9]*  *[0-9][0-9]* ' \
  err.txt >err-own.txt || true
[ "$(wc -l <err-own.txt)" = 1 ] || fail "unreachable DISPLAY: standard error has $(cat err.txt)"
grep -q '^korvik: no display found (the display :31999 cannot be opened.*); use --headless to run a key script$' err-own.txt ||
  fail "unreachable DISPLAY: standard error has $(cat err.txt)"

# On a terminal the message waits for a key.
if command -v script >/dev/null 2>&1; then
  start="$(date +%s%N)"
  status=0
  (
    sleep 1
    printf x
  ) | env -u DISPLAY -u WAYLAND_DISPLAY script -qec "$korvik" /dev/null >tty.txt || status=$?
  elapsed=$((($(date +%s%N) - start) / 1000000))
  [ "$status" = 1 ] || fail "on a terminal: status $status"
  [ "$elapsed" -ge 1000 ] || fail "on a terminal the program ended after $elapsed ms, before the key"
  grep -q -- '- BYE -' tty.txt || fail "on a terminal: no message"
fi

# A program that switches to the graphics screen without a display.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$echo_program" keys.txt </dev/null >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] || fail "graphics without a display: status $status"
grep -q '^korvik: no display' err.txt || fail "graphics without a display: standard error has $(cat err.txt)"

echo "PASS: no display"
