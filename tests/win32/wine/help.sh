#!/usr/bin/env bash
# Help under Wine, as on today's Windows, which has no WinHelp: in the
# change-password dialog F1 and the Help button open our own help window
# ("Control Panel Help") with the password topic's text, and no message
# box; Escape closes it; Cancel closes the dialog and the help with it.
#   help.sh WINE_DIR KELDORAN_SCR
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" help
scr=$2
title="Vantrell Keldoran"
help_title="Control Panel Help"
start_display
forget_settings

# The help window shows its text: a good share of it is dark on white.
help_written() {
  local window
  window=$(xdotool search --onlyvisible --name "^$help_title\$" 2>/dev/null | tail -n 1)
  [ -n "$window" ] || return 1
  import -window "$window" "$work/help.png" 2>/dev/null || return 1
  local dark
  dark=$(convert "$work/help.png" -colorspace gray -threshold 50% -negate \
    -format '%[fx:int(mean*1000)]' info:)
  [ "$dark" -ge 20 ]
}

# Clicks just inside the top left corner of the newest window titled $1.
click_corner() {
  local window x y
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
  [ -n "$window" ] || fail "no window titled \"$1\" to click"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 3)) $((Y + 3)) click 1
  sleep 0.3
}

open_configure "$scr"
open_change_password

focus_window "Change Password"
xdotool key F1
wait_for 20 has_windows "$help_title" 1 || fail "F1 opened no help window"
wait_for 10 help_written || fail "the help window shows no text"
cp "$work/help.png" "$work/help-f1.png"
import -window root "$work/screen-f1.png"
has_windows "$title" 1 || fail "a message box came with the help"
echo "F1 opened the help window: $work/help-f1.png"
focus_window "$help_title"
xdotool key Escape
wait_for 10 has_windows "$help_title" 0 || fail "Escape left the help window open"

focus_window "Change Password"
# From the New field: past Retype (OK is disabled while New is empty) to Help.
xdotool key Tab Tab space
wait_for 20 has_windows "$help_title" 1 || fail "the Help button opened no help window"
wait_for 10 help_written || fail "the help window shows no text"
echo "the Help button opened it again"
# The help window is active now: a click on the dialog's blank corner
# makes the dialog active again, as a person would, for Escape to reach it.
click_corner "Change Password"
xdotool key Escape
wait_for 20 has_windows "Change Password" 0 || fail "Escape left the change-password dialog open"
wait_for 10 has_windows "$help_title" 0 || fail "the help window stayed after the dialog closed"
echo "closing the dialog closed the help"

focus_window "$title"
xdotool key Escape
expect_exit 20 1
[ ! -e "$windows_ini" ] && [ ! -e "$user_ini" ] || fail "help stored something"
