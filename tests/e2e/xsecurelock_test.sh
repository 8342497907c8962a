#!/usr/bin/env bash
# keldoran as xsecurelock's saver (XSECURELOCK_SAVER): within 3 s the board
# is drawn in the window xsecurelock gives its saver, no window of ours is
# mapped, and ending xsecurelock ends keldoran.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/hack_lib.sh"

LOCKER_PID=
# xsecurelock runs its saver in a folder of its own.
TESTS_DIR=$(cd "$(dirname "$0")" && pwd)

stop_locker() {
  if [ -n "$LOCKER_PID" ]; then
    kill "$LOCKER_PID" 2>/dev/null || true
    wait "$LOCKER_PID" 2>/dev/null || true
    LOCKER_PID=
  fi
}

e2e_steps() {
  e2e_require xsecurelock xwininfo
  trap 'stop_locker; e2e_cleanup' EXIT
  # The saver as xsecurelock starts it, noting first what it was given and
  # which windows were up by then.
  local saver="$E2E_WORK/saver.sh"
  cat >"$saver" <<SAVER
#!/usr/bin/env bash
echo "\$XSCREENSAVER_WINDOW" >"$E2E_WORK/given-window"
. "$TESTS_DIR/hack_lib.sh"
hack_viewable_windows >"$E2E_WORK/windows-before"
echo \$\$ >"$E2E_WORK/saver-pid"
exec "$KELDORAN" "\$@" 2>"$E2E_WORK/saver.err"
SAVER
  chmod +x "$saver"
  XSECURELOCK_SAVER=$saver xsecurelock >"$E2E_WORK/locker.log" 2>&1 &
  LOCKER_PID=$!
  e2e_wait_for 10 test -s "$E2E_WORK/saver-pid" ||
    e2e_fail "xsecurelock started no saver: $(cat "$E2E_WORK/locker.log")"
  local pid window
  pid=$(cat "$E2E_WORK/saver-pid")
  window=$(cat "$E2E_WORK/given-window")
  [ -n "$window" ] || e2e_fail "xsecurelock gave its saver no XSCREENSAVER_WINDOW"

  # The whole board inside the given window, as the screen shows it (the
  # locker's grab keeps import from reading the window itself).
  local left top width height
  read -r left top width height < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  board_in_given_window() {
    hack_board_inside "$1" 1000 "$left" "$top" $((left + width)) $((top + height))
  }
  e2e_wait_for_screen 3 board_in_given_window "$E2E_WORK/locked.png" ||
    e2e_fail "no board in xsecurelock's window $window within 3 s (content at $(e2e_box_of_content "$E2E_WORK/locked.png")); stderr: $(cat "$E2E_WORK/saver.err" 2>/dev/null)"
  local after
  after=$(hack_viewable_windows)
  [ "$(cat "$E2E_WORK/windows-before")" = "$after" ] ||
    e2e_fail "windows were mapped: before $(cat "$E2E_WORK/windows-before"), after $after"
  ! xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 ||
    e2e_fail "keldoran mapped a window of its own"
  kill -0 "$pid" 2>/dev/null || e2e_fail "keldoran ended early: $(cat "$E2E_WORK/saver.err")"

  stop_locker
  e2e_wait_for 10 hack_process_ended "$pid" || e2e_fail "keldoran still runs after xsecurelock ended"
}

e2e_main
