#!/usr/bin/env bash
# keldoran.scr read under Wine as Explorer reads it: Properties -> Details
# (the version information through GetFileVersionInfo and VerQueryValue),
# and for each size a view asks, the group's own image of that size, as
# Windows picks it (LookupIconIdFromDirectoryEx), the 256-pixel PNG too.
#   details.sh WINE_DIR KELDORAN_SCR FILE_DETAILS VERSION
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" details
version=$4

wine "$3" "$(windows_path "$2")" 2>&1 | tr -d '\r' >"$work/details.txt" || true
cat "$work/details.txt"
expected="CompanyName=Keldoran developers
FileDescription=SCRNSAVE :Keldoran
FileVersion=$version
LegalCopyright=Copyright $(printf '\251') 2026 Keldoran developers
ProductName=Keldoran
ProductVersion=$version
icon 16: image 2, 16x16
icon 32: image 1, 32x32
icon 48: image 3, 48x48
icon 256: image 4, 256x256"
[ "$(cat "$work/details.txt")" = "$expected" ] || fail "Windows reads otherwise; expected:
$expected"
echo "Windows reads the version information and picks the icon's own image at each size"
