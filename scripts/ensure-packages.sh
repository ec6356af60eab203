#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not there yet.
# Does nothing (and asks no one) when all of them are installed.
set -euo pipefail

# One question to dpkg for all of them: the test command asks for thirty
# packages several times over.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
  awk '$NF == "installed" && $(NF - 1) == "ok" { print $1 }' || true)"
missing=()
for package in "$@"; do
  grep -qxF -- "$package" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
