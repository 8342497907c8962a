#!/usr/bin/env bash
# keldoran.scr /s on two monitors under Wine: the board is on the primary,
# the second monitor is black for the whole run, the password prompt
# included, and a click on it counts as on the saver.
#   monitors.sh WINE_DIR KELDORAN_SCR
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" monitors
scr=$2
title="Vantrell Keldoran"
start_display 1600x800
start_two_monitors 800x600 640x480
forget_settings
primary=800x600+0+0
second=640x480+800+0

second_lit() { [ "$(lit_percent "$second")" -ge 95 ]; }
second_black() { [ "$(lit_percent "$second")" -eq 0 ]; }
board_on_primary() {
  local lit
  lit=$(lit_percent "$primary") || return 1
  [ "$lit" -ge 3 ] && [ "$lit" -le 60 ]
}

wait_for 20 second_lit || fail "the second monitor does not show its white root"
# The pointer rests on the second monitor, so only the click can end it.
xdotool mousemove 1100 300

start_program "$scr" /s
wait_for 40 board_on_primary || fail "no board on the primary monitor"
wait_for 20 second_black || fail "the second monitor is not covered (lit: $(lit_percent "$second")%)"
cp "$work/screen.png" "$work/saver.png"
echo "the board is on the primary and the second monitor is black: $work/saver.png"

xdotool click 1
expect_exit 20 0
echo "a click on the second monitor ended the saver with 0"

# With protection on, the prompt comes up on the primary and the second
# monitor stays black behind it.
printf '[ScreenSaver.Keldoran]\r\nPWProtected=1\r\n' >"$windows_ini"
start_program "$scr" /s
wait_for 40 board_on_primary || fail "no board on the primary monitor"
xdotool click 1
wait_for 20 has_windows "$title" 1 || fail "a click on the second monitor brought no prompt"
second_black || fail "the second monitor shows something behind the prompt"
import -window root "$work/prompt.png"
focus_window "$title"
# The stored password is empty: Enter unlocks.
xdotool key Return
expect_exit 20 0
echo "with protection on, the prompt showed while the second monitor stayed black"
