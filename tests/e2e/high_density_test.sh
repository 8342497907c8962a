#!/usr/bin/env bash
# On a high-density screen (a 3840x2160 display whose X resources say
# Xft.dpi: 192, as desktops set it) the board is twice its size, each of
# its pixels a 2x2 square; the same as a hack on the root window, and the
# configure dialog is twice its size too. Asked for 1, each is its own size
# again, and so is the board on a screen KELDORAN_SCREEN gives.
E2E_SCREEN_WIDTH=3840
E2E_SCREEN_HEIGHT=2160
. "$(dirname "$0")/e2e_lib.sh"

BOARD_WIDTH=490
BOARD_HEIGHT=370
EDGE=8

# The whole board, `factor` times its size, on the screen.
board_at() {
  local factor=$1 file=$2 box width height x y
  box=$(e2e_box_of_content "$file")
  IFS='x+' read -r width height x y <<<"$box"
  [ "$width" -le $((BOARD_WIDTH * factor)) ] && [ "$width" -ge $(((BOARD_WIDTH - EDGE) * factor)) ] &&
    [ "$height" -le $((BOARD_HEIGHT * factor)) ] &&
    [ "$height" -ge $(((BOARD_HEIGHT - EDGE) * factor)) ] &&
    [ $((x + width)) -le "$E2E_SCREEN_WIDTH" ] && [ $((y + height)) -le "$E2E_SCREEN_HEIGHT" ]
}
board_twice() { board_at 2 "$1"; }
board_once() { board_at 1 "$1"; }

# Every pixel of the board a 2x2 square: halved by taking one pixel of
# each square and doubled again, the board is what it was.
board_in_squares() {
  local file=$1 box differ
  box=$(e2e_box_of_content "$file")
  IFS='x+' read -r width height x y <<<"$box"
  [ $((x % 2)) -eq 0 ] && [ $((y % 2)) -eq 0 ] || return 1
  convert "$file" -crop "$box" +repage "$E2E_WORK/board.png"
  differ=$(convert "$E2E_WORK/board.png" -sample 50% -sample 200% "$E2E_WORK/board.png" \
    -compose difference -composite -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
  [ "$differ" = 0 ]
}

# "WIDTH HEIGHT" of the configure dialog's face, once it shows.
dialog_size() {
  local box width height
  e2e_wait_for_screen 15 dialog_shown "$E2E_WORK/dialog.png" || e2e_fail "no configure dialog"
  box=$(e2e_box_of_colour "$E2E_WORK/dialog.png" "#C0C0C0")
  IFS='x+' read -r width height _ <<<"$box"
  echo "$width $height"
}
dialog_shown() {
  local box width height
  box=$(e2e_box_of_colour "$1" "#C0C0C0")
  IFS='x+' read -r width height _ <<<"$box"
  [ "$width" -ge 200 ] && [ "$height" -ge 100 ]
}
end_dialog() {
  xdotool windowfocus --sync "$(e2e_window)"
  xdotool key Escape
  e2e_expect_exit 1
}

e2e_steps() {
  e2e_require xrdb xprop
  # A client that stays: with none the server resets, and the resources go.
  xprop -root -spy RESOURCE_MANAGER >/dev/null 2>&1 &
  set_dpi() { echo "Xft.dpi: 192" | xrdb -nocpp -merge - && xrdb -query | grep -q '^Xft.dpi:[[:space:]]*192$'; }
  e2e_wait_for 5 set_dpi || e2e_fail "xrdb did not set Xft.dpi: $(xrdb -query)"

  e2e_start_saver /s
  e2e_wait_for_screen 15 board_twice "$E2E_WORK/saver.png" ||
    e2e_fail "no board twice its size at Xft.dpi 192 (content at $(e2e_box_of_content "$E2E_WORK/saver.png"))"
  board_in_squares "$E2E_WORK/saver.png" ||
    e2e_fail "the board's pixels are not 2x2 squares (content at $(e2e_box_of_content "$E2E_WORK/saver.png"))"
  xdotool key space
  e2e_expect_exit 0

  e2e_start_saver --root
  e2e_wait_for_screen 15 board_twice "$E2E_WORK/hack.png" ||
    e2e_fail "the hack shows no board twice its size (content at $(e2e_box_of_content "$E2E_WORK/hack.png"))"
  board_in_squares "$E2E_WORK/hack.png" || e2e_fail "the hack's board is not drawn in 2x2 squares"
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 0
  xsetroot -solid black 2>/dev/null || true

  local once twice
  KELDORAN_SCALE=1 e2e_start_saver /c
  once=$(dialog_size)
  end_dialog
  e2e_start_saver /c
  twice=$(dialog_size)
  end_dialog
  read -r once_width once_height <<<"$once"
  [ "$twice" = "$((once_width * 2)) $((once_height * 2))" ] ||
    e2e_fail "the configure dialog is $twice at Xft.dpi 192, not twice its $once"

  # Asked for on the command line (the guardian's child reads it too), and
  # a screen of the monitor's size asked for: the board at its own size.
  e2e_start_saver --scale 1 /s
  e2e_wait_for_screen 15 board_once "$E2E_WORK/once.png" ||
    e2e_fail "--scale 1 shows no board at its own size (content at $(e2e_box_of_content "$E2E_WORK/once.png"))"
  xdotool key space
  e2e_expect_exit 0
  KELDORAN_SCREEN=3840x2160 e2e_start_saver /s
  e2e_wait_for_screen 15 board_once "$E2E_WORK/screen.png" ||
    e2e_fail "KELDORAN_SCREEN=3840x2160 does not win: no board at its own size (content at $(e2e_box_of_content "$E2E_WORK/screen.png"))"
  xdotool key space
  e2e_expect_exit 0
}

e2e_main "$@"
