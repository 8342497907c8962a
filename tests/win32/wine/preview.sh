#!/usr/bin/env bash
# keldoran.scr /p HWND under Wine, started from a window of the settings
# page's size, then from a child window of that size inside the page (how
# the settings dialog's little monitor is built): the running display
# shows in it, shrunk; one preview per window; destroying the page ends the
# preview with 0.
#   preview.sh WINE_DIR KELDORAN_SCR SETTINGS_PAGE
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" preview
start_display
forget_settings

windows_scr=$(windows_path "$2")
[ -n "$windows_scr" ] || fail "winepath gave no Windows path for $2"
for mode in preview preview-child; do
  (sleep 4 && import -window root "$work/$mode.png") &
  shot=$!
  status=0
  wine "$3" "$mode" "$windows_scr" >"$work/page.log" 2>&1 || status=$?
  wait "$shot" || true
  cat "$work/page.log"
  [ "$status" -eq 0 ] || fail "$mode: the settings page found faults"
  [ ! -e "$windows_ini" ] && [ ! -e "$user_ini" ] || fail "$mode: the preview stored something"
  echo "$mode: the preview showed the display and ended with its window: $work/$mode.png"
done
