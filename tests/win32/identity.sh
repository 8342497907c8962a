#!/usr/bin/env bash
# What Windows reads of keldoran.scr without running it: the name it lists
# (string 1), the description in the version information, the GUI
# subsystem, and the seven procedures exported by ordinal.
#   identity.sh KELDORAN_SCR
set -euo pipefail
scr=$1
fail() {
  echo "FAILED: $*"
  exit 1
}

resources=$(x86_64-w64-mingw32-windres -i "$scr" -O rc)
grep -qx '  1, "Keldoran"' <<<"$resources" || fail "string 1 is not \"Keldoran\""
grep -q 'VALUE "FileDescription", "SCRNSAVE :Keldoran"' <<<"$resources" ||
  fail "the version information does not carry the description"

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
echo "keldoran.scr is listed as Keldoran and exports its seven procedures by ordinal"
