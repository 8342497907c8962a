#!/usr/bin/env bash
# keldoran as the only hack of the xscreensaver daemon: activated with
# xscreensaver-command, the board appears on the screen; the settings'
# preview (the daemon's command with --window-id added) shows it in its
# small window. The daemon refuses root, so as root it runs as nobody, with
# a home of its own and leave to use this X server, and runs a copy of
# keldoran there: the build tree may lie where nobody cannot reach (a
# checkout under /root).
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/hack_lib.sh"

DAEMON_PID=
SETTINGS_PID=
AS_USER=()

as_daemon_user() { "${AS_USER[@]}" env HOME="$DAEMON_HOME" DISPLAY="$DISPLAY" "$@"; }

stop_settings() {
  if [ -n "$SETTINGS_PID" ]; then
    kill "$SETTINGS_PID" 2>/dev/null || true
    wait "$SETTINGS_PID" 2>/dev/null || true
    SETTINGS_PID=
  fi
}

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
  trap 'stop_settings; stop_daemon; e2e_cleanup' EXIT
  DAEMON_HOME="$E2E_WORK/home"
  mkdir -p "$DAEMON_HOME/runtime"
  local hack_program=$KELDORAN
  if [ "$(id -u)" -eq 0 ]; then
    e2e_require runuser xhost
    AS_USER=(runuser -u nobody --)
    chmod 711 "$E2E_WORK"
    hack_program="$DAEMON_HOME/keldoran"
    cp "$KELDORAN" "$hack_program"
    chmod 755 "$hack_program"
    chown -R nobody "$DAEMON_HOME"
    if ! runuser -u nobody -- test -x "$hack_program"; then
      echo "SKIPPED: nobody cannot reach $E2E_WORK (a folder above it keeps others out)" >&2
      exit "$E2E_SKIP"
    fi
    xhost +SI:localuser:nobody >/dev/null
  fi
  # keldoran, noting each run's window and arguments first.
  cat >"$DAEMON_HOME/hack.sh" <<HACK
#!/bin/sh
echo "\$XSCREENSAVER_WINDOW \$*" >>"$DAEMON_HOME/runs"
exec "$hack_program" "\$@"
HACK
  chmod 755 "$DAEMON_HOME/hack.sh"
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
programs: "Keldoran" $DAEMON_HOME/hack.sh --root \\n
SETTINGS
  [ "$(id -u)" -ne 0 ] || chown nobody "$DAEMON_HOME/.xscreensaver" "$DAEMON_HOME/hack.sh"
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
  grep -q '^[0-9a-fA-Fx]\+ --root$' "$DAEMON_HOME/runs" ||
    e2e_fail "the daemon ran the hack otherwise: $(cat "$DAEMON_HOME/runs")"

  # The settings' preview of the chosen hack, in a window of their own.
  as_daemon_user xscreensaver-command -deactivate >/dev/null || true
  as_daemon_user ASAN_OPTIONS="$ASAN_OPTIONS" xscreensaver-settings >"$E2E_WORK/settings.log" 2>&1 &
  SETTINGS_PID=$!
  previewed() { grep -q -- '--window-id' "$DAEMON_HOME/runs"; }
  e2e_wait_for 30 previewed ||
    e2e_fail "xscreensaver-settings showed no preview: $(cat "$E2E_WORK/settings.log")"
  local preview width height scale
  preview=$(grep -- '--window-id' "$DAEMON_HOME/runs" | head -n1 | sed 's/.*--window-id //')
  read -r width height < <(hack_window_size "$preview")
  scale=$(hack_scale_for "$width" "$height")
  board_in_preview() {
    import -window "$preview" "$1" 2>/dev/null && hack_board_inside "$1" "$scale" 0 0 "$width" "$height"
  }
  e2e_wait_for_screen 15 board_in_preview "$E2E_WORK/preview.png" ||
    e2e_fail "no board at $scale per mille in the ${width}x${height} preview $preview (content at $(e2e_box_of_content "$E2E_WORK/preview.png")); runs: $(cat "$DAEMON_HOME/runs")"
  stop_settings
  stop_daemon
}

e2e_main
