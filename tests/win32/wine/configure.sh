#!/usr/bin/env bash
# keldoran.scr /c and today's start-up switches under Wine: the configure
# dialog shows and Escape ends it with 1, storing nothing; "/c:HWND" is the
# same, and with a window of the settings page the dialog is owned by it,
# modal to it and over it; "/p" with no window ends with 0 and shows
# nothing. A control.ini in the Windows directory is where the settings
# start, read until the user's own file exists, and never written.
#   configure.sh WINE_DIR KELDORAN_SCR SETTINGS_PAGE
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" configure
scr=$2
page=$3
title="Vantrell Keldoran"
start_display
forget_settings

for line in /c /c:1234; do
  start_program "$scr" "$line"
  wait_for 40 has_windows "$title" 1 || fail "$line: no configure dialog"
  import -window root "$work/configure.png"
  focus_window "$title"
  xdotool key Escape
  expect_exit 20 1
  [ ! -e "$windows_ini" ] && [ ! -e "$user_ini" ] || fail "$line: Escape stored something"
  echo "$line: the dialog showed and Escape ended it with 1"
done

start_program "$scr" /p 1234
seen=0
until program_gone; do
  [ "$(windows_titled "$title")" -eq 0 ] || seen=1
  sleep 0.1
done
expect_exit 1 0
[ "$seen" -eq 0 ] || fail "/p showed a window"
echo "/p 1234 ended with 0 and showed nothing"

# page BOX BUTTON: "/c:HWND" from the settings page's window; the check box
# shows BOX; BUTTON (1 OK, 2 Cancel) closes the dialog.
windows_scr=$(windows_path "$scr")
page() {
  wine "$page" configure "$windows_scr" "$1" "$2" >"$work/page.log" 2>&1 ||
    fail "the settings page found faults: $(cat "$work/page.log")"
  cat "$work/page.log"
}
page 0 2
echo "/c:HWND: the dialog is the settings page's, and Cancel stored nothing"
[ ! -e "$windows_ini" ] && [ ! -e "$user_ini" ] || fail "Cancel stored something"

# What an earlier install left in the Windows directory is the start.
printf '[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=KELD\r\n' >"$windows_ini"
cp "$windows_ini" "$work/windows-control.ini"
page 1 1
[ -f "$user_ini" ] || fail "OK made no control.ini in the user's application data"
cmp -s "$windows_ini" "$work/windows-control.ini" || fail "the Windows directory's file was changed"
grep -aq '^PWProtected=1' "$user_ini" || fail "the user's file lacks PWProtected=1"
grep -aq '^Password=KELD' "$user_ini" || fail "the user's file did not start from the earlier one"
echo "OK started the user's control.ini from the Windows directory's and left that alone"

# From now on only the user's file counts.
printf '[ScreenSaver.Keldoran]\r\nPWProtected=0\r\n' >"$windows_ini"
page 1 2
echo "once the user's file exists, the Windows directory's is not read"
