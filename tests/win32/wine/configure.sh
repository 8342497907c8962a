#!/usr/bin/env bash
# keldoran.scr /c and today's start-up switches under Wine: the configure
# dialog shows and Escape ends it with 1, storing nothing; "/c:HWND" is the
# same; "/p HWND" ends with 0 and shows nothing.
#   configure.sh WINE_DIR KELDORAN_SCR
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" configure
scr=$2
title="Vantrell Keldoran"
start_display
rm -f "$windows_dir/control.ini"

for line in /c /c:1234; do
  start_program "$scr" "$line"
  wait_for 40 has_windows "$title" 1 || fail "$line: no configure dialog"
  import -window root "$work/configure.png"
  focus_window "$title"
  xdotool key Escape
  expect_exit 20 1
  [ ! -e "$windows_dir/control.ini" ] || fail "$line: Escape stored something"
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
