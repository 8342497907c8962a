#!/usr/bin/env bash
# The hardening of an optimised build, read from its programs as lintian
# and Debian's hardening-check read it (readelf, nm): position-independent,
# relocations read-only and bound at start, stack protector, fortified
# calls; control-flow protection from the objects' notes (the C library's
# start-up files carry none, so a linked program loses the mark); stack
# clash protection, which leaves no mark, from the compilations.
#   hardening_test.sh BUILD-DIR BUILD-TYPE SANITIZE PROGRAM...
set -euo pipefail
BUILD=${1:?usage: $0 build-dir build-type sanitize program...}
TYPE=${2:?}
SANITIZE=${3:?}
shift 3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if [ "$TYPE" = Debug ] || [ "$SANITIZE" = ON ]; then
  kind="a $TYPE build"
  [ "$SANITIZE" = ON ] && kind="$kind with sanitizers"
  echo "SKIPPED: $kind is not hardened; run this in a release tree (scripts/test.sh does)" >&2
  exit 77
fi
command -v readelf >/dev/null && command -v nm >/dev/null || fail "readelf and nm (binutils) are missing"
for program in "$@"; do
  name=$(basename "$program")
  header=$(readelf -h -W "$program")
  dynamic=$(readelf -d -W "$program")
  segments=$(readelf -l -W "$program")
  symbols=$(nm -D "$program")
  grep -q 'Type: *DYN' <<<"$header" && grep -q 'Flags:.*PIE' <<<"$dynamic" ||
    fail "$name is not a position-independent executable"
  grep -q GNU_RELRO <<<"$segments" || fail "$name has no read-only relocations (relro)"
  grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name is not bound at start (-z now)"
  grep -q ' U __stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  grep -E ' U __[a-z_]+_chk(@|$)' <<<"$symbols" | grep -qv __stack_chk_fail ||
    fail "$name calls no fortified function (_FORTIFY_SOURCE)"
done
# The Win32 build is MinGW's, hardened (or not) by its own rules.
objects=$(find "$BUILD" -path "$BUILD/win32" -prune -o -name '*.o' -print)
[ -n "$objects" ] || fail "no objects under $BUILD"
while read -r object; do
  readelf -n -W "$object" | grep -q 'x86 feature: IBT, SHSTK' ||
    fail "${object#"$BUILD"/} lacks control-flow protection (IBT, SHSTK)"
done <<<"$objects"
# Every compilation of the programs' code, as CMake recorded it.
commands="$BUILD/compile_commands.json"
[ -f "$commands" ] || fail "$commands is missing"
compilations=$(grep '"command"' "$commands")
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -fcf-protection \
  -O[123s]; do
  missing=$(grep -v -- " $flag " <<<"$compilations" | grep -o '\-o [^ ]*' | head -3 || true)
  [ -z "$missing" ] || fail "compiled without $flag: $missing"
done
echo "PASS"
