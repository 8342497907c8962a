# Sourced by each Wine test: the build's shared prefix, a display of the
# test's own, waiting with time limits, and clean-up at exit.
#   source session.sh WINE_DIR TEST_NAME
wine_dir=$1
work="$wine_dir/$2"
export WINEPREFIX="$wine_dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
windows_dir="$WINEPREFIX/drive_c/windows"

if [ -f "$wine_dir/unavailable" ]; then
  echo "SKIPPED: Wine cannot start on this machine: $(cat "$wine_dir/unavailable")"
  exit 77
fi
if [ ! -f "$wine_dir/ready" ]; then
  echo "FAILED: the Wine prefix was not made (the wine_prefix test sets it up)"
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"

# The user's application data (%APPDATA%), where keldoran.scr keeps its
# settings: the prefix's one user folder that is not Public.
appdata_dir=""
for folder in "$WINEPREFIX"/drive_c/users/*/AppData/Roaming; do
  case "$folder" in */users/Public/*) continue ;; esac
  appdata_dir=$folder
done
if [ -z "$appdata_dir" ]; then
  echo "FAILED: the Wine prefix has no user application data folder"
  exit 1
fi
user_ini="$appdata_dir/Keldoran/control.ini"
windows_ini="$windows_dir/control.ini"

# No settings from an earlier test, in either place.
forget_settings() {
  rm -f "$windows_ini"
  rm -rf "$appdata_dir/Keldoran"
}

# What a failure leaves to go on: whether the program still runs, the
# windows on the display and what Wine printed.
describe_state() {
  [ -n "${program_pid:-}" ] || return 0
  if program_gone; then echo "the program has ended"; else echo "the program still runs"; fi
  echo "visible windows: $(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null |
    paste -sd '|' - || true)"
  [ -s "$work/program.log" ] && { echo "its output:"; tail -n 20 "$work/program.log"; }
  return 0
}

fail() {
  echo "FAILED: $*"
  describe_state
  exit 1
}

# wait_for SECONDS COMMAND...: true once COMMAND succeeds, false at the limit.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

xvfb_pid=""
xephyr_pid=""
finish() {
  wineserver -k >/dev/null 2>&1 || true
  local server
  for server in $xephyr_pid $xvfb_pid; do
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
}
trap finish EXIT
# One Wine server for the whole test, up until finish: a program started
# just as the server winds down after the one before can fail to start.
wineserver -p </dev/null >/dev/null 2>&1

# A black screen of its own (-br), on the first free display number;
# 1024x768 unless a size is given. No reset when the last client goes: a
# client that connects while the server resets is hung up on.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -br -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# Two monitors side by side inside the display (Xephyr with Xinerama; its
# RandR is off so that Wine lists the monitors from Xinerama): SIZE_A at
# 0,0 and SIZE_B right of it, on a white root so that an uncovered monitor
# shows.
#   start_two_monitors SIZE_A SIZE_B
start_two_monitors() {
  Xephyr -displayfd 3 -screen "$1" -screen "$2" +xinerama -extension RANDR -wr -nolisten tcp -noreset \
    3>"$work/monitors" 2>"$work/xephyr.log" &
  xephyr_pid=$!
  wait_for 20 test -s "$work/monitors" || fail "Xephyr did not start: $(cat "$work/xephyr.log")"
  export DISPLAY=":$(head -n 1 "$work/monitors")"
}

# start_program EXE ARGS...: runs it under Wine in the background.
start_program() {
  wine "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

program_gone() {
  ! kill -0 "$program_pid" 2>/dev/null
}

# expect_exit SECONDS CODE: the program ends within the time with CODE.
expect_exit() {
  wait_for "$1" program_gone || fail "the program did not end within $1 s"
  local code=0
  wait "$program_pid" || code=$?
  [ "$code" -eq "$2" ] || fail "the program ended with $code, expected $2"
}

# Visible X windows whose title is exactly $1.
windows_titled() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# The share of the screen (or of the part WxH+X+Y) that is not black, in
# per cent.
lit_percent() {
  import -window root "$work/screen.png" 2>/dev/null || return 1
  convert "$work/screen.png" ${1:+-crop "$1" +repage} -colorspace gray -threshold 4% \
    -format '%[fx:int(mean*100)]' info:
}

has_windows() {
  [ "$(windows_titled "$1")" -eq "$2" ]
}

# Gives the X input focus to the newest visible window titled $1, so that
# typed keys reach it without a window manager.
focus_window() {
  local window
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
  [ -n "$window" ] || fail "no window titled \"$1\" to type into"
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# open_configure SCR [CONTEXT]: starts SCR's configure dialog, titled
# $title, and waits for it; CONTEXT leads any failure message.
open_configure() {
  start_program "$1" /c
  wait_for 40 has_windows "$title" 1 || fail "${2:-}no configure dialog"
}

# open_change_password [CONTEXT]: in the open configure dialog, turns
# protection on (Set Password is open to a protected saver only) and opens
# the change-password dialog.
open_change_password() {
  focus_window "$title"
  xdotool key space Tab space
  wait_for 20 has_windows "Change Password" 1 || fail "${1:-}Set Password opened nothing"
}

# The saver's board is up: a good part of the black screen is lit, not all.
board_shown() {
  local lit
  lit=$(lit_percent) || return 1
  [ "$lit" -ge 3 ] && [ "$lit" -le 60 ]
}

# A hash of the screen's pixels.
screen_signature() {
  import -window root png:- 2>/dev/null | identify -format '%#' -
}

# Typing as a person does, a key at a time.
type_text() {
  xdotool type --delay 60 "$1"
}

# A Windows path for a file of ours, for a program that starts it.
windows_path() {
  winepath -w "$1" 2>/dev/null
}
