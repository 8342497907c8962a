# Shared by the end-to-end tests that put other X clients beside the saver
# (x_peer, xev, openbox). Sourced after e2e_lib.sh.

E2E_PEER_PIDS=()

# Starts `x_peer ARGS...` and waits until it says its grab or window is there.
e2e_start_peer() {
  local log="$E2E_WORK/peer.$RANDOM"
  "$X_PEER" "$@" >"$log" 2>&1 &
  E2E_LAST_PEER=$!
  E2E_PEER_PIDS+=("$E2E_LAST_PEER")
  e2e_wait_for 10 grep -q ready "$log" || e2e_fail "x_peer $* did not get ready: $(cat "$log")"
}

e2e_stop_peer() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Runs in the background and is ended with the test.
e2e_start_client() {
  "$@" &
  E2E_LAST_PEER=$!
  E2E_PEER_PIDS+=("$E2E_LAST_PEER")
}

e2e_stop_peers() {
  local pid
  for pid in "${E2E_PEER_PIDS[@]}"; do e2e_stop_peer "$pid"; done
  E2E_PEER_PIDS=()
}

# The peers go before the X server does.
e2e_cleanup_with_peers() {
  e2e_stop_peers
  e2e_cleanup
}

e2e_main_with_peers() {
  KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
  PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
  X_PEER=${KELDORAN_E2E_X_PEER:?is the helper X client}
  # shellcheck disable=SC2086  # a list of tool names
  e2e_require Xvfb xdpyinfo xdotool import convert ${E2E_PEER_TOOLS:-}
  trap e2e_cleanup_with_peers EXIT
  e2e_start_x
  e2e_steps
  echo "PASS"
}

# openbox with xev focused, the desktop a person leaves when the saver
# starts; sets XEV_WINDOW, logs xev's events to $E2E_WORK/xev.log. xev comes
# first, so that its window is there whatever openbox is busy with while it
# starts (a window mapped then can be missed); openbox then takes it over.
# On a busy machine both can take long to come up.
E2E_PEER_STARTUP_SECONDS=30
# Starts a nested Xephyr server with the given screen arguments on a free
# display and makes it $DISPLAY; fails the test when none would start.
e2e_start_xephyr() {
  local attempt number ready="$E2E_WORK/xephyr.display"
  for attempt in 1 2 3 4 5 6 7 8; do
    number=$((1000 + RANDOM % 30000))
    [ -e "/tmp/.X$number-lock" ] && continue
    rm -f "$ready"
    e2e_start_client Xephyr ":$number" -displayfd 3 "$@" -nolisten tcp -noreset -r \
      3>"$ready" 2>"$E2E_WORK/xephyr.log"
    if e2e_wait_for 10 test -s "$ready" && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=":$number"
      return 0
    fi
    e2e_stop_peer "$E2E_LAST_PEER"
  done
  e2e_fail "Xephyr did not start: $(cat "$E2E_WORK/xephyr.log")"
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
xev_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$XEV_WINDOW" ]; }
keys_in_xev_log() { grep -c -E "^Key(Press|Release) event" "$E2E_WORK/xev.log" || true; }
e2e_start_openbox_with_focused_xev() {
  local geometry=$1
  e2e_start_client xev -geometry "$geometry" >"$E2E_WORK/xev.log"
  e2e_wait_for "$E2E_PEER_STARTUP_SECONDS" xdotool search --onlyvisible --name "Event Tester" >/dev/null ||
    e2e_fail "xev's window never appeared"
  XEV_WINDOW=$(xdotool search --onlyvisible --name "Event Tester" | head -n1)
  e2e_start_client openbox --sm-disable 2>"$E2E_WORK/openbox.log"
  e2e_wait_for "$E2E_PEER_STARTUP_SECONDS" window_manager_running ||
    e2e_fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
  xdotool windowactivate "$XEV_WINDOW" 2>/dev/null || xdotool windowfocus "$XEV_WINDOW"
  e2e_wait_for "$E2E_PEER_STARTUP_SECONDS" xev_focused || e2e_fail "xev never had the focus"
  # xev does see keys while it has the focus.
  xdotool key x
  e2e_wait_for 10 sh -c "grep -q '^KeyRelease event' '$E2E_WORK/xev.log'" || e2e_fail "xev saw no key"
}

# Nothing is on the screen but black and at most one board (between cycles
# there is none): the non-black pixels fit a board's box. (A screen of one
# colour has an empty content box, so the pixels are counted as well.)
BOARD_WIDTH=490
BOARD_HEIGHT=370
e2e_only_board_shown() {
  local width height lit
  IFS='x+' read -r width height _ <<<"$(e2e_box_of_content "$1")"
  lit=$(convert "$1" -fill white +opaque black -colorspace gray -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$width" -le "$BOARD_WIDTH" ] && [ "$height" -le "$BOARD_HEIGHT" ] &&
    [ "$lit" -le $((BOARD_WIDTH * BOARD_HEIGHT)) ]
}
