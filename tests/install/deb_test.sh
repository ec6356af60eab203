#!/usr/bin/env bash
# The Debian package: built by CPack from a release build of its own, its
# contents list checked, then installed on this machine with apt, used, and
# removed again. The install is left out when korvik is already installed
# here (it would be replaced) or when this user cannot install packages.
#
# Usage: deb_test.sh SOURCE_DIR BUILD_DIR [--build-only]
# With --build-only it only brings the release build up to date.
set -uo pipefail

source_dir=$(realpath "$1")
build=$(realpath "$2")/deb-build
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
fi
if [[ ${3:-} == --build-only ]]; then
  cmake --build "$build" -j 2 >"$build/build.log" 2>&1 || { tail -30 "$build/build.log" >&2; exit 1; }
  # What this build warned of, for the test to read: a first build on a fresh
  # machine prints its progress and nothing else.
  grep -A3 'warning:' "$build/build.log" >"$build/warnings.log"
  exit 0
fi
cmake --build "$build" -j 2 >"$build/build.log" 2>&1 || { tail -30 "$build/build.log" >&2; exit 1; }
grep -A3 'warning:' "$build/build.log" >>"$build/warnings.log"
[[ -s $build/warnings.log ]] && fail "the release build warned: $(head -20 "$build/warnings.log")"
rm -f "$build"/korvik_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/korvik_*.deb 2>/dev/null | head -1)
[[ -n $deb ]] || { echo "FAIL: no package was made" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/korvik ./usr/bin/korvik-pic ./usr/share/korvik/KORVSIDE.PIC \
  ./usr/share/applications/korvik.desktop ./usr/share/mime/packages/korvik-picture.xml \
  ./usr/share/thumbnailers/korvik.thumbnailer ./usr/share/man/man1/korvik.1 \
  ./usr/share/man/man1/korvik-pic.1 ./usr/share/icons/hicolor/48x48/apps/korvik.png; do
  grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done
grep -q 'KORVSIDE.PIC' <<<"$(grep bin/ <<<"$contents")" && fail "the package puts KORVSIDE.PIC in bin/"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == korvik ]] || fail "the package is not named korvik"
# The description: the summary, then the long text as continuation lines,
# none of them carrying a list separator left over from the build.
description=$(dpkg-deb -f "$deb" Description)
[[ $(head -1 <<<"$description") == "flowchart editor for a 640 x 200 two-colour screen" ]] ||
  fail "the package's summary is: $(head -1 <<<"$description")"
grep -q 'KORVIK draws flowcharts' <<<"$description" || fail "the package has no long description"
grep -n ';' <<<"$description" && fail "the package description holds ';': $description"

already=$(dpkg-query -W -f='${Status}' korvik 2>/dev/null)
if [[ $(id -u) -ne 0 || $already == *"install ok installed"* ]]; then
  echo "not installing the package here (not root, or korvik is installed already)"
else
  export DEBIAN_FRONTEND=noninteractive
  # The MIME database is rebuilt without a sync to disk after every file: what
  # is checked is what it holds, not that it survives a power cut.
  export PKGSYSTEM_ENABLE_FSYNC=0
  # An apt run by someone else on the machine is waited for (up to five
  # minutes) rather than taken for a failure.
  apt=(apt-get -o DPkg::Lock::Timeout=300)
  if "${apt[@]}" install -y -qq "$deb" >"$build/apt.log" 2>&1; then
    work=$(mktemp -d)
    printf '<ENTER><UP><UP><UP><UP><UP><UP><UP><UP><UP><LEFT><LEFT><LEFT><LEFT><LEFT><LEFT><ENTER>' >"$work/keys"
    printf '666666<ENTER>222222<DOWN>444<ENTER>CHART<ENTER>' >>"$work/keys"
    (cd "$work" && /usr/bin/korvik --headless --keys keys >/dev/null 2>&1) || fail "installed korvik failed"
    report=$(/usr/bin/korvik-pic info "$work/CHART.PIC") || fail "installed korvik-pic info: $report"
    grep -q 'CHART.PIC: picture file' <<<"$report" || fail "korvik-pic info said: $report"
    rm -rf "$work"
  else
    fail "apt-get install failed: $(tail -5 "$build/apt.log")"
  fi
  "${apt[@]}" remove -y -qq korvik >>"$build/apt.log" 2>&1 || fail "apt-get remove failed"
  [[ -e /usr/bin/korvik || -e /usr/bin/korvik-pic || -e /usr/share/korvik/KORVSIDE.PIC ]] &&
    fail "files are left after apt-get remove"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "all package checks passed"
