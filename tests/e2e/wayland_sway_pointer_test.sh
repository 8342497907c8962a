#!/usr/bin/env bash
# On sway, with a pointer on the seat (wlroots' virtual pointer, as sway
# gives a headless seat none): a saver that appears under a pointer that
# stands still keeps running, and so it does through a jiggle of up to 3
# pixels; a real move ends an unprotected saver with 0, and brings a
# protected one's prompt, whose password then ends it.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
VIRTUAL_POINTER=${KELDORAN_E2E_VIRTUAL_POINTER:?is the helper that moves the pointer}
WL_TOOLS="sway wtype"
PASSWORD="chalk"

pointer_said() { grep -qx "$1" "$E2E_WORK/pointer.out"; }

# The helper as the compositor's user, its commands through a pipe.
start_pointer() {
  cp "$VIRTUAL_POINTER" "$E2E_WORK/bin/virtual_pointer"
  chmod 755 "$E2E_WORK/bin/virtual_pointer"
  mkfifo "$E2E_WORK/pointer.in"
  # Opened both ways, which does not wait for a reader.
  exec {POINTER}<>"$E2E_WORK/pointer.in"
  # Its input named on the command that goes to the background itself:
  # bash gives such a command /dev/null otherwise.
  wl_exec "$E2E_WORK/bin/virtual_pointer" <"$E2E_WORK/pointer.in" >"$E2E_WORK/pointer.out" 2>&1 &
  WL_CLIENT_PIDS="${WL_CLIENT_PIDS:-} $!"
  e2e_wait_for 10 pointer_said ready || e2e_fail "no virtual pointer: $(cat "$E2E_WORK/pointer.out")"
}
# Each command sent, and answered once sway has it.
pointer() {
  local command
  for command in "$@"; do
    echo "$command" >&"$POINTER"
    e2e_wait_for 10 pointer_said "did $command" ||
      e2e_fail "the pointer did not \"$command\": $(cat "$E2E_WORK/pointer.out")"
  done
}

start_saver_on_board() {
  e2e_start_saver /s
  e2e_wait_for_screen 10 wl_board_alone "$E2E_WORK/board.png" ||
    e2e_fail "no board; stderr: $(cat "$E2E_WORK/saver.err")"
}

e2e_steps() {
  wl_start_sway 1920x1080
  start_pointer
  # Far from (0,0) and from the middle, where a saver that measured the
  # first sighting from either would see a move.
  pointer "to 1500 800 1920 1080"

  start_saver_on_board
  # Nothing can be awaited when nothing should happen: give it a moment.
  sleep 2
  e2e_expect_running
  # Each position within 3 pixels of every other, the first included.
  pointer "by 1 1" "by 1 0" "by -1 0"
  sleep 1
  e2e_expect_running
  pointer "by 20 20"
  e2e_expect_exit 0

  wl_protect_saver "$PASSWORD"
  start_saver_on_board
  pointer "by -30 -30"
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "a move brought no prompt"
  e2e_expect_running
  wl_type "$PASSWORD" -k Return
  e2e_expect_exit 0
}

wl_main "$@"
