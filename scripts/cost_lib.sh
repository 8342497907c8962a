# shellcheck shell=bash
# The measuring steps the cost scripts share: the processes of a program and
# what they use, and the end of a run. Sourced, not run.

# A process and all its descendants.
process_tree() {
  local pid=$1 child
  echo "$pid"
  cat /proc/"$pid"/task/*/children 2>/dev/null | tr ' ' '\n' | while read -r child; do
    if [ -n "$child" ]; then process_tree "$child"; fi
  done
}
# utime + stime of processes, in clock ticks.
cpu_ticks() {
  local pid total=0
  for pid in "$@"; do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
rss_kb() { awk '$1 == "VmRSS:" {print $2}' "/proc/$1/status" 2>/dev/null || true; }
# The guardian's child, the process that runs the host and the module.
first_child() { cat /proc/"$1"/task/*/children 2>/dev/null | awk 'NR == 1 {print $1}'; }

# The fastest and the median of some starts' milliseconds, then all of them.
starts_summary() {
  local sorted
  sorted=$(printf '%s\n' "$@" | sort -g)
  echo "min $(head -n1 <<<"$sorted") ms, median $(sed -n "$((($# + 1) / 2))p" <<<"$sorted") ms ($*)"
}

# Stops the processes the script started (its `pids`) and removes its `work`
# folder; the script runs it on EXIT.
# shellcheck disable=SC2154  # pids and work are the script's own
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
