# Shared by the end-to-end tests: a private X server, the saver under it,
# real input through xdotool and looks at the screen through ImageMagick.
# Sourced; the test script defines its steps and calls e2e_main.
#
# The programs a test drives come from named settings, which the build sets
# for every test (tests/CMakeLists.txt); by hand, set those the test reads:
#   KELDORAN_E2E_BINARY          keldoran, the program under test
#   KELDORAN_E2E_PROTECT_SAVER   writes a password into a profile directory
#   KELDORAN_E2E_FOREIGN_WINDOW  another client's window for a hack
#   KELDORAN_E2E_X_PEER          another X client: grabs, windows, the server's saver
#   KELDORAN_E2E_HOLD_AFTER_RUN  keldoran-sim that stays after the module ends
#   KELDORAN_E2E_SIM             keldoran-sim
#   KELDORAN_E2E_FIRST_PIXEL     the first-pixel timer (tools/first_pixel/)
# e.g. KELDORAN_E2E_BINARY=build-test/host/present/keldoran bash tests/e2e/board_test.sh
set -euo pipefail

E2E_SKIP=77
E2E_SCREEN_WIDTH=${E2E_SCREEN_WIDTH:-1920}
E2E_SCREEN_HEIGHT=${E2E_SCREEN_HEIGHT:-1080}
# The sanitizer build's run-time leaves X's and SDL's one-off allocations
# alone; the host's own leaks are the unit tests' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

e2e_fail() {
  echo "FAIL: $*" >&2
  # What was on the screen then, for E2E_KEEP=1.
  if [ -n "${E2E_XVFB_PID:-}" ] && [ -n "${E2E_WORK:-}" ]; then
    import -window root "$E2E_WORK/failure.png" 2>/dev/null || true
  fi
  exit 1
}

e2e_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)" >&2
      exit "$E2E_SKIP"
    fi
  done
}

# Polls `condition...` every 50 ms until it succeeds or `seconds` pass.
e2e_wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= deadline)); then return 1; fi
    sleep 0.05
  done
}

# The real X server (Xorg) on its dummy driver, for what Xvfb leaves out
# (the keyboard's grab-breaking actions): E2E_X_SERVER=xorg, as root.
e2e_start_xorg() {
  local number=$1
  cat >"$E2E_WORK/xorg.conf" <<EOF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
  EndSubSection
EndSection
EOF
  Xorg ":$number" -displayfd 3 -config "$E2E_WORK/xorg.conf" -logfile "$E2E_WORK/xorg.log" \
    -nolisten tcp -noreset -novtswitch -sharevts -r 3>"$E2E_WORK/display" \
    2>"$E2E_WORK/xvfb.log" &
}

# One attempt at an X server on display :$1; true once clients can connect.
e2e_try_x() {
  local number=$1 ready_file="$E2E_WORK/display"
  rm -f "$ready_file"
  if [ "${E2E_X_SERVER:-}" = xorg ]; then
    e2e_start_xorg "$number"
  else
    # No auto-repeat: on a busy machine a key held a little long would type
    # its character twice. No reset when the last client goes: a client
    # that connects while the server resets is hung up on.
    Xvfb ":$number" -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" \
      -nolisten tcp -noreset -r 3>"$ready_file" 2>"$E2E_WORK/xvfb.log" &
  fi
  E2E_XVFB_PID=$!
  if e2e_wait_for 10 test -s "$ready_file" && xdpyinfo -display ":$number" >/dev/null 2>&1; then
    return 0
  fi
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_XVFB_PID=
  return 1
}

