# Shared by the hack tests (keldoran drawing in a window someone else owns):
# the windows that are on the screen, and the board's size as a hack shows it.
# Sourced after e2e_lib.sh.

# The board picture's size; its outermost pixels may be black shadow.
HACK_BOARD_WIDTH=490
HACK_BOARD_HEIGHT=370
HACK_BOARD_EDGE=8

# The ids of every viewable window on the screen, one a line, sorted.
hack_viewable_windows() {
  local id
  for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then echo "$id"; fi
  done | sort
}

# The board at `scale` per mille of its size, whole, with its top-left
# corner at or right of and below (left, top) and inside (right, bottom).
# Arguments: screenshot, scale, left, top, right, bottom.
hack_board_inside() {
  local file=$1 scale=$2 left=$3 top=$4 right=$5 bottom=$6 box width height x y
  local most_w=$((HACK_BOARD_WIDTH * scale / 1000)) most_h=$((HACK_BOARD_HEIGHT * scale / 1000))
  local least_w=$(((HACK_BOARD_WIDTH - HACK_BOARD_EDGE) * scale / 1000 - 1))
  local least_h=$(((HACK_BOARD_HEIGHT - HACK_BOARD_EDGE) * scale / 1000 - 1))
  box=$(e2e_box_of_content "$file")
  IFS='x+' read -r width height x y <<<"$box"
  [ "$width" -le $((most_w + 1)) ] && [ "$width" -ge "$least_w" ] &&
    [ "$height" -le $((most_h + 1)) ] && [ "$height" -ge "$least_h" ] &&
    [ "$x" -ge "$left" ] && [ "$y" -ge "$top" ] &&
    [ $((x + width)) -le "$right" ] && [ $((y + height)) -le "$bottom" ]
}

# The scale (per mille) a hack shows its screen at in a window of this
# size: a 640x480 screen fitted to a smaller window, else the window's own.
hack_scale_for() {
  local width=$1 height=$2
  if [ "$width" -ge 640 ] && [ "$height" -ge 480 ]; then
    echo 1000
  elif [ $((width * 480)) -le $((height * 640)) ]; then
    echo $((width * 1000 / 640))
  else
    echo $((height * 1000 / 480))
  fi
}

# "WIDTH HEIGHT" of a window.
hack_window_size() {
  xwininfo -id "$1" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}'
}

# The whole board at its own size anywhere on the screen.
hack_full_board_shown() {
  hack_board_inside "$1" 1000 0 0 "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT"
}

# Waits for process `pid` (not our child) to end.
hack_process_ended() { ! kill -0 "$1" 2>/dev/null; }
