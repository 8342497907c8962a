#!/usr/bin/env bash
# keldoran /s beside an xscreensaver hack (phosphor -root), side by side in
# one run, each program on its own Xvfb, at 1920x1080 and at 3840x2160:
# utime+stime of every process of the program and of its X server over a
# run (60 s unless given, after 3 s of start-up), the resident memory of
# keldoran's two processes (the guardian, and its child that runs the host
# and the module) and of phosphor, and the ratios the saver aims at. Then,
# at 1920x1080, the time from keldoran's exec to the first pixel that is
# not black on the screen, seen from outside, over a few starts.
# The same for keldoran magnified twice (KELDORAN_SCALE=2, as a desktop
# at Xft.dpi 192 has it): the first board at 3840x2160 too.
#   scripts/compare_cost.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
settle=3
sizes=(1920x1080 3840x2160)
phosphor=/usr/libexec/xscreensaver/phosphor

scripts/setup.sh
[ -x "$phosphor" ] || { echo "$phosphor is missing (xscreensaver-data-extra)" >&2; exit 1; }
built=$(scripts/build_release.sh --first-pixel)
keldoran=${built%%$'\n'*}
first_pixel=${built#*$'\n'}
first_runs=5

# shellcheck source=scripts/cost_lib.sh
source scripts/cost_lib.sh
work=$(mktemp -d)
pids=()
trap cleanup EXIT

# Starts an Xvfb of the size; sets server_pid and server_display.
start_server() {
  local name=$1 size=$2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/$name.display" 2>/dev/null &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 200); do [ -s "$work/$name.display" ] && break; sleep 0.05; done
  [ -s "$work/$name.display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  server_display=":$(head -n1 "$work/$name.display")"
}

declare -A program_pid server_of
programs=(keldoran keldoran-x2 phosphor)
for size in "${sizes[@]}"; do
  for program in "${programs[@]}"; do
    name="$program-$size"
    start_server "$name" "$size"
    server_of[$name]=$server_pid
    mkdir -p "$work/$name/profile" "$work/$name/runtime"
    chmod 700 "$work/$name/runtime"
    if [[ $program == keldoran* ]]; then
      scale=auto
      [ "$program" = keldoran-x2 ] && scale=2
      DISPLAY=$server_display KELDORAN_PROFILE_DIR="$work/$name/profile" \
        XDG_RUNTIME_DIR="$work/$name/runtime" KELDORAN_SCALE=$scale "$keldoran" /s &
    else
      DISPLAY=$server_display "$phosphor" -root &
    fi
    program_pid[$name]=$!
    pids+=("$!")
  done
done

sleep "$settle"
declare -A start_cpu start_server_cpu end_cpu end_server_cpu rss guardian_rss
for name in "${!program_pid[@]}"; do
  # shellcheck disable=SC2046  # a list of process ids
  start_cpu[$name]=$(cpu_ticks $(process_tree "${program_pid[$name]}"))
  start_server_cpu[$name]=$(cpu_ticks "${server_of[$name]}")
done
sleep "$seconds"
for name in "${!program_pid[@]}"; do
  # shellcheck disable=SC2046
  end_cpu[$name]=$(cpu_ticks $(process_tree "${program_pid[$name]}"))
  end_server_cpu[$name]=$(cpu_ticks "${server_of[$name]}")
  if [[ $name == keldoran-* ]]; then
    guardian_rss[$name]=$(rss_kb "${program_pid[$name]}")
    child=$(first_child "${program_pid[$name]}")
    rss[$name]=
    if [ -n "$child" ]; then rss[$name]=$(rss_kb "$child"); fi
  else
    guardian_rss[$name]=-
    rss[$name]=$(rss_kb "${program_pid[$name]}")
  fi
  : "${rss[$name]:=?}" "${guardian_rss[$name]:=?}"
done

hz=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a !~ /^[0-9]+$/ || b + 0 == 0) print "-"; else printf "%.2f", a / b}'; }
difference() { awk -v a="$1" -v b="$2" 'BEGIN {if (a b ~ /^[0-9]+$/) print a - b; else print "?"}'; }
echo "Side by side on Xvfb, ${seconds} s after ${settle} s of start-up (load $(cut -d' ' -f1-3 /proc/loadavg)):"
# RSS: keldoran's child (host and module) and phosphor; the guardian apart.
row() { printf "  %-10s %-12s %8s %8s %8s %8s %12s\n" "$@"; }
row size program "CPU %" "X CPU %" "both %" "RSS kB" "guardian kB"
declare -A both
for size in "${sizes[@]}"; do
  for program in "${programs[@]}"; do
    name="$program-$size"
    own=$((end_cpu[$name] - start_cpu[$name]))
    server=$((end_server_cpu[$name] - start_server_cpu[$name]))
    both[$name]=$((own + server))
    row "$size" "$program" "$(percent "$own")" "$(percent "$server")" "$(percent "${both[$name]}")" \
      "${rss[$name]}" "${guardian_rss[$name]}"
  done
done
echo "Ratios and aims (in brackets):"
for size in "${sizes[@]}"; do
  echo "  $size  CPU keldoran/phosphor $(ratio "${both[keldoran-$size]}" "${both[phosphor-$size]}") (at most 0.15)," \
    "RSS child/phosphor $(ratio "${rss[keldoran-$size]}" "${rss[phosphor-$size]}") (at most 1)," \
    "guardian ${guardian_rss[keldoran-$size]} kB (under 4096)"
done
echo "  child's RSS at ${sizes[1]} minus at ${sizes[0]}:" \
  "$(difference "${rss[keldoran-${sizes[1]}]}" "${rss[keldoran-${sizes[0]}]}") kB (at most 1024)"
for size in "${sizes[@]}"; do
  echo "  $size  magnified twice: CPU x2/x1 $(ratio "${both[keldoran-x2-$size]}" "${both[keldoran-$size]}") (flat)," \
    "child's RSS x2 minus x1 $(difference "${rss[keldoran-x2-$size]}" "${rss[keldoran-$size]}") kB (at most 1024)"
done

# The first board, as a user sees it: from keldoran's exec to the first
# pixel that is not black (the black covers come first), polled about
# every millisecond by an X client of its own; each start on a screen of
# its own, fresh from the last one's end.
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait 2>/dev/null || true
pids=()
# first_boards SIZE SCALE: the starts' milliseconds, and their summary.
first_boards() {
  local size=$1 scale=$2 run name firsts=()
  for run in $(seq "$first_runs"); do
    name=first-$size-$scale-$run
    start_server "$name" "$size"
    mkdir -p "$work/$name/profile" "$work/$name/runtime"
    chmod 700 "$work/$name/runtime"
    KELDORAN_PROFILE_DIR="$work/$name/profile" XDG_RUNTIME_DIR="$work/$name/runtime" \
      KELDORAN_SCALE=$scale "$first_pixel" "$server_display" "$keldoran" /s \
      >"$work/$name.ms" 2>"$work/$name.err" &
    pids+=("$!")
    wait "$!" || { echo "first pixel, start $run: $(cat "$work/$name.err")" >&2; exit 1; }
    firsts+=("$(cat "$work/$name.ms")")
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  done
  echo "First board at $size, scale $scale, exec to the first pixel not black, $first_runs starts:" \
    "$(starts_summary "${firsts[@]}") (at most 60 ms; 40 of them the module's first tick)"
}
first_boards 1920x1080 auto
first_boards 3840x2160 2
