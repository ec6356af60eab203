#!/usr/bin/env bash
# The web page in the machine's Chromium (driven by tests/web/page_test.mjs
# with real key presses and clicks): the same screens as the native headless
# runner, pictures kept across visits, a non-picture refused; pictures kept
# whole by tabs that save at once and by a full store; the keys the browser
# keeps and the toolbar from the keyboard; the help, the icon, the canvas'
# name and the message without WebAssembly; imports checked as LOAD reads
# them; the file list; the text field of entry fields on a phone and the
# status line under the screen; drags and double clicks of the mouse and a
# finger; Describe and Copy as Mermaid against korvik-pic; and the page under
# 1 MB.
# Arguments: the korvik binary (a native build), the site folder.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
korvik="$(cd "$(dirname "${1:?usage: web_page_test.sh KORVIK SITE}")" && pwd)/$(basename "$1")"
site="$(cd "${2:?usage: web_page_test.sh KORVIK SITE}" && pwd)"
# korvik-pic, built beside the program: what the page's Describe and Copy as
# Mermaid must say.
korvik_pic="$(dirname "$korvik")/korvik-pic"

fail() {
  echo "FAIL: $*"
  exit 1
}
command -v chromium >/dev/null || fail "chromium is not installed"
[ -x "$korvik_pic" ] || fail "korvik-pic is not built beside $korvik"
# The driver's packages, installed again only when the lock file changed since
# (npm keeps its own copy of the lock file in node_modules).
if [ ! "$here/node_modules/.package-lock.json" -nt "$here/package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent >/dev/null)
fi

work="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$work/http.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

node "$here/page_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/storage_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/keys_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/conventions_test.mjs" "http://127.0.0.1:$port/"
node "$here/imports_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/files_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/phone_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/gestures_test.mjs" "http://127.0.0.1:$port/" "$korvik"
node "$here/chart_test.mjs" "http://127.0.0.1:$port/" "$korvik" "$korvik_pic"

size="$(du -sk "$site" | cut -f1)"
[ "$size" -lt 1024 ] || fail "the page is $size KiB, over 1 MB"
echo "PASS: the page is $size KiB"
