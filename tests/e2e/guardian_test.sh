#!/usr/bin/env bash
# The protected saver's process dies (SIGKILL, SIGSEGV), with the prompt up
# and without, or hangs (SIGSTOP: it is ended once it has said nothing for
# a while): from 100 ms on and for 5 s the screen shows nothing but black
# and what the new process draws (no desktop, no prompt of the dead one),
# the focused client gets no key, a key then brings a new prompt, and the
# right password ends the saver with 0. The focused client's window is
# larger than a board, so were it to show, the screen would hold more.
# The guardian's rules themselves (which ends restart a child, the silence
# limit, bad packets) are unit tests (tests/present/guardian); this test
# keeps what needs a real server and real processes: what the screen shows
# while a child is lost, with its prompt up or not, and where the keys go.
E2E_SCREEN_WIDTH=1024 # small screenshots: many are taken
E2E_SCREEN_HEIGHT=768
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="openbox xev xprop"
PASSWORD="Chalk-Board42"
WATCH_SECONDS=5
# A crash is a crash: no sanitizer report in between, no core to write.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:handle_segv=0"
ulimit -c 0

# The process the guardian runs the module in.
saver_child() { cat "/proc/$E2E_SAVER_PID/task/$E2E_SAVER_PID/children" 2>/dev/null | awk '{print $1}'; }
child_other_than() {
  local now
  now=$(saver_child)
  [ -n "$now" ] && [ "$now" != "$1" ]
}
# Black with at most the new process's board: no desktop, no prompt.
black_but_board() { ! e2e_dialog_shown "$1" && e2e_only_board_shown "$1"; }

# Kills the saver's process with `signal` and watches the screen.
kill_child() {
  local signal=$1 what=$2 child shot=0
  child=$(saver_child)
  [ -n "$child" ] || e2e_fail "$what: the saver runs in no child process"
  kill "-$signal" "$child"
  sleep 0.1
  local deadline=$((SECONDS + WATCH_SECONDS))
  while ((SECONDS < deadline)); do
    shot=$((shot + 1))
    e2e_screenshot "$E2E_WORK/$what.$shot.png"
    black_but_board "$E2E_WORK/$what.$shot.png" ||
      e2e_fail "$what: screenshot $shot shows more than black and a board: $(e2e_box_of_content "$E2E_WORK/$what.$shot.png")"
    e2e_expect_running
  done
  e2e_wait_for 15 child_other_than "$child" || e2e_fail "$what: no new process after the old one died"
  echo "$what: $shot screenshots black but for a board; new process $(saver_child)"
}

open_prompt() {
  xdotool key space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt.$1.png" || e2e_fail "$1: no password prompt"
}

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$PASSWORD" || e2e_fail "cannot write the profile"
  e2e_start_openbox_with_focused_xev 600x450+100+100
  local before
  before=$(keys_in_xev_log)
  e2e_screenshot "$E2E_WORK/desktop.png"
  ! black_but_board "$E2E_WORK/desktop.png" || e2e_fail "xev's window does not show on the desktop"

  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  kill_child KILL killed
  open_prompt after_kill
  kill_child SEGV crashed_at_prompt
  open_prompt after_crash
  kill_child KILL killed_at_prompt
  kill_child SEGV crashed
  kill_child STOP hung
  open_prompt last
  xdotool type --delay 20 "$PASSWORD"
  xdotool key Return
  e2e_expect_exit 0
  local after
  after=$(keys_in_xev_log)
  [ "$after" -eq "$before" ] || e2e_fail "xev saw $((after - before)) key events while the saver ran"
  [ "$(grep -c "; starting it again" "$E2E_WORK/saver.err")" -eq 5 ] ||
    e2e_fail "expected a line for each of 5 restarts: $(cat "$E2E_WORK/saver.err")"
  grep -q "has said nothing for" "$E2E_WORK/saver.err" ||
    e2e_fail "no line for the process that hung: $(cat "$E2E_WORK/saver.err")"
}

e2e_main_with_peers
