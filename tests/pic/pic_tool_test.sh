#!/usr/bin/env bash
# korvik-pic end to end: a chart saved by the editor goes to PNG and back
# byte for byte, the SVG renders to the PNG's pixels, and every refusal gives
# its message and exit status.
#
# Usage: pic_tool_test.sh KORVIK_PIC_BINARY KORVIK_BINARY
set -uo pipefail

pic=$(realpath "$1")
korvik=$(realpath "$2")
fixtures=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../fixtures")
# A sanitizer report must not pass for a refusal (status 1).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=86"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs korvik-pic and checks its status and that standard error (or, for
# info, standard output) holds the words; with no words, that standard error
# stays empty.
expect() {
  local status=$1 words=$2
  shift 2
  # A run that hangs (on a pipe, say) is ended, with status 124.
  timeout 20 "$pic" "$@" >out.txt 2>err.txt
  local got=$?
  [[ $got -eq $status ]] || fail "korvik-pic $* gave status $got, not $status: $(cat err.txt)"
  if [[ -z $words ]]; then
    [[ -s err.txt ]] && fail "korvik-pic $* complained: $(cat err.txt)"
  elif ! grep -qF -- "$words" out.txt err.txt; then
    fail "korvik-pic $* did not say '$words': $(cat out.txt err.txt)"
  fi
  if grep -q Sanitizer err.txt; then fail "korvik-pic $*: $(cat err.txt)"; fi
}

# The pixels of an image as 8-bit grey, one byte each.
grey() {
  convert "$1" -colorspace Gray -depth 8 gray:-
}

same_pixels() {
  cmp -s <(grey "$1") <(grey "$2") || fail "$1 and $2 differ in their pixels"
}

size_of() {
  identify -format '%w x %h' "$1"
}

# --- A chart saved by the editor, by the key script of the README: PROC in
# the first grid cell, saved as CHART. ---
printf '<ENTER><UP><UP><UP><UP><UP><UP><UP><UP><UP><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><ENTER>' >chart.keys
printf '666666<ENTER>' >>chart.keys
printf '222222<DOWN>444<ENTER>CHART<ENTER>' >>chart.keys
"$korvik" --headless --keys chart.keys --trace chart.trace >/dev/null 2>&1 ||
  fail "the editor did not run: $(cat chart.trace)"
[[ -f CHART.PIC ]] || { fail "the editor saved no CHART.PIC: $(cat chart.trace)"; exit 1; }
[[ $(stat -c %s CHART.PIC) -eq 16512 ]] || fail "CHART.PIC is not 16512 bytes"

expect 0 "CHART.PIC: picture file" info CHART.PIC
expect 0 "header: marker FD, segment B800, offset 0000, length 16384" info CHART.PIC

# --- PIC -> PNG -> PIC, byte for byte. ---
expect 0 "" to-png --strip --scale 1 CHART.PIC exact.png
[[ $(size_of exact.png) == "640 x 400" ]] || fail "--strip --scale 1 is $(size_of exact.png)"
expect 0 "" from-png exact.png BACK.PIC
cmp -s CHART.PIC BACK.PIC || fail "PIC -> PNG -> PIC changed the bytes"
# A whole flowchart session kept with the tests goes round the same way.
session=$fixtures/flowchart_session.pic
expect 0 "" to-png --strip --scale 1 "$session" session.png
expect 0 "" from-png session.png SESSION.PIC
cmp -s "$session" SESSION.PIC || fail "PIC -> PNG -> PIC changed the session's bytes"
# A chart drawn from Mermaid is a picture file like any other.
printf 'flowchart LR\n  a[/Read/] --> b{Ok?} -- yes --> c[(Store)]\n' >drawn.mmd
expect 0 "" from-mermaid drawn.mmd DRAWN.PIC
expect 0 "DRAWN.PIC: picture file" info DRAWN.PIC
[[ $(stat -c %s DRAWN.PIC) -eq 16512 ]] || fail "DRAWN.PIC is not 16512 bytes"
expect 0 "" to-png --strip --scale 1 DRAWN.PIC drawn.png
expect 0 "" from-png drawn.png DRAWN2.PIC
cmp -s DRAWN.PIC DRAWN2.PIC || fail "PIC -> PNG -> PIC changed the Mermaid chart's bytes"
# The same through black on white.
expect 0 "" to-png --paper --strip --scale 1 CHART.PIC paper.png
expect 0 "" from-png --paper paper.png PAPER.PIC
cmp -s CHART.PIC PAPER.PIC || fail "PIC -> PNG --paper -> PIC changed the bytes"
# The paper image is the screen image with black and white swapped.
cmp -s <(grey paper.png) <(convert exact.png -negate -colorspace Gray -depth 8 gray:-) ||
  fail "--paper is not the screen image inverted"
