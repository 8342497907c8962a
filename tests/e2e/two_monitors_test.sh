#!/usr/bin/env bash
# Two monitors side by side, a landscape and a portrait one (Xephyr with
# Xinerama inside Xvfb): both are black, each covered by a window of the
# saver's, and every board lies wholly on one of them, cycle after cycle.
E2E_SCREEN_WIDTH=3100
E2E_SCREEN_HEIGHT=2000
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="Xephyr"
HEADS=("1920x1080+0+0" "1080x1920+1920+0")
WATCH_SECONDS=16

# What a head shows: its part of the root (outside the heads the root's
# pixels are nobody's and read as anything).
head_shot() { convert "$1" -crop "$2" +repage "$3"; }

e2e_steps() {
  e2e_start_xephyr +xinerama -screen "${HEADS[0]}" -screen "${HEADS[1]}"
  e2e_start_saver /s
  e2e_window >/dev/null
  # One window of ours on each head, exactly (the windows are mapped one
  # after the other: the first may show before the second).
  covered_heads() {
    mapfile -t covered < <(e2e_saver_window_boxes)
    [ "$(printf '%s\n' "${covered[@]}" | sort)" = "$(printf '%s\n' "${HEADS[@]}" | sort)" ]
  }
  local covered=()
  e2e_wait_for 30 covered_heads ||
    e2e_fail "the saver's windows are ${covered[*]}, not the heads ${HEADS[*]}"

  local deadline=$((SECONDS + WATCH_SECONDS)) shot=0 box positions=()
  while ((SECONDS < deadline)); do
    shot=$((shot + 1))
    e2e_screenshot "$E2E_WORK/shot$shot.png"
    local head lit=0 shown=""
    for head in 0 1; do
      head_shot "$E2E_WORK/shot$shot.png" "${HEADS[$head]}" "$E2E_WORK/head$head.png"
      e2e_only_board_shown "$E2E_WORK/head$head.png" ||
        e2e_fail "shot $shot: head $head shows more than a board on black: $(e2e_box_of_content "$E2E_WORK/head$head.png")"
      box=$(e2e_box_of_content "$E2E_WORK/head$head.png")
      if [ "${box%%x*}" -gt 0 ]; then
        lit=$((lit + 1))
        shown="$head:${box#*+}"
      fi
    done
    # A board across the heads would show on both.
    [ "$lit" -le 1 ] || e2e_fail "shot $shot: both heads show a board"
    # A board being written grows; its place is its head and top left corner.
    [ -n "$shown" ] && positions+=("$shown")
    sleep 0.5
  done
  local distinct
  distinct=$(printf '%s\n' "${positions[@]}" | sort -u | wc -l)
  [ "$distinct" -ge 2 ] || e2e_fail "only $distinct board position(s) seen in ${WATCH_SECONDS}s"
  e2e_expect_running
}

e2e_main_with_peers
