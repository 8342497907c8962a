#!/usr/bin/env bash
# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of the same build tree: every file, the hack's link, the versions,
# and dependencies read from the binaries.
set -euo pipefail
BUILD=${1:?usage: $0 build-dir version}
VERSION=${2:?usage: $0 build-dir version}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expected=(
  bin/keldoran
  bin/keldoran-sim
  libexec/keldoran/keldoran-sdl
  libexec/xscreensaver/keldoran
  share/applications/screensavers/keldoran.desktop
  share/doc/keldoran/LICENSE
  share/doc/keldoran/README.md
  share/doc/keldoran/comic-neue-OFL-1.1.txt
  share/doc/keldoran/dejavu-fonts.txt
  share/man/man6/keldoran-sim.6
  share/man/man6/keldoran.6
  share/xscreensaver/config/keldoran.xml
)

cmake --install "$BUILD" --prefix "$work/prefix" >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
installed=$(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "installed files differ: $(diff <(echo "$installed") <(printf '%s\n' "${expected[@]}" | sort))"

# xscreensaver runs the hack from its own folder: a link to the program.
[ "$(readlink "$work/prefix/libexec/xscreensaver/keldoran")" = ../../bin/keldoran ] ||
  fail "libexec/xscreensaver/keldoran is not a link to ../../bin/keldoran"
for program in libexec/xscreensaver/keldoran libexec/keldoran/keldoran-sdl bin/keldoran-sim; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/prefix/$program" --version) ||
    fail "$program --version failed"
  name=$(basename "$program")
  [ "$out" = "${name%-sdl} $VERSION" ] || fail "$program --version says: $out"
done
# Without a display keldoran becomes keldoran-sdl, found from the real bin
# folder however it was started: SDL then says there is no display.
for program in bin/keldoran libexec/xscreensaver/keldoran; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" KELDORAN_PROFILE_DIR="$work" \
    "$work/prefix/$program" >/dev/null 2>"$work/sdl.err" || status=$?
  [ "$status" -eq 1 ] && grep -q '^keldoran: no display to show the saver on' "$work/sdl.err" ||
    fail "$program without a display gave $status and: $(cat "$work/sdl.err")"
done
for program in bin/keldoran bin/keldoran-sim; do
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/prefix/$program" --help 2>"$work/help.err") || status=$?
  [ "$status" -eq 0 ] && grep -q "^Usage: $(basename "$program")" <<<"$out" && [ ! -s "$work/help.err" ] ||
    fail "$program --help gave $status and: $out $(cat "$work/help.err")"
done
grep -q '<screensaver name="keldoran"' "$work/prefix/share/xscreensaver/config/keldoran.xml" ||
  fail "keldoran.xml does not describe the keldoran hack"
if command -v xmllint >/dev/null; then
  xmllint --noout "$work/prefix/share/xscreensaver/config/keldoran.xml" || fail "keldoran.xml is not XML"
fi
if command -v man >/dev/null; then
  for page in keldoran.6 keldoran-sim.6; do
    warnings=$(MANWIDTH=80 man --warnings -l "$work/prefix/share/man/man6/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
fi

if ! command -v dpkg-shlibdeps >/dev/null || ! command -v cpack >/dev/null; then
  echo "SKIPPED: the package (dpkg-dev's dpkg-shlibdeps or cpack is missing; scripts/setup.sh installs them)" >&2
  exit 77
fi
(cd "$BUILD" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work/package"/keldoran_"$VERSION"_*.deb) || fail "no keldoran_${VERSION}_*.deb was made"
listing=$(dpkg-deb -c "$deb")
packaged=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "packaged files differ: $(diff <(echo "$packaged") <(printf '%s\n' "${expected[@]}" | sort))"
grep -q '\./usr/libexec/xscreensaver/keldoran -> \.\./\.\./bin/keldoran$' <<<"$listing" ||
  fail "the package's hack is not the link to ../../bin/keldoran"
[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libxcb1 libsdl2; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
echo "PASS"
