#!/usr/bin/env bash
# keldoran /s on Wayland beside keldoran /s on X, in one run at 1920x1080:
# a headless sway (pixman rendering, as an unprivileged user when run as
# root) against Xvfb. For each, utime+stime of keldoran's processes and of
# the display server over a run (60 s unless given, after 3 s of start-up),
# the resident memory of the guardian's child (the host and the module) and
# of the guardian, and the ratios the Wayland presenter aims at. Then the
# first board on Wayland: from keldoran's exec to the first commit that is
# not black, as the tests' own session-lock compositor sees it (give its
# path in KELDORAN_LOCK_COMPOSITOR, from a build with tests).
#   scripts/compare_wayland_cost.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
settle=3
size=1920x1080
first_runs=5

scripts/setup.sh
keldoran=$(scripts/build_release.sh)

# shellcheck source=scripts/cost_lib.sh
source scripts/cost_lib.sh
work=$(mktemp -d)
chmod 755 "$work"
pids=()
trap cleanup EXIT

# sway and the saver on it run as nobody when we are root (sway refuses root).
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --reuid nobody --regid nogroup --clear-groups "$@"
  else
    exec "$@"
  fi
}
folder() {
  mkdir -p "$1"
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$1"; fi
  chmod "$2" "$1"
}

# X: Xvfb and keldoran on it.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/x.display" 2>/dev/null &
x_server=$!
pids+=("$x_server")
for _ in $(seq 200); do [ -s "$work/x.display" ] && break; sleep 0.05; done
mkdir -p "$work/x/profile" "$work/x/runtime"
chmod 700 "$work/x/runtime"
env -u WAYLAND_DISPLAY DISPLAY=":$(head -n1 "$work/x.display")" KELDORAN_PROFILE_DIR="$work/x/profile" \
  XDG_RUNTIME_DIR="$work/x/runtime" "$keldoran" /s &
x_saver=$!
pids+=("$x_saver")

# Wayland: sway headless and keldoran on it, from a copy nobody can run.
folder "$work/bin" 755
cp "$keldoran" "$work/bin/keldoran"
chmod 755 "$work/bin/keldoran"
folder "$work/w" 755
folder "$work/w/runtime" 700
folder "$work/w/profile" 700
echo "output HEADLESS-1 resolution $size" >"$work/w/sway.config"
chmod 644 "$work/w/sway.config"
as_user env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/w/runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/w/sway.config" >/dev/null 2>&1 &
w_server=$!
pids+=("$w_server")
socket=
for _ in $(seq 200); do
  socket=$(find "$work/w/runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
  [ -n "$socket" ] && break
  sleep 0.05
done
[ -n "$socket" ] || { echo "sway did not start" >&2; exit 1; }
as_user env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/w/runtime" WAYLAND_DISPLAY="$socket" \
  KELDORAN_PROFILE_DIR="$work/w/profile" "$work/bin/keldoran" /s &
w_saver=$!
pids+=("$w_saver")

sleep "$settle"
# shellcheck disable=SC2046  # lists of process ids
{
  x_start=$(cpu_ticks $(process_tree "$x_saver")) x_server_start=$(cpu_ticks "$x_server")
  w_start=$(cpu_ticks $(process_tree "$w_saver")) w_server_start=$(cpu_ticks "$w_server")
}
sleep "$seconds"
# shellcheck disable=SC2046
{
  x_own=$(($(cpu_ticks $(process_tree "$x_saver")) - x_start))
  x_srv=$(($(cpu_ticks "$x_server") - x_server_start))
  w_own=$(($(cpu_ticks $(process_tree "$w_saver")) - w_start))
  w_srv=$(($(cpu_ticks "$w_server") - w_server_start))
}
x_child=$(rss_kb "$(first_child "$x_saver")")
w_child=$(rss_kb "$(first_child "$w_saver")")
x_guardian=$(rss_kb "$x_saver")
w_guardian=$(rss_kb "$w_saver")

hz=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 == 0) print "-"; else printf "%.2f", a / b}'; }
echo "keldoran /s at $size, ${seconds} s after ${settle} s of start-up (load $(cut -d' ' -f1-3 /proc/loadavg)):"
row() { printf "  %-22s %8s %10s %8s %10s %12s\n" "$@"; }
row display "CPU %" "server %" "both %" "child kB" "guardian kB"
row "X11 on Xvfb" "$(percent "$x_own")" "$(percent "$x_srv")" "$(percent $((x_own + x_srv)))" \
  "$x_child" "$x_guardian"
row "Wayland on sway" "$(percent "$w_own")" "$(percent "$w_srv")" "$(percent $((w_own + w_srv)))" \
  "$w_child" "$w_guardian"
echo "Aims: CPU with the server, Wayland/X11 $(ratio $((w_own + w_srv)) $((x_own + x_srv))) (at most 1.2);" \
  "the child's RSS, Wayland minus X11 $((w_child - x_child)) kB (at most 1024)"

for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait 2>/dev/null || true
pids=()

compositor=${KELDORAN_LOCK_COMPOSITOR:-}
if [ -z "$compositor" ] || [ ! -x "$compositor" ]; then
  echo "First board on Wayland: not measured (KELDORAN_LOCK_COMPOSITOR names no compositor)"
  exit 0
fi
firsts=()
for run in $(seq "$first_runs"); do
  dir="$work/first-$run"
  mkdir -p "$dir/runtime" "$dir/profile"
  chmod 700 "$dir/runtime"
  XDG_RUNTIME_DIR="$dir/runtime" "$compositor" >"$dir/compositor.log" 2>&1 &
  pids+=("$!")
  for _ in $(seq 200); do grep -q '^socket ' "$dir/compositor.log" && break; sleep 0.01; done
  socket=$(awk '/^socket /{print $2}' "$dir/compositor.log")
  started=$(date +%s%3N)
  env -u DISPLAY XDG_RUNTIME_DIR="$dir/runtime" WAYLAND_DISPLAY="$socket" \
    KELDORAN_PROFILE_DIR="$dir/profile" "$keldoran" /s &
  pids+=("$!")
  for _ in $(seq 500); do grep -q '^drawn at ' "$dir/compositor.log" && break; sleep 0.01; done
  drawn=$(awk '/^drawn at /{print $3; exit}' "$dir/compositor.log")
  firsts+=("$((drawn - started))")
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
done
echo "First board on Wayland (ext-session-lock), exec to the first commit not black, $first_runs starts:" \
  "$(starts_summary "${firsts[@]}") (at most 60 ms; 40 of them the module's first tick)"
