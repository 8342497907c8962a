#!/usr/bin/env bash
# Password protection end to end under Wine: the configure dialog turns it
# on and sets the password, and the entries land in the user's own
# control.ini (in the application data, none in the Windows directory) as
# our host writes them; then the saver asks for the password, refuses a
# wrong one and ends with 0 on the right one.
#   password.sh WINE_DIR KELDORAN_SCR HOST_CONFIGURE
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" password
scr=$2
title="Vantrell Keldoran"
start_display
forget_settings

# The same keys as the host's program types.
open_configure "$scr"
open_change_password
focus_window "Change Password"
type_text chalk
xdotool key Tab
type_text chalk
xdotool key Return
wait_for 20 has_windows "Change Password" 0 || fail "the new password was not taken"
focus_window "$title"
xdotool key Return
expect_exit 20 1

# Blank lines aside (Wine writes no blank line between sections), the file
# is the one our host writes.
"$3" >"$work/host-control.ini"
[ ! -e "$windows_ini" ] || fail "the settings went to the Windows directory"
[ -f "$user_ini" ] || fail "no control.ini in the user's application data"
cp "$user_ini" "$work/wine-control.ini"
echo "our host's control.ini:"
sed -n l "$work/host-control.ini"
echo "Wine's control.ini:"
sed -n l "$work/wine-control.ini"
cmp -s <(grep -Eav $'^\r?$' "$work/host-control.ini") <(grep -Eav $'^\r?$' "$work/wine-control.ini") ||
  fail "Wine's control.ini differs from our host's"

start_program "$scr" /s
wait_for 40 board_shown || fail "no board on the screen"
xdotool key space
wait_for 20 has_windows "$title" 1 || fail "a key brought no password prompt"
import -window root "$work/prompt.png"
focus_window "$title"
type_text wrong
xdotool key Return
wait_for 20 has_windows "$title" 2 || fail "a wrong password brought no notice"
import -window root "$work/notice.png"
focus_window "$title"
xdotool key Return
wait_for 20 has_windows "$title" 0 || fail "the notice and the prompt did not close"
program_gone && fail "the saver ended after a wrong password"
echo "a wrong password was refused"

xdotool key space
wait_for 20 has_windows "$title" 1 || fail "no second prompt"
focus_window "$title"
type_text chalk
xdotool key Return
expect_exit 20 0
echo "the right password ended the saver with 0"