# What to-png writes by default (559 x 480, the strip left out, which is black
# in a saved chart), and with --paper and --strip, comes back byte for byte: each screen row is shown by
# two or three image rows, read back from them.
for options in "" "--paper" "--strip" "--paper --strip" "--scale 1" "--paper --scale 1"; do
  paper=""
  [[ $options == *--paper* ]] && paper="--paper"
  pictures=(CHART.PIC)
  # The session's strip is not black: only an image that keeps it holds all.
  [[ $options == *--strip* ]] && pictures+=("$session")
  for picture in "${pictures[@]}"; do
    # shellcheck disable=SC2086
    expect 0 "" to-png $options "$picture" round.png
    # shellcheck disable=SC2086
    expect 0 "" from-png $paper round.png ROUND.PIC
    cmp -s "$picture" ROUND.PIC || fail "to-png $options then from-png changed $picture"
  done
done
# A default image whose rows for one screen row disagree, and one made with
# --size, are refused with the options that give an accepted one.
expect 0 "" to-png CHART.PIC default.png
convert default.png -fill white -draw 'point 5 2' -fill black -draw 'point 5 3' uneven.png
expect 1 "rows 2 and 3 differ, though both show screen row 1" from-png uneven.png KEEP2.PIC
expect 0 "" to-png --size 256 CHART.PIC thumb.png
expect 1 "the image is 256 x 220 pixels; accepted: 640 x 200 pixels, or what korvik-pic to-png writes by default or with --scale 1" from-png thumb.png KEEP2.PIC
[[ -e KEEP2.PIC ]] && fail "a refused from-png wrote KEEP2.PIC"
# A 640 x 200 image (every other row of the exact one) gives the same file.
convert exact.png -sample 640x200! half.png
expect 0 "" from-png half.png HALF.PIC
cmp -s CHART.PIC HALF.PIC || fail "a 640 x 200 PNG did not give the same picture"

# The strip: left out by default, kept with --strip, black in a saved chart.
expect 0 "" to-png --scale 1 CHART.PIC nostrip.png
[[ $(size_of nostrip.png) == "559 x 400" ]] || fail "without the strip: $(size_of nostrip.png)"
cmp -s <(grey nostrip.png) <(convert exact.png -crop 559x400+81+0 -colorspace Gray -depth 8 gray:-) ||
  fail "leaving out the strip changed the rest"

