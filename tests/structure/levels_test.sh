#!/usr/bin/env bash
# The code's levels, as README's code layout draws them: each folder includes
# only its own files and those of the levels before it, so no include runs
# back up and no two folders lean on each other. A host never includes
# another host nor the editor, and nothing but the window host names SDL.
#
# Usage: levels_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1

# Folders from the bottom up; a folder may include any folder listed before
# it and itself.
levels=(picture platform/raster platform/files platform/machine chart editor host/common host/output
  host/headless host/window host/web app)
# Hosts side by side: none includes another.
siblings=(host/headless host/window host/web)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

level_of() {
  local path=$1 i
  for i in "${!levels[@]}"; do
    [[ $path == "${levels[$i]}/"* ]] && { echo "$i"; return; }
  done
  echo -1
}

for i in "${!levels[@]}"; do
  folder=${levels[$i]}
  [[ -d $folder ]] || continue
  while IFS=: read -r file included; do
    target=$(level_of "$included")
    [[ $target -lt 0 ]] && continue
    if [[ $target -gt $i ]]; then
      fail "$file includes $included, a level above it"
    fi
  done < <(grep -rHoE '^#include "[^"]+"' --include='*.h' --include='*.cpp' "$folder" |
    sed -E 's/:#include "([^"]+)"/:\1/')
done

for host in "${siblings[@]}"; do
  [[ -d $host ]] || continue
  for other in "${siblings[@]}"; do
    [[ $other == "$host" ]] && continue
    while read -r file; do
      fail "$file includes $other, another host"
    done < <(grep -rlE "^#include \"$other/" --include='*.h' --include='*.cpp' "$host")
  done
done

# The hosts show the machine; what runs on it is the app's choice.
while read -r file; do
  fail "$file includes the editor"
done < <(grep -rlE '^#include "editor/' --include='*.h' --include='*.cpp' host 2>/dev/null)

while read -r file; do
  fail "$file includes SDL"
done < <(grep -rlE '^#include [<"]SDL' --include='*.h' --include='*.cpp' picture platform editor \
  host/common host/headless host/web 2>/dev/null)

[[ $failures -eq 0 ]] || exit 1
echo "levels kept"
