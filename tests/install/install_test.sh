#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the desktop entry validates, the
# MIME database names the picture type (by extension and by its header bytes),
# the thumbnailer's command makes a PNG of the asked size, both manual pages
# render, and the installed editor finds its side picture in ../share/korvik.
#
# Usage: install_test.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }

for file in bin/korvik bin/korvik-pic share/korvik/KORVSIDE.PIC \
  share/applications/korvik.desktop share/mime/packages/korvik-picture.xml \
  share/thumbnailers/korvik.thumbnailer share/man/man1/korvik.1 share/man/man1/korvik-pic.1 \
  share/icons/hicolor/48x48/apps/korvik.png share/icons/hicolor/256x256/apps/korvik.png; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ -e $prefix/bin/KORVSIDE.PIC ]] && fail "KORVSIDE.PIC is installed into bin/"
for icon in "$prefix"/share/icons/hicolor/*/apps/korvik.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  [[ $(identify -format '%wx%h' "$icon") == "$size" ]] || fail "$icon is not $size"
done

# The desktop entry.
desktop-file-validate "$prefix/share/applications/korvik.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=korvik %f' "$prefix/share/applications/korvik.desktop" || fail "Exec line"
grep -qx 'MimeType=image/x-korvik-picture;' "$prefix/share/applications/korvik.desktop" ||
  fail "MimeType line"

# A chart saved by the editor, under its name and without an extension.
cd "$work" || exit 1
printf '<ENTER><UP><UP><UP><UP><UP><UP><UP><UP><UP><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><ENTER>' >chart.keys
printf '666666<ENTER>222222<DOWN>444<ENTER>CHART<ENTER>' >>chart.keys
"$prefix/bin/korvik" --headless --keys chart.keys --trace chart.trace >/dev/null 2>&1 ||
  fail "the installed editor did not run"
cp CHART.PIC chart-without-extension

# The installed editor reads its side picture from ../share/korvik: no
# "file not found" after the load at start-up.
grep -qx 'load KORVSIDE.PIC' chart.trace || fail "no side picture load: $(cat chart.trace)"
grep -qx 'error 53' chart.trace && fail "the installed editor did not find KORVSIDE.PIC"

# The MIME type, from a database of this package alone.
data=$work/data
mkdir -p "$data/mime/packages"
cp "$prefix/share/mime/packages/korvik-picture.xml" "$data/mime/packages/"
XDG_DATA_DIRS=$data update-mime-database "$data/mime" || fail "update-mime-database"
for file in CHART.PIC chart-without-extension; do
  type=$(XDG_DATA_HOME=$data XDG_DATA_DIRS=$data:/usr/share XDG_CURRENT_DESKTOP= \
    xdg-mime query filetype "$file")
  [[ $type == image/x-korvik-picture ]] || fail "xdg-mime calls $file $type"
done

# The thumbnailer's command, as a file manager runs it.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/thumbnailers/korvik.thumbnailer")
for size in 128 256; do
  command=${exec_line//%s/$size}
  command=${command//%i/$work/CHART.PIC}
  command=${command//%o/$work/thumb.png}
  rm -f thumb.png
  # shellcheck disable=SC2086
  PATH=$prefix/bin:$PATH $command || fail "the thumbnailer command failed: $command"
  dimensions=$(identify -format '%w %h' thumb.png)
  read -r width height <<<"$dimensions"
  [[ $((width > height ? width : height)) -eq $size ]] || fail "thumbnail $dimensions for size $size"
done

# The manual pages.
for page in korvik korvik-pic; do
  text=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1" 2>&1 | col -b)
  grep -q '^NAME' <<<"$text" || fail "man -l $page.1 shows no NAME: $text"
  grep -q 'EXIT STATUS' <<<"$text" || fail "man -l $page.1 shows no EXIT STATUS"
done

if [[ $failures -ne 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "all install checks passed"
