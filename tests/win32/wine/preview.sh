#!/usr/bin/env bash
# keldoran.scr /p HWND under Wine, started from a window of the settings
# page's size: the running display shows in it, shrunk; one preview per
# window; destroying the window ends the preview with 0.
#   preview.sh WINE_DIR KELDORAN_SCR SETTINGS_PAGE
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" preview
start_display
forget_settings

windows_scr=$(windows_path "$2")
[ -n "$windows_scr" ] || fail "winepath gave no Windows path for $2"
(sleep 4 && import -window root "$work/preview.png") &
shot=$!
status=0
wine "$3" preview "$windows_scr" >"$work/page.log" 2>&1 || status=$?
wait "$shot" || true
cat "$work/page.log"
[ "$status" -eq 0 ] || fail "the settings page found faults"
[ ! -e "$windows_ini" ] && [ ! -e "$user_ini" ] || fail "the preview stored something"
echo "the preview showed the display and ended with its window: $work/preview.png"
