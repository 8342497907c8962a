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
  local usage="usage: $0 keldoran protect_saver foreign_window x_peer (paths)"
  KELDORAN=${1:?$usage}
  PROTECT_SAVER=${2:?$usage}
  X_PEER=${4:?$usage}
  # shellcheck disable=SC2086  # a list of tool names
  e2e_require Xvfb xdpyinfo xdotool import convert ${E2E_PEER_TOOLS:-}
  trap e2e_cleanup_with_peers EXIT
  e2e_start_x
  e2e_steps
  echo "PASS"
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