# --- Sizes: the 4:3 shape by default, --scale, --size for thumbnails. In the
# tables, § stands for a blank inside one column. ---
while read -r options expected; do
  options=${options//§/ }
  # shellcheck disable=SC2086
  expect 0 "" to-png $options CHART.PIC sized.png
  [[ $(size_of sized.png) == "$expected" ]] || fail "to-png $options: $(size_of sized.png), not $expected"
done <<'TABLE'
--paper                    559 x 480
--strip                    640 x 480
--strip§--scale§3          1920 x 1200
--size§128                 128 x 110
--strip§--size§256         256 x 192
--strip§--size§1024        1024 x 768
TABLE

# Crisp at and above the natural size: nothing but black and white.
for size in 559 600; do
  expect 0 "" to-png --size $size CHART.PIC crisp.png
  colours=$(convert crisp.png -colorspace Gray -format '%k' info:)
  [[ $colours -eq 2 ]] || fail "the $size-pixel image has $colours colours, not 2"
done

# Thumbnails, below the natural size, average the pixels into grey levels, so
# that no lit pixel of a chart falls between samples: the thumbnail pixel
# under the centre of every lit pixel of the natural-size image is lit too.
expect 0 "" to-png "$session" natural.png
for size in 128 256; do
  expect 0 "" to-png --size $size "$session" thumb.png
  read -r width height < <(identify -format '%w %h' thumb.png)
  colours=$(convert thumb.png -colorspace Gray -format '%k' info:)
  [[ $colours -gt 2 ]] || fail "the $size-pixel thumbnail has no grey levels"
  lost=$({ grey thumb.png; grey natural.png; } | od -An -v -tu1 |
    awk -v tw="$width" -v th="$height" -v nw=559 -v nh=480 '
      { for (i = 1; i <= NF; ++i) {
          if (n < tw * th) { thumb[n] = $i }
          else {
            k = n - tw * th; x = k % nw; y = int(k / nw)
            if ($i > 0 && thumb[int((y + 0.5) * th / nh) * tw + int((x + 0.5) * tw / nw)] == 0) lost++
          }
          ++n } }
      END { print lost + 0 }')
  [[ $lost -eq 0 ]] || fail "the $size-pixel thumbnail lost $lost lit pixels of the chart"
done

# --- SVG: the same pixels as the PNG when drawn at a whole scale. ---
for options in "" "--strip" "--paper" "--paper --strip"; do
  # shellcheck disable=SC2086
  expect 0 "" to-svg $options CHART.PIC view.svg
  # shellcheck disable=SC2086
  expect 0 "" to-png $options --scale 2 CHART.PIC view.png
  read -r width height < <(identify -format '%w %h' view.png)
  rsvg-convert -w "$width" -h "$height" view.svg -o svg.png || fail "rsvg-convert refused the SVG"
  same_pixels view.png svg.png
  # Drawn at the size it declares, the SVG is as large as the PNG by default:
  # the 4:3 shape, 480 rows high.
  # shellcheck disable=SC2086
  expect 0 "" to-png $options CHART.PIC natural.png
  rsvg-convert view.svg -o natural-svg.png || fail "rsvg-convert refused the SVG"
  [[ $(size_of natural-svg.png) == "$(size_of natural.png)" ]] ||
    fail "to-svg $options declares $(size_of natural-svg.png), not $(size_of natural.png)"
done
[[ $(size_of natural-svg.png) == "640 x 480" ]] || fail "to-svg --paper --strip is $(size_of natural-svg.png)"

# --- Refusals of from-png: message and status 1, nothing written. ---
convert -size 640x200 xc:black black.png
convert -size 100x100 xc:black small.png
convert -size 640x481 xc:white big.png
convert -size 640x200 xc:gray50 grey.png
convert -size 640x200 xc:'rgba(255,255,255,0.5)' PNG32:alpha.png
convert -size 640x400 xc:black -fill white -draw 'point 5 1' unpaired.png
# 16-bit grey a step away from black and from white: neither is black or white.
convert -size 640x200 xc:'#00FF00FF00FF' -depth 16 -define png:color-type=0 grey16dark.png
convert -size 640x200 xc:'#FFFEFFFEFFFE' -depth 16 -define png:color-type=0 grey16light.png
# 1-bit palette image whose palette holds black alone, every pixel index 1.
base64 -d >pastpalette.png <<'PNG'
iVBORw0KGgoAAAANSUhEUgAAAoAAAADIAQMAAABCl8JIAAAAA1BMVEUAAACnej3aAAAAU0lEQVR42u3MMQ0AAAwDoPo33ZpYsgcEkB6LUCgUCoVCoVAoFAqFQqFQKBQKhUKhUCgUCoVCoVAoFAqFQqFQKBQKhUKhUCgUCoVCoVAoFAqFf+EAJ0RFI4cHYCwAAAAASUVORK5CYII=
PNG
head -c "$(($(stat -c %s exact.png) / 2))" exact.png >damaged.png
printf 'hello\n' >text.txt
cp CHART.PIC KEEP.PIC
while read -r input words; do
  expect 1 "${words//§/ }" from-png "$input" KEEP.PIC
  cmp -s CHART.PIC KEEP.PIC || fail "a refused from-png $input touched the output"
done <<'TABLE'
text.txt     not§a§PNG§file;§accepted:§640§x§200§pixels
small.png    the§image§is§100§x§100§pixels;§accepted:
big.png      the§image§is§640§x§481§pixels
grey.png     the§pixel§at§x§0,§y§0§is§#7F7F7F;§accepted:
alpha.png    is§#FFFFFF§with§alpha
unpaired.png rows§0§and§1§differ
damaged.png  damaged§PNG§file
grey16dark.png  the§pixel§at§x§0,§y§0§is§#00FF00FF00FF§(16§bits§a§sample)
grey16light.png the§pixel§at§x§0,§y§0§is§#FFFEFFFEFFFE§(16§bits§a§sample)
pastpalette.png the§pixel§at§x§0,§y§0§is§palette§index§1,§past§the§end§of§its§palette§of§1§colours
TABLE
ls -A | grep -q '^\.KEEP' && fail "a refused from-png left a temporary file"

# Accepted kinds of PNG: palette, 16-bit grey, RGB, grey with alpha.
for kind in PNG8 PNG24 PNG48 PNG32; do
  convert exact.png -type TrueColor "$kind:kind.png"
  expect 0 "" from-png kind.png KIND.PIC
  cmp -s CHART.PIC KIND.PIC || fail "a $kind PNG gave another picture"
done

# --- Memory: from-png takes what a screen needs, whatever the file declares. ---
# Runs korvik-pic with the peak memory (KB) and the time (s) in time.txt. Under
# AddressSanitizer any single allocation over 32 MiB is a fault too.
measured() {
  ASAN_OPTIONS="${ASAN_OPTIONS}:max_allocation_size_mb=32:allocator_may_return_null=0" \
    /usr/bin/time -f '%M %e' -o time.txt timeout 10 "$pic" "$@" >out.txt 2>err.txt
}
within_budget() {
  local kb seconds
  # The last line: time puts a note of a non-zero status before it.
  read -r kb seconds < <(tail -1 time.txt)
  echo "korvik-pic $*: peak $kb KB, $seconds s"
  ((kb <= 32768)) || fail "korvik-pic $* took $kb KB at its peak, more than 32 MiB"
  [[ ${seconds%.*} -lt 1 ]] || fail "korvik-pic $* took $seconds s"
  if grep -q Sanitizer err.txt; then fail "korvik-pic $*: $(cat err.txt)"; fi
}
# 44 bytes: the signature, the header of a 640 x 200 grey image, and a chunk
# that declares 2,147,483,647 bytes and holds three.
ihdr='\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x02\x80\x00\x00\x00\xc8\x08\x00\x00\x00\x00\x5d\x32\x0f\xd7'
for type in tEXt zTXt iTXt sPLT; do
  printf "$ihdr"'\x7f\xff\xff\xff%sabc' "$type" >declares.png
  [[ $(stat -c %s declares.png) -eq 44 ]] || fail "the $type file is not 44 bytes"
  measured from-png declares.png OUT.PIC
  status=$?
  [[ $status -eq 1 ]] || fail "a PNG whose $type chunk declares 2 GiB gave status $status: $(cat err.txt)"
  grep -qF "its $type chunk declares 2147483647 bytes" err.txt || fail "$type: $(cat err.txt)"
  within_budget from-png declares.png
done
[[ -e OUT.PIC ]] && fail "a refused from-png wrote its output"
# A PNG of the chart, and one of 8 MiB of comments around it: what the file
# holds, not what the largest input could hold.
measured from-png exact.png OUT.PIC || fail "from-png of the chart failed: $(cat err.txt)"
within_budget from-png exact.png
{ head -c 33 exact.png
  for _ in 1 2 3 4 5 6 7; do
    # A tEXt chunk of 1 MiB whose check value is wrong: ancillary, so skipped.
    printf '\x00\x10\x00\x00tEXt'; head -c 1048576 /dev/zero; printf '\x00\x00\x00\x00'
  done
  tail -c +34 exact.png; } >commented.png
measured from-png commented.png OUT.PIC || fail "from-png of the commented chart failed: $(cat err.txt)"
cmp -s CHART.PIC OUT.PIC || fail "the comments changed the picture"
within_budget from-png commented.png
head -c $((9 * 1024 * 1024)) /dev/zero >>commented.png
measured from-png commented.png OUT.PIC
[[ $? -eq 1 ]] && grep -qF "too large" err.txt || fail "a 16 MiB PNG was not refused: $(cat err.txt)"
within_budget from-png commented.png

# --- Outputs as SAVE writes them: a read-only file is not replaced, a file
# replaced keeps its permissions, a new one gets what the umask leaves. ---
printf 'flowchart TD\n  a([Start]) --> b[Mix] -->|done| c([End])\n' >chart.mmd
printf 'digraph { a [shape=oval]; b [shape=box]; a -> b }\n' >chart.dot
for command in "from-png exact.png" "to-png CHART.PIC" "to-svg CHART.PIC" "from-mermaid chart.mmd" \
  "from-dot chart.dot"; do
  printf 'old' >locked
  chmod 444 locked
  # shellcheck disable=SC2086
  expect 3 "cannot replace locked, which is read-only" $command locked
  cmp -s locked <(printf old) && [[ $(stat -c %a locked) == 444 ]] ||
    fail "$command replaced a read-only file"
  printf 'old' >private
  chmod 600 private
  # shellcheck disable=SC2086
  expect 0 "" $command private
  cmp -s private <(printf old) && fail "$command did not replace the file"
  [[ $(stat -c %a private) == 600 ]] || fail "$command left the file $(stat -c %a private), not 600"
  rm -f fresh
  # shellcheck disable=SC2086
  (umask 027 && "$pic" $command fresh) || fail "$command fresh failed"
  [[ $(stat -c %a fresh) == 640 ]] || fail "$command made a new file $(stat -c %a fresh) under umask 027"
  rm -f locked private fresh
done

# --- Pipes: refused at once, never waited on. A pipe nobody writes to as an
# input, and one nobody reads from as an output. ---
mkfifo pipe
while read -r status words arguments; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  expect "$status" "${words//§/ }" $arguments
  elapsed=$((($(date +%s%N) - start) / 1000000))
  ((elapsed < 1000)) || fail "korvik-pic $arguments took $elapsed ms"
done <<'TABLE'
3 pipe:§cannot§be§read:§it§is§not§a§regular§file         from-png pipe OUT.PIC
3 pipe:§cannot§be§read:§it§is§not§a§regular§file         to-png pipe out.png
3 pipe:§cannot§be§read:§it§is§not§a§regular§file         info pipe
3 no§program§reads§from§the§pipe                         from-png exact.png pipe
3 no§program§reads§from§the§pipe                         to-svg CHART.PIC pipe
3 pipe:§cannot§be§read:§it§is§not§a§regular§file         from-mermaid pipe OUT.PIC
3 no§program§reads§from§the§pipe                         from-mermaid chart.mmd pipe
3 pipe:§cannot§be§read:§it§is§not§a§regular§file         from-dot pipe OUT.PIC
TABLE
[[ -p pipe ]] || fail "the pipe was replaced"
rm -f pipe OUT.PIC

# --- Refusals of info and the picture readers: status 1, and 3 for a file
# that cannot be read, as for every command. ---
: >empty.PIC
# Cut inside the data: 63 records, of which the header takes 7 bytes.
head -c 8064 CHART.PIC >cut.PIC
{ head -c 5 CHART.PIC; printf '\x10\x00'; tail -c +8 CHART.PIC; } >shortlen.PIC
while read -r file status words; do
  expect "$status" "${words//§/ }" info "$file"
done <<'TABLE'
text.txt      1  not§a§picture§file:§its§first§byte§is§68,§a§picture§file§begins§with§FD
empty.PIC     1  not§a§picture§file:§it§is§empty
cut.PIC       1  picture§file§cut§short:§it§ends§after§8057§of§its§16384§screen§bytes
missing.PIC   3  cannot§be§read:§No§such§file§or§directory
TABLE
expect 3 "missing.PIC: cannot be read" info text.txt missing.PIC
for command in "to-png missing.PIC out.png" "to-svg missing.PIC out.svg" "from-png missing.png OUT.PIC"; do
  # shellcheck disable=SC2086
  expect 3 "cannot be read" $command
done
expect 1 "text.txt: not a picture file" info CHART.PIC text.txt
grep -qF "CHART.PIC: picture file" out.txt || fail "info of two files left out the picture"
# A stored length under a screen loads: a picture, with a note.
expect 0 "the stored length is less than a screen; the first 16 screen bytes" info shortlen.PIC
expect 1 "not a picture file" to-png text.txt out.png
expect 1 "cut short" to-svg cut.PIC out.svg
expect 3 "cannot be read" to-png missing.PIC out.png
expect 3 "cannot be read" from-png missing.png out.PIC
expect 3 "cannot be written" from-png exact.png no/such/folder/OUT.PIC
expect 3 "cannot be written" to-png CHART.PIC no/such/folder/out.png
[[ -e out.png || -e out.svg ]] && fail "a refused conversion wrote its output"

# --- The chart the picture shows, as text: to standard output without OUT,
# into OUT with it; the same refusals as the other readers. ---
expect 0 "Symbol PROC (row 1, column 1)." describe CHART.PIC
[[ $(head -1 out.txt) == "Chart: 1 symbol, 0 connections, 0 labels." ]] ||
  fail "describe began: $(head -1 out.txt)"
expect 0 'n11[""]' to-mermaid CHART.PIC
[[ $(cat out.txt) == $'flowchart TD\n  n11[""]' ]] || fail "to-mermaid wrote: $(cat out.txt)"
expect 0 "" to-dot CHART.PIC chart.dot
grep -qF 'n11 [shape=box, label=""];' chart.dot || fail "to-dot wrote: $(cat chart.dot)"
expect 0 '"kind": "PROC"' to-json CHART.PIC
expect 0 "" to-json CHART.PIC chart.json
cmp -s out.txt chart.json && fail "to-json into a file also wrote to standard output"
grep -qF '"format": "korvik-chart"' chart.json || fail "to-json wrote: $(cat chart.json)"
for command in describe to-mermaid to-dot to-json; do
  expect 3 "missing.PIC: cannot be read" $command missing.PIC
  expect 1 "text.txt: not a picture file" $command text.txt
  expect 1 "cut short" $command cut.PIC
done
expect 3 "cannot be written" to-json CHART.PIC no/such/folder/chart.json
expect 2 "describe needs one picture file" describe CHART.PIC extra.txt
expect 2 "to-dot needs a picture file and at most an output file" to-dot
expect 2 "to-mermaid takes no option --paper" to-mermaid --paper CHART.PIC

# --- The command line: status 2 and what is wrong. ---
expect 2 "no command given"
expect 2 "unknown command" convert CHART.PIC x.png
expect 2 "to-png needs an input file and an output file" to-png CHART.PIC
expect 2 "info needs at least one file" info
expect 2 "--scale needs a whole number from 1 to 16" to-png --scale 0 CHART.PIC x.png
expect 2 "--size needs a whole number from 1 to 8192" to-png --size 12x CHART.PIC x.png
expect 2 "exclude each other" to-png --scale 2 --size 100 CHART.PIC x.png
expect 2 "from-png takes no option --strip" from-png --strip exact.png x.PIC
expect 2 "to-svg takes no option --scale" to-svg --scale 2 CHART.PIC x.svg
expect 2 "from-mermaid takes no option --paper" from-mermaid --paper chart.mmd x.PIC
expect 2 "from-mermaid needs an input file and an output file" from-mermaid chart.mmd
expect 0 "korvik-pic from-mermaid IN.mmd OUT.PIC" --help
expect 0 "korvik-pic from-dot IN.dot OUT.PIC" --help
expect 0 "usage: korvik-pic info FILE..." --help
expect 0 "Exit status:" --help
expect 0 "korvik-pic " --version

if [[ $failures -ne 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "all korvik-pic checks passed"
