#!/usr/bin/env bash
# keldoran as the only hack of the xscreensaver daemon: activated with
# xscreensaver-command, the board appears on the screen; the daemon's exit
# ends the hack. The daemon refuses root, so as root it runs as nobody,
# with a home of its own and leave to use this X server.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/hack_lib.sh"

DAEMON_PID=
AS_USER=()

as_daemon_user() { "${AS_USER[@]}" env HOME="$DAEMON_HOME" DISPLAY="$DISPLAY" "$@"; }

stop_daemon() {
  if [ -n "$DAEMON_PID" ]; then
    as_daemon_user xscreensaver-command -exit >/dev/null 2>&1 || true
    e2e_wait_for 5 hack_process_ended "$DAEMON_PID" || kill "$DAEMON_PID" 2>/dev/null || true
    wait "$DAEMON_PID" 2>/dev/null || true
    DAEMON_PID=
  fi
}

e2e_steps() {
  e2e_require xscreensaver xscreensaver-command
  trap 'stop_daemon; e2e_cleanup' EXIT
  DAEMON_HOME="$E2E_WORK/home"
  mkdir -p "$DAEMON_HOME/runtime"
  if [ "$(id -u)" -eq 0 ]; then
    e2e_require runuser xhost
    AS_USER=(runuser -u nobody --)
    chmod 711 "$E2E_WORK"
    chown -R nobody "$DAEMON_HOME"
    xhost +SI:localuser:nobody >/dev/null
  fi
  # One hack, no fading, locking or splash: activation shows it at once.
  cat >"$DAEMON_HOME/.xscreensaver" <<SETTINGS
mode: one
selected: 0
timeout: 1:00:00
lock: False
fade: False
unfade: False
splash: False
dpmsEnabled: False
programs: "Keldoran" $KELDORAN --root \\n
SETTINGS
  [ "$(id -u)" -ne 0 ] || chown nobody "$DAEMON_HOME/.xscreensaver"
  as_daemon_user XDG_RUNTIME_DIR="$DAEMON_HOME/runtime" KELDORAN_PROFILE_DIR="$DAEMON_HOME" \
    xscreensaver -no-splash >"$E2E_WORK/daemon.log" 2>&1 &
  DAEMON_PID=$!
  # The daemon answers commands once it is up.
  daemon_answers() { as_daemon_user xscreensaver-command -time >/dev/null 2>&1; }
  if ! e2e_wait_for 30 daemon_answers; then
    hack_process_ended "$DAEMON_PID" && e2e_fail "the xscreensaver daemon ended: $(cat "$E2E_WORK/daemon.log")"
    e2e_fail "the xscreensaver daemon does not answer: $(cat "$E2E_WORK/daemon.log")"
  fi
  as_daemon_user xscreensaver-command -activate >/dev/null ||
    e2e_fail "xscreensaver-command -activate failed"
  e2e_wait_for_screen 15 hack_full_board_shown "$E2E_WORK/activated.png" ||
    e2e_fail "no board on the screen after activation (content at $(e2e_box_of_content "$E2E_WORK/activated.png")); daemon: $(tail -5 "$E2E_WORK/daemon.log")"
  stop_daemon
}

e2e_main "$@"
