#!/usr/bin/env bash
# What Windows reads of keldoran.scr without running it: the name it lists
# (string 1), the version information (Properties -> Details), the
# manifest (density awareness, the Windows it supports), the icon's sizes,
# the GUI subsystem, the seven procedures exported by ordinal, and no debug
# information unless it is a Debug build.
#   identity.sh KELDORAN_SCR VERSION BUILD_TYPE
set -euo pipefail
scr=$1
version=$2
build_type=$3
fail() {
  echo "FAILED: $*"
  exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

resources=$(x86_64-w64-mingw32-windres -i "$scr" -O rc)
grep -qx '  1, "Keldoran"' <<<"$resources" || fail "string 1 is not \"Keldoran\""

# NAME VALUE: the version information's strings, as the rc form writes them.
strings="FileDescription \"SCRNSAVE :Keldoran\"
CompanyName \"Keldoran developers\"
ProductName \"Keldoran\"
FileVersion \"$version\"
ProductVersion \"$version\"
InternalName \"KELDORAN\"
OriginalFilename \"keldoran.scr\"
LegalCopyright L\"Copyright \\251 2026 Keldoran developers\""
while read -r name value; do
  grep -qF "VALUE \"$name\", $value" <<<"$resources" ||
    fail "the version information lacks $name $value; it has:
$(grep 'VALUE' <<<"$resources")"
done <<<"$strings"
numbers="${version//./, }, 0"
grep -qx " FILEVERSION $numbers" <<<"$resources" || fail "FILEVERSION is not $numbers"
grep -qx " PRODUCTVERSION $numbers" <<<"$resources" || fail "PRODUCTVERSION is not $numbers"

# The manifest (resource type 24, id 1) as Windows reads it: one, well
# formed (Windows refuses to start a program whose manifest is not), aware
# of each monitor's density (dpiAwareness from Windows 10 1607, dpiAware
# before), run as the user, naming Windows 7, 8, 8.1 and 10 (which 11
# shares).
[ "$(grep -c '^1 24 ' <<<"$resources")" -eq 1 ] || fail "not one manifest of id 1"
manifest="$scratch/manifest.xml"
sed -n '/^1 24 /,/^END/p' <<<"$resources" | sed -n 's/^  "\(.*\)"$/\1/p' |
  sed 's/""/"/g; s/\\n$//' >"$manifest"
xmllint --noout "$manifest" || fail "the manifest is not well formed"
query() {
  xmllint --xpath "$1" "$manifest" 2>/dev/null || true
}
setting() {
  query "string(//*[local-name()='windowsSettings']/*[local-name()='$1'])"
}
[ "$(setting dpiAware)" = true ] || fail "dpiAware is \"$(setting dpiAware)\", not true"
[ "$(setting dpiAwareness)" = PerMonitorV2 ] ||
  fail "dpiAwareness is \"$(setting dpiAwareness)\", not PerMonitorV2"
supported=$(query "//*[local-name()='supportedOS']/@Id" | sed 's/.*Id="\([^"]*\)".*/\1/' | sort)
expected_os="{1f676c76-80e1-4239-95bb-83d0f6d0da78}
{35138b9a-5d96-4fbd-8e2d-a2440225f93a}
{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}
{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
[ "$supported" = "$expected_os" ] || fail "supportedOS:
$supported
expected (8.1, 7, 8, 10):
$expected_os"
level=$(query "string(//*[local-name()='requestedExecutionLevel']/@level)")
[ "$level" = asInvoker ] || fail "the manifest asks for \"$level\", not asInvoker"

# The icon's images: "SIZE bmp" for a bitmap, "SIZE png" for a PNG (its
# width is the fifth word, big-endian), in their resource order.
icons=""
while read -r first second fifth; do
  if [ "$first" = 0x474e5089 ]; then
    icons+="$((((fifth & 0xFF) << 24) | ((fifth >> 8 & 0xFF) << 16) | ((fifth >> 16 & 0xFF) << 8) |
      (fifth >> 24 & 0xFF))) png "
  else
    icons+="$((second)) bmp "
  fi
done < <(awk '/^[0-9]+ 3 \/\* RT_ICON \*\//{ getline; getline; gsub(/[L,]/, ""); print $1, $2, $5 }' \
  <<<"$resources")
[ "$icons" = "32 bmp 16 bmp 48 bmp 256 png " ] ||
  fail "the icon's images are \"$icons\", not 32, 16 and 48 as bitmaps and 256 as PNG"

headers=$(x86_64-w64-mingw32-objdump -p "$scr")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
grep -q 'Name .* KELDORAN' <<<"$headers" || fail "the export table is not named KELDORAN"
# objdump lists each export's index from ordinal base 1.
expected="1 SCREENSAVERPROC
2 SCREENSAVERCONFIGUREDIALOG
3 ARROWCONTROLPROC
4 DLGCHANGEPASSWORD
5 DLGGETPASSWORD
6 DLGINVALIDPASSWORD
7 HELPMESSAGEFILTERHOOKFUNCTION"
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
  sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' |
  awk '{ print $1 + 1, $2 }' | sort -n)
[ "$exports" = "$expected" ] || fail "exports by ordinal:
$exports
expected:
$expected"

debug=$(x86_64-w64-mingw32-objdump -h "$scr" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
if [ "$build_type" = Debug ]; then
  [ -n "$debug" ] || fail "a Debug build without debug information"
else
  [ -z "$debug" ] || fail "a $build_type build with debug sections: $debug"
fi
echo "keldoran.scr is listed as Keldoran, exports its seven procedures by ordinal," \
  "carries version $version and its manifest ($build_type: ${debug:-no debug sections})"
