#!/usr/bin/env bash
# The keyboard option grab:break_actions lets Ctrl+Alt+KP_Divide
# (XF86Ungrab) end every grab. The saver notices at once, blacks the screen
# and takes both grabs back, so what is typed next reaches neither the
# focused client (xev here) nor the desktop (a red root): it goes to the
# saver, whose grabs another client then cannot have. The real X server
# (on its dummy driver) is needed: Xvfb has no grab-breaking actions.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_X_SERVER=xorg
E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768
E2E_PEER_TOOLS="Xorg xev openbox setxkbmap xsetroot"
# Time for keys that went astray to reach xev.
NOTICE_SECONDS=0.5

# xev's events for the keys typed after the break. The release of the
# break's own keys goes to xev: nothing holds the grabs between the press
# that breaks them and the saver's taking them back.
typed_keys_in_xev_log() { grep -c -E '\(keysym 0x[0-9a-f]+, [kil]\)' "$E2E_WORK/xev.log" || true; }
grabs_taken_back() { grep -c "are the saver's again" "$E2E_WORK/saver.err" || true; }

no_red() {
  local box
  box=$(e2e_box_of_colour "$1" "#FF0000")
  [ "${box%%x*}" -eq 0 ]
}

# Another client cannot take the grab: x_peer says it was refused.
expect_grab_held() {
  local status=0
  timeout 5 "$X_PEER" "grab-$1" >"$E2E_WORK/peer-$1.out" 2>&1 || status=$?
  [ "$status" -eq 1 ] || e2e_fail "another client took the $1 (status $status): $(cat "$E2E_WORK/peer-$1.out")"
}

e2e_steps() {
  if [ "$(id -u)" != 0 ] || [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
    echo "SKIPPED: needs root and Xorg's dummy driver (xserver-xorg-video-dummy)" >&2
    exit "$E2E_SKIP"
  fi
  xsetroot -solid red
  setxkbmap -option grab:break_actions
  e2e_start_openbox_with_focused_xev 400x300+100+100
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  local taken_back
  taken_back=$(grabs_taken_back)
  xdotool key XF86Ungrab
  # Typed once the saver says it has the grabs again; how soon that is
  # depends on the machine's load, not on the saver.
  grabs_back() { [ "$(grabs_taken_back)" -gt "$taken_back" ]; }
  e2e_wait_for 30 grabs_back || e2e_fail "the saver did not take the grabs back: $(cat "$E2E_WORK/saver.err")"
  xdotool type --delay 30 "kill"
  sleep "$NOTICE_SECONDS"
  e2e_expect_running
  [ "$(typed_keys_in_xev_log)" -eq 0 ] ||
    e2e_fail "xev saw the keys typed after the grabs were broken: $(typed_keys_in_xev_log) events"
  grep -q "were taken from the saver" "$E2E_WORK/saver.err" ||
    e2e_fail "the saver did not notice: $(cat "$E2E_WORK/saver.err")"
  expect_grab_held keyboard
  expect_grab_held pointer
  e2e_wait_for_screen 5 no_red "$E2E_WORK/after.png" || e2e_fail "the desktop shows after the grabs came back"

  kill "$E2E_SAVER_PID"
  e2e_expect_exit 143
}

e2e_main_with_peers
