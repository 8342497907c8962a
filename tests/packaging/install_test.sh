#!/usr/bin/env bash
# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of the same build tree: every file, the hack's link, the versions,
# the texts Debian's policy asks for (compressed manual pages, a
# machine-readable copyright file with every licence, the changelog), the
# maintainer, stripped programs, and dependencies read from the binaries.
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
  libexec/xscreensaver/keldoran
  share/applications/screensavers/keldoran.desktop
  share/doc/keldoran/README.md
  share/doc/keldoran/changelog.gz
  share/doc/keldoran/copyright
  share/man/man6/keldoran-sim.6.gz
  share/man/man6/keldoran.6.gz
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
for program in libexec/xscreensaver/keldoran bin/keldoran-sim; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/prefix/$program" --version) ||
    fail "$program --version failed"
  name=$(basename "$program")
  [ "$out" = "$name $VERSION" ] || fail "$program --version says: $out"
done
# Without a display, from the real bin folder or the hack's link: one
# line and 1.
for program in bin/keldoran libexec/xscreensaver/keldoran; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" KELDORAN_PROFILE_DIR="$work" \
    "$work/prefix/$program" /s >/dev/null 2>"$work/nodisplay.err" || status=$?
  [ "$status" -eq 1 ] && [ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] &&
    grep -q '^keldoran: cannot open the display' "$work/nodisplay.err" ||
    fail "$program without a display gave $status and: $(cat "$work/nodisplay.err")"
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
for page in keldoran.6 keldoran-sim.6; do
  file="$work/prefix/share/man/man6/$page.gz"
  gzip -t "$file" || fail "$page.gz is not gzip"
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
  fi
  # mandoc (and so lintian) reads the date and finds nothing to warn of.
  if command -v mandoc >/dev/null; then
    warnings=$(zcat "$file" | mandoc -T lint -W warning 2>&1) || fail "$page: mandoc: $warnings"
    [ -z "$warnings" ] || fail "$page: mandoc: $warnings"
  fi
done

doc="$work/prefix/share/doc/keldoran"
changelog=$(zcat "$doc/changelog.gz") || fail "changelog.gz is not gzip"
head -n1 <<<"$changelog" | grep -q "^keldoran ($VERSION) " ||
  fail "the changelog does not begin with keldoran ($VERSION): $(head -n1 <<<"$changelog")"
maintainer=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' <<<"$changelog")
grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' <<<"$maintainer" && ! grep -q localhost <<<"$maintainer" ||
  fail "the changelog's maintainer is not a name and an address: $maintainer"
# Every file covered, every licence named there given whole.
copyright="$doc/copyright"
head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "copyright is not in the machine-readable format"
for licence in Expat OFL-1.1 Bitstream-Vera; do
  grep -q "^License: $licence\$" "$copyright" || fail "copyright has no $licence licence paragraph"
done
for words in "THE SOFTWARE IS PROVIDED \"AS IS\"" "SIL OPEN FONT LICENSE Version 1.1" \
  "Permission is hereby granted, free of charge, to any person obtaining a copy" \
  "THE FONT SOFTWARE IS PROVIDED \"AS IS\""; do
  grep -qF " $words" "$copyright" || fail "copyright lacks: $words"
done
grep -q '^Files: \*$' "$copyright" || fail "copyright does not cover Files: *"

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
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "the package's maintainer is $(dpkg-deb -f "$deb" Maintainer), the changelog's $maintainer"
dpkg-deb -x "$deb" "$work/unpacked"
for program in bin/keldoran bin/keldoran-sim; do
  sections=$(readelf -S -W "$work/unpacked/usr/$program")
  ! grep -Eq '\] \.(symtab|debug_info|comment) ' <<<"$sections" ||
    fail "$program is not stripped: $(grep -Eo '\.(symtab|debug_info|comment) ' <<<"$sections" | tr '\n' ' ')"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libxcb1 libwayland-client0 libxkbcommon0; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
! grep -qi sdl <<<"$depends" || fail "the package still depends on SDL: $depends"
echo "PASS"
