#!/usr/bin/env bash
# Measures what the game costs while the player does nothing: CPU seconds over 10 s of the idle
# menu, polling passes per second (one wait for the host per pass, counted as the poll system
# calls it makes), and the time from start to the first frame. Usage: bench/idle_cost.sh [binary]
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-$source_dir/build/release/mojitsunagi}
source "$source_dir/tests/e2e/lib.bash" "$binary"

clock_ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }

start_x
started=$(date +%s.%N)
start_game
for _ in $(seq 400); do
  timeout 2 import -window "$window" "$work/first.png" 2>/dev/null || true
  [[ $(pixel first 2 60 2>/dev/null || true) == "136,0,0" ]] && break
  sleep 0.01
done
first_frame=$(echo "$(date +%s.%N) - $started" | bc)

measure() {
  local what=$1
  sleep 1
  local before after
  before=$(cpu_ticks)
  sleep 10
  after=$(cpu_ticks)
  # Passes are counted apart from the CPU time, since tracing costs the process time of its own.
  strace -f -c -e trace=poll,ppoll,select,pselect6 -p "$game_pid" -o "$work/strace-$what" &
  local tracer=$!
  sleep 5
  kill -INT "$tracer"
  wait "$tracer" 2>/dev/null || true
  local calls
  calls=$(awk '$NF ~ /^(poll|ppoll|select|pselect6)$/ {sum += $4} END {print sum + 0}' "$work/strace-$what")
  printf '%-22s CPU %.2f s in 10 s (%.2f%% of one core), %d polls/s\n' "$what" \
    "$(echo "($after - $before) / $clock_ticks" | bc -l)" "$(echo "($after - $before) / $clock_ticks * 10" | bc -l)" \
    $((calls / 5))
}

printf 'first frame after      %.3f s\n' "$first_frame"
point 300 60
measure "dictionary choice"
click 242 152
point 300 60
measure "idle menu"
close_game
echo "exit code $exit_code"
