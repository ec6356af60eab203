#!/usr/bin/env bash
# The page's figures in the machine's headless Chromium: its CPU while idle
# (title screen, work screen, hidden tab), its size and how soon the first
# picture shows. Builds the page when needed (scripts/web), serves it on a
# free port and drives it with the web tests' playwright-core.
#   bench/web/measure.sh [SECONDS] [LOADS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-10}"
loads="${2:-10}"

"$root/scripts/web" --build-only
site="$root/build-web/site"
tests="$root/tests/web"
if [ ! "$tests/node_modules/.package-lock.json" -nt "$tests/package-lock.json" ]; then
  (cd "$tests" && npm ci --no-audit --no-fund --silent >/dev/null)
fi

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

node "$root/bench/web/idle_cpu.mjs" "http://127.0.0.1:$port/" "$seconds"
node "$root/bench/web/first_picture.mjs" "http://127.0.0.1:$port/" "$site" "$loads"
