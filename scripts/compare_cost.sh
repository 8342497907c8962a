#!/usr/bin/env bash
# keldoran /s beside an xscreensaver hack (phosphor -root), side by side in
# one run, each program on its own Xvfb, at 1920x1080 and at 3840x2160:
# utime+stime of every process of the program and of its X server over a
# run (60 s unless given, after 3 s of start-up), the resident memory of
# the process that runs the host and the module, and the ratios the saver
# aims at. Then the time from the host's start to the first board, traced.
#   scripts/compare_cost.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
settle=3
sizes=(1920x1080 3840x2160)
phosphor=/usr/libexec/xscreensaver/phosphor

scripts/setup.sh
[ -x "$phosphor" ] || { echo "$phosphor is missing (xscreensaver-data-extra)" >&2; exit 1; }
keldoran=$(scripts/build_release.sh)

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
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

# A process and all its descendants.
process_tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do process_tree "$child"; done
}
# utime + stime of processes, in clock ticks.
cpu_ticks() {
  local pid total=0
  for pid in "$@"; do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
rss_kb() { awk '$1 == "VmRSS:" {print $2}' "/proc/$1/status"; }

declare -A program_pid server_of
for size in "${sizes[@]}"; do
  for program in keldoran phosphor; do
    name="$program-$size"
    start_server "$name" "$size"
    server_of[$name]=$server_pid
    mkdir -p "$work/$name/profile" "$work/$name/runtime"
    chmod 700 "$work/$name/runtime"
    if [ "$program" = keldoran ]; then
      DISPLAY=$server_display KELDORAN_PROFILE_DIR="$work/$name/profile" \
        XDG_RUNTIME_DIR="$work/$name/runtime" "$keldoran" /s &
    else
      DISPLAY=$server_display "$phosphor" -root &
    fi
    program_pid[$name]=$!
    pids+=("$!")
  done
done

sleep "$settle"
declare -A start_cpu start_server_cpu end_cpu end_server_cpu rss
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
  # The process that runs the host and the module (with a guardian: its
  # child) is the one whose memory counts.
  rss[$name]=$(rss_kb "${program_pid[$name]}")
done

hz=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b == 0) print "-"; else printf "%.2f", a / b}'; }
echo "Side by side on Xvfb, ${seconds} s after ${settle} s of start-up (load $(cut -d' ' -f1-3 /proc/loadavg)):"
printf "  %-10s %-20s %10s %10s %10s %10s\n" size program "CPU %" "X CPU %" "both %" "RSS kB"
declare -A both
for size in "${sizes[@]}"; do
  for program in keldoran phosphor; do
    name="$program-$size"
    own=$((end_cpu[$name] - start_cpu[$name]))
    server=$((end_server_cpu[$name] - start_server_cpu[$name]))
    both[$name]=$((own + server))
    printf "  %-10s %-20s %10s %10s %10s %10s\n" "$size" "$program" "$(percent "$own")" \
      "$(percent "$server")" "$(percent "${both[$name]}")" "${rss[$name]}"
  done
done
echo "Ratios (aims in brackets):"
for size in "${sizes[@]}"; do
  echo "  $size  CPU keldoran/phosphor $(ratio "${both[keldoran-$size]}" "${both[phosphor-$size]}") (at most 0.15)," \
    "RSS keldoran/phosphor $(ratio "${rss[keldoran-$size]}" "${rss[phosphor-$size]}") (at most 1)"
done
echo "  RSS at ${sizes[1]} minus at ${sizes[0]}: $((rss[keldoran-${sizes[1]}] - rss[keldoran-${sizes[0]}])) kB (at most 1024)"

# The first board: the host's clock starts as the program opens the display;
# the first tick copies the board and it is sent as the host waits again.
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait 2>/dev/null || true
pids=()
start_server trace 1920x1080
mkdir -p "$work/trace/profile" "$work/trace/runtime"
chmod 700 "$work/trace/runtime"
DISPLAY=$server_display KELDORAN_PROFILE_DIR="$work/trace/profile" XDG_RUNTIME_DIR="$work/trace/runtime" \
  KELDORAN_TRACE="$work/trace.jsonl" "$keldoran" /s &
pids+=("$!")
sleep 2
first=$(grep '"dispatch":"window"' "$work/trace.jsonl" | grep -m1 '"msg":275,' | sed 's/.*"t":\([0-9]*\).*/\1/')
echo "First board at 1920x1080: ${first:-?} ms after the host's start (at most 60 ms after exec; 40 of them the first tick)"