e2e_start_x() {
  E2E_WORK=$(mktemp -d)
  # A display number of its own, picked at random from a wide range: a
  # number another test's server has only just given up can still lose its
  # socket to that server's exit, and servers that take the lowest free
  # number would meet there.
  local attempt number started=
  for attempt in 1 2 3 4 5 6 7 8; do
    number=$((1000 + RANDOM % 30000))
    [ -e "/tmp/.X$number-lock" ] && continue
    if e2e_try_x "$number"; then
      started=1
      break
    fi
  done
  [ -n "$started" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  export KELDORAN_PROFILE_DIR="$E2E_WORK/profile"
  export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
  mkdir -p "$KELDORAN_PROFILE_DIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

e2e_cleanup() {
  if [ -n "${E2E_SAVER_PID:-}" ] && e2e_saver_running; then
    kill "$E2E_SAVER_PID" 2>/dev/null || true
    wait "$E2E_SAVER_PID" 2>/dev/null || true
  fi
  if [ -n "${E2E_XVFB_PID:-}" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${E2E_KEEP:-}" ]; then
    echo "kept: $E2E_WORK" >&2
  elif [ -n "${E2E_WORK:-}" ]; then
    rm -rf "$E2E_WORK"
  fi
}

# Starts keldoran with the given command line in the background.
e2e_start_saver() {
  "$KELDORAN" "$@" >"$E2E_WORK/saver.out" 2>"$E2E_WORK/saver.err" &
  E2E_SAVER_PID=$!
}

# Running, and not merely a zombie that has ended but is not yet reaped.
e2e_saver_running() {
  local state
  state=$(awk '{print $3}' "/proc/$E2E_SAVER_PID/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}
e2e_saver_ended() { ! e2e_saver_running; }

# Waits for the saver to end and checks its exit status.
e2e_expect_exit() {
  local expected=$1 seconds=${2:-10}
  if ! e2e_wait_for "$seconds" e2e_saver_ended; then
    e2e_fail "keldoran still runs after ${seconds}s; expected it to end with $expected"
  fi
  local status=0
  wait "$E2E_SAVER_PID" || status=$?
  E2E_SAVER_PID=
  if [ "$status" -ne "$expected" ]; then
    e2e_fail "keldoran ended with $status, expected $expected; stderr: $(cat "$E2E_WORK/saver.err")"
  fi
}

e2e_expect_running() {
  e2e_saver_running || e2e_fail "keldoran ended early; stderr: $(cat "$E2E_WORK/saver.err")"
}

# The password prompt and the notice over it. A dialog is up: a large patch
# of the dialog face colour. The notice: another dialog than the prompt
# (whose active frame the test keeps in E2E_PROMPT_FRAME) is the active one.
E2E_DIALOG_FACE="#C0C0C0"
E2E_ACTIVE_FRAME="#000080"  # the frame and caption of the active dialog
e2e_dialog_shown() {
  local box width height
  box=$(e2e_box_of_colour "$1" "$E2E_DIALOG_FACE")
  IFS='x+' read -r width height _ <<<"$box"
  [ "$width" -ge 150 ] && [ "$height" -ge 80 ]
}
e2e_no_dialog_shown() { ! e2e_dialog_shown "$1"; }
e2e_notice_shown() {
  local frame
  frame=$(e2e_box_of_colour "$1" "$E2E_ACTIVE_FRAME")
  e2e_dialog_shown "$1" && [ "$frame" != "$E2E_PROMPT_FRAME" ] && [ "${frame%%x*}" -gt 100 ]
}

# Kills every process the guardian starts as soon as it is seen, until the
# guardian gives up; then checks that it still runs, starts nothing more, and
# said two restarts and the line giving up. $1 names the function listing
# the guardian's children.
e2e_expect_guardian_gives_up() {
  local children=$1 deadline=$((SECONDS + 30)) child
  until grep -q "not starting it again" "$E2E_WORK/saver.err"; do
    ((SECONDS < deadline)) || e2e_fail "the guardian never gave up: $(cat "$E2E_WORK/saver.err")"
    for child in $("$children"); do kill -KILL "$child" 2>/dev/null || true; done
    sleep 0.01
  done
  e2e_expect_running
  sleep 1
  [ -z "$("$children")" ] || e2e_fail "a process was started after the guardian gave up"
  [ "$(grep -c "; starting it again" "$E2E_WORK/saver.err")" -eq 2 ] &&
    [ "$(wc -l <"$E2E_WORK/saver.err")" -eq 3 ] ||
    e2e_fail "expected two restarts and the line giving up: $(cat "$E2E_WORK/saver.err")"
}

# The ids of keldoran's mapped windows, bottom first (a covering saver's are
# on the Composite overlay, where xdotool does not look).
e2e_saver_windows() { "${KELDORAN_E2E_X_PEER:?is the helper X client}" windows-of "$E2E_SAVER_PID" 2>/dev/null; }
e2e_saver_window_mapped() { e2e_saver_windows >/dev/null; }
# Their places, WxH+X+Y, one a line.
e2e_saver_window_boxes() { "${KELDORAN_E2E_X_PEER:?is the helper X client}" boxes-of "$E2E_SAVER_PID" 2>/dev/null; }

# The id of keldoran's X window once it is mapped.
e2e_window() {
  local id
  e2e_wait_for 10 e2e_saver_window_mapped ||
    e2e_fail "no keldoran window appeared; stderr: $(cat "$E2E_WORK/saver.err")"
  id=$(e2e_saver_windows | head -n1)
  echo "$id"
}

e2e_screenshot() { import -window root "$1"; }

# The bounding box "WxH+X+Y" of the pixels of one exact colour ("#RRGGBB")
# on a screenshot; "0x0+0+0" when there are none.
e2e_box_of_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%@' info: 2>/dev/null
}

# The bounding box of everything that is not black.
e2e_box_of_content() {
  convert "$1" -fill white +opaque black -format '%@' info: 2>/dev/null
}

# Something not black is shown (a screen of one colour has an empty box,
# "0x0+W+H", not "0x0+0+0").
e2e_some_board_shown() {
  local box
  box=$(e2e_box_of_content "$1")
  [ "${box%%x*}" -gt 0 ]
}

# Takes screenshots until `predicate FILE` holds for one of them.
e2e_wait_for_screen() {
  local seconds=$1 predicate=$2 file=$3
  local deadline=$((SECONDS + seconds))
  while :; do
    e2e_screenshot "$file"
    if "$predicate" "$file"; then return 0; fi
    if ((SECONDS >= deadline)); then return 1; fi
    sleep 0.1
  done
}

e2e_main() {
  KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
  e2e_require Xvfb xdpyinfo xdotool import convert
  trap e2e_cleanup EXIT
  e2e_start_x
  e2e_steps
  echo "PASS"
}
