#!/usr/bin/env bash
# Makes the Wine prefix that this build's Wine tests share (their fixture).
# Where Wine itself cannot start, it says so in WINE_DIR/unavailable, and
# the tests skip with that reason instead of failing.
#   prefix.sh WINE_DIR
set -uo pipefail
wine_dir=$1
rm -rf "$wine_dir"
mkdir -p "$wine_dir"
export WINEPREFIX="$wine_dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

unavailable() {
  echo "$1" >"$wine_dir/unavailable"
  echo "Wine tests will be skipped: $1"
  exit 0
}

command -v wine >/dev/null || unavailable "wine is not installed (scripts/setup.sh installs it)"
command -v Xvfb >/dev/null || unavailable "Xvfb is not installed (scripts/setup.sh installs it)"
if ! timeout 240 wineboot -i >"$wine_dir/wineboot.log" 2>&1; then
  unavailable "wineboot failed: $(tail -n 3 "$wine_dir/wineboot.log" | tr '\n' ' ')"
fi
timeout 60 wineserver -w
[ -d "$WINEPREFIX/drive_c/windows" ] || unavailable "wineboot made no Windows directory"
touch "$wine_dir/ready"
echo "Wine prefix ready: $WINEPREFIX"
