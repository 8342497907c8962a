# Shared by the end-to-end tests on Wayland: a headless sway (or weston) of
# the test's own, run as an unprivileged user (sway refuses root) in a
# runtime folder of its own; the saver and the clients around it run as
# that user too, from a copy of the programs it can reach (the build tree
# may sit in a folder only root enters). Keys go in through wtype, the
# screen comes out through grim. Sourced after e2e_lib.sh; the test calls
# wl_main.
WL_USER=nobody
WL_GROUP=nogroup

# Runs a command as the compositor's user, in its session.
wl_run() { (wl_exec "$@"); }

# The same in the background, its process id the command's own (setpriv and
# env go on as the command): $! is what a signal should reach.
wl_spawn() { wl_exec "$@" & }

# shellcheck disable=SC2206 # WL_EXTRA_ENV: NAME=VALUE words
wl_exec() {
  local command=(env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$WL_RUNTIME"
    WAYLAND_DISPLAY="${WL_DISPLAY:-}" KELDORAN_PROFILE_DIR="$KELDORAN_PROFILE_DIR"
    ASAN_OPTIONS="$ASAN_OPTIONS" LANG=C.UTF-8 ${WL_EXTRA_ENV:-})
  if [ "$(id -u)" -eq 0 ]; then
    command=(setpriv --reuid "$WL_USER" --regid "$WL_GROUP" --clear-groups "${command[@]}")
  fi
  # Nothing the test was handed stays open in what it starts (a caller's
  # lock, say), should one of them outlive the test.
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
  done
  exec "${command[@]}" "$@"
}

# A folder for the compositor's user: its own, or one it may enter.
wl_folder() {
  local dir=$1 mode=$2
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then chown "$WL_USER:$WL_GROUP" "$dir"; fi
  chmod "$mode" "$dir"
}

wl_prepare() {
  E2E_WORK=$(mktemp -d)
  chmod 755 "$E2E_WORK"
  WL_RUNTIME="$E2E_WORK/runtime"
  wl_folder "$WL_RUNTIME" 700
  export KELDORAN_PROFILE_DIR="$E2E_WORK/profile"
  wl_folder "$KELDORAN_PROFILE_DIR" 700
  wl_folder "$E2E_WORK/bin" 755
  cp "$KELDORAN" "$E2E_WORK/bin/keldoran"
  chmod 755 "$E2E_WORK/bin/keldoran"
  WL_KELDORAN="$E2E_WORK/bin/keldoran"
  unset DISPLAY WAYLAND_DISPLAY
}

wl_socket_up() {
  local socket
  for socket in "$WL_RUNTIME"/wayland-*; do
    case $socket in *.lock) continue ;; esac
    if [ -S "$socket" ]; then
      WL_DISPLAY=$(basename "$socket")
      return 0
    fi
  done
  return 1
}

# sway on one headless output of WIDTHxHEIGHT; more lines of its
# configuration may follow.
wl_start_sway() {
  local size=$1
  shift
  {
    echo "output HEADLESS-1 resolution $size position 0 0"
    printf '%s\n' "$@"
  } >"$E2E_WORK/sway.config"
  chmod 644 "$E2E_WORK/sway.config"
  wl_spawn env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$E2E_WORK/sway.config" >"$E2E_WORK/compositor.log" 2>&1
  WL_COMPOSITOR_PID=$!
  e2e_wait_for 10 wl_socket_up || e2e_fail "sway did not start: $(tail -5 "$E2E_WORK/compositor.log")"
}

wl_start_weston() {
  wl_spawn weston --backend=headless-backend.so --width=1280 --height=720 --idle-time=0 \
    --no-config >"$E2E_WORK/compositor.log" 2>&1
  WL_COMPOSITOR_PID=$!
  e2e_wait_for 10 wl_socket_up || e2e_fail "weston did not start: $(tail -5 "$E2E_WORK/compositor.log")"
}

wl_stop_compositor() {
  kill "$WL_COMPOSITOR_PID" 2>/dev/null || true
  wait "$WL_COMPOSITOR_PID" 2>/dev/null || true
  WL_COMPOSITOR_PID=
  WL_DISPLAY=
  rm -rf "${WL_RUNTIME:?}"/*
}

# wl_protect_saver PASSWORD: a profile that asks for PASSWORD ($PROTECT_SAVER
# writes it), owned by the user the saver runs as.
wl_protect_saver() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$1" || e2e_fail "cannot write the profile"
  [ "$(id -u)" -ne 0 ] || chown -R "$WL_USER:$WL_GROUP" "$KELDORAN_PROFILE_DIR"
}

wl_swaymsg() {
  wl_run env SWAYSOCK="$(ls "$WL_RUNTIME"/sway-ipc.*.sock)" swaymsg "$@" >/dev/null
}

# Keys as a person types them: wtype's keyboard joins the seat first, so
# the first key is not pressed before any client hears of the keyboard.
wl_type() { wl_run wtype -s 200 "$@"; }

e2e_screenshot() { wl_run grim - >"$1"; }

# The desktop shows: most of the screen is not black.
wl_desktop_shown() { [ "$(wl_share_not_black "$1")" -ge 50 ]; }

# A board and, around it, black: nothing else of the screen has content.
wl_board_alone() {
  local box width height
  box=$(e2e_box_of_content "$1")
  IFS='x+' read -r width height _ <<<"$box"
  [ "$width" -gt 0 ] && [ "$width" -lt 1000 ] && [ "$height" -lt 800 ]
}

# The percentage of a screenshot's pixels that are not black.
wl_share_not_black() {
  convert "$1" -alpha off -fill white +opaque black -colorspace gray -format '%[fx:int(mean*100)]' info:
}

e2e_start_saver() {
  wl_spawn "$WL_KELDORAN" "$@" >"$E2E_WORK/saver.out" 2>"$E2E_WORK/saver.err"
  E2E_SAVER_PID=$!
}

# A client of the desktop, kept running in the background.
wl_start_client() {
  local name=$1
  shift
  wl_spawn stdbuf -oL "$@" >"$E2E_WORK/$name.out" 2>&1
  WL_CLIENT_PIDS="${WL_CLIENT_PIDS:-} $!"
}

wl_cleanup() {
  local pid
  if [ -n "${E2E_SAVER_PID:-}" ] && e2e_saver_running; then
    kill "$E2E_SAVER_PID" 2>/dev/null || true
    wait "$E2E_SAVER_PID" 2>/dev/null || true
  fi
  for pid in ${WL_CLIENT_PIDS:-} ${WL_COMPOSITOR_PID:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "${E2E_KEEP:-}" ]; then
    echo "kept: $E2E_WORK" >&2
  elif [ -n "${E2E_WORK:-}" ]; then
    rm -rf "$E2E_WORK"
  fi
}

# WL_TOOLS: what the test needs besides setpriv, grim and ImageMagick.
wl_main() {
  KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
  # shellcheck disable=SC2086 # a list of names
  e2e_require setpriv grim convert ${WL_TOOLS:-}
  trap wl_cleanup EXIT
  wl_prepare
  e2e_steps
  echo "PASS"
}
