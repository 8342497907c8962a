#!/usr/bin/env bash
# What the running saver costs on a desktop: keldoran /s on a private Xvfb
# at 1920x1080, its CPU time and resident memory over a run (60 s unless
# given), the X server's CPU time for the same updates, and the spacing of
# the display's ticks (one glyph each while writing) from a traced run.
#   scripts/measure_cost.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
trace_seconds=20
width=1920
height=1080

scripts/setup.sh
keldoran=$(scripts/build_release.sh)

work=$(mktemp -d)
pids=()
# shellcheck source=scripts/cost_lib.sh
source scripts/cost_lib.sh
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export KELDORAN_PROFILE_DIR="$work/profile" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$KELDORAN_PROFILE_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset KELDORAN_WINDOWED KELDORAN_SCREEN KELDORAN_TRACE

status_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

ticks_per_second=$(getconf CLK_TCK)

# /s runs as two processes: the guardian (the X connection, the grabs) and
# its child (the host and the module). Both count.
"$keldoran" /s &
saver_pid=$!
pids+=("$saver_pid")
sleep 2  # start-up and the first board are not the steady state
child_pid=$(first_child "$saver_pid")
[ -n "$child_pid" ] || { echo "keldoran /s has no child process" >&2; exit 1; }
saver_start=$(cpu_ticks "$saver_pid" "$child_pid")
xvfb_start=$(cpu_ticks "$xvfb_pid")
sleep "$seconds"
saver_end=$(cpu_ticks "$saver_pid" "$child_pid")
xvfb_end=$(cpu_ticks "$xvfb_pid")
rss_kb=$(status_kb "$child_pid" VmRSS)
peak_kb=$(status_kb "$child_pid" VmHWM)
# Where the child's resident memory is: its own, the shared memory it maps,
# and the libraries' pages (shared with every program using them).
anon_kb=$(status_kb "$child_pid" RssAnon)
shmem_kb=$(status_kb "$child_pid" RssShmem)
file_kb=$(status_kb "$child_pid" RssFile)
pss_kb=$(awk '$1 == "Pss:" {print $2}' "/proc/$child_pid/smaps_rollup")
guardian_kb=$(status_kb "$saver_pid" VmRSS)
xdotool key space
wait "$saver_pid" && status=0 || status=$?

percent() { awk -v t="$1" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
echo "keldoran /s on Xvfb ${width}x${height}, ${seconds} s:"
echo "  CPU        $(percent $((saver_end - saver_start))) % of one core, guardian and child ($((saver_end - saver_start)) ticks of 1/${ticks_per_second} s)"
echo "  X server   $(percent $((xvfb_end - xvfb_start))) % of one core"
echo "  guardian   ${guardian_kb} kB resident"
echo "  child      $((rss_kb / 1024)) MB now, $((peak_kb / 1024)) MB at most (${rss_kb} kB, ${peak_kb} kB)"
echo "             ${anon_kb} kB its own, ${shmem_kb} kB of shared memory, ${file_kb} kB of libraries"
echo "             proportional share (PSS) ${pss_kb} kB"
echo "  exit       $status after a key press"

# As a hack: no guardian, the screen the window it is given; past the
# three seconds after which it lets go of its start-up pages.
"$keldoran" --root &
saver_pid=$!
pids+=("$saver_pid")
sleep 5
echo "keldoran --root on Xvfb ${width}x${height}:"
echo "  resident   $(status_kb "$saver_pid" VmRSS) kB now, $(status_kb "$saver_pid" VmHWM) kB at most," \
  "$(status_kb "$saver_pid" RssAnon) kB its own, $(status_kb "$saver_pid" RssFile) kB of libraries"
kill -TERM "$saver_pid"
wait "$saver_pid" || true

# The ticks' spacing, from the host's trace of the module's timer messages.
KELDORAN_TRACE="$work/trace.jsonl" "$keldoran" /s &
saver_pid=$!
pids+=("$saver_pid")
sleep "$trace_seconds"
xdotool key space
wait "$saver_pid" || true
grep '"dispatch":"window"' "$work/trace.jsonl" | grep '"msg":275,' |
  sed 's/.*"t":\([0-9]*\).*/\1/' |
  awk -v s="$trace_seconds" '
    NR > 1 { gap = $1 - last; n++; if (gap >= 36 && gap <= 44) near++; if (gap > worst) worst = gap; sum += gap }
    { last = $1 }
    END {
      if (n == 0) { print "  ticks      none traced"; exit }
      printf "  ticks      %d in %d s, %.1f ms apart on average, %.1f %% within 4 ms of 40, longest %d ms\n",
        n + 1, s, sum / n, 100 * near / n, worst
    }'
