#!/usr/bin/env bash
# keldoran.scr /s under Wine: the board is drawn on a black screen; a second
# copy started meanwhile ends at once with 0; a key ends the saver with 0.
#   saver.sh WINE_DIR KELDORAN_SCR
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" saver
scr=$2
start_display
forget_settings

start_program "$scr" /s
wait_for 40 board_shown || fail "no board on the screen (lit: $(lit_percent)%)"
cp "$work/screen.png" "$work/board.png"
echo "the board is up: $work/board.png"
# The fact is written onto the board, a character at a time.
before=$(screen_signature)
screen_changed() { [ "$(screen_signature)" != "$before" ]; }
wait_for 20 screen_changed || fail "nothing is written on the board"

first_pid=$program_pid
start_program "$scr" /s
expect_exit 20 0
kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended with the second"
echo "a second copy ended at once with 0"
program_pid=$first_pid

xdotool key space
expect_exit 20 0
echo "a key ended the saver with 0"
