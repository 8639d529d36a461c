# Shared by bench/run and bench/idle_cost.sh: a private Xvfb, programs started under the pixel
# probe, and what /proc tells about them. Sourced with the build directory of the helpers
# (x_probe, sdl_baseline) as $1.
set -euo pipefail

probe=$(cd "$1" && pwd)/x_probe
baseline=$(cd "$1" && pwd)/sdl_baseline
bench_work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/x_server.bash"
# The game's 640x400 screen at 2x, centred on a 1280x1024 screen: game pixel (x, y) is root pixel
# (x * 2, 112 + y * 2). The baseline's window lies at the same place.
screen_top=112
started_pids=()
xvfb_pid=

bench_cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$bench_work"
}
trap bench_cleanup EXIT

# On a display the server chooses itself (tests/e2e/x_server.bash), so that no other X server on
# the machine can take it.
start_xvfb() {
  x_server_start 1280x1024x24 || { echo "$x_server_problem" >&2; exit 1; }
  xvfb_pid=$x_server_pid
}

root_x() { echo $(($1 * 2)); }
root_y() { echo $((screen_top + $1 * 2)); }

# Starts a program in directory $1 under the probe, which waits for the root pixels listed in $2
# ("x y rrggbb ..." in game pixels); sets started_pid and first_frame_ms.
start_watched() {
  local directory=$1 targets=() x y colour
  read -ra spec <<<"$2"
  shift 2
  for ((i = 0; i < ${#spec[@]}; i += 3)); do
    targets+=("$(root_x "${spec[i]}")" "$(root_y "${spec[i + 1]}")" "${spec[i + 2]}")
  done
  local result
  result=$(cd "$directory" && "$probe" frame "${targets[@]}" -- "$@") || {
    echo "no first frame from $*" >&2
    exit 1
  }
  started_pid=${result% *}
  first_frame_ms=${result#* }
  started_pids+=("$started_pid")
}

stop_started() {
  kill -KILL "$started_pid" 2>/dev/null || true
  while kill -0 "$started_pid" 2>/dev/null; do sleep 0.05; done
}

# CPU time of every thread of the process so far, in nanoseconds (scheduler statistics). Printed
# as a float without decimals: awk's %d stops at 2^31 in mawk, 2.1 s of CPU time.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%.0f\n", sum}'; }

# Times any thread of the process was switched out (woken up again afterwards), so far.
switches() {
  cat /proc/"$1"/task/*/status | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {sum += $2} END {print sum}'
}

status_field() { awk -v f="$2:" '$1 == f {print $2}' /proc/"$1"/status; }

# Moves the real pointer to game pixel (x, y).
point_at() { xdotool mousemove "$(root_x "$1")" "$(root_y "$2")"; }

# Prints "percent-of-a-core wake-ups-per-second" for the process over $2 seconds.
idle_cost() {
  local pid=$1 seconds=$2 cpu0 cpu1 sw0 sw1
  cpu0=$(cpu_ns "$pid")
  sw0=$(switches "$pid")
  sleep "$seconds"
  cpu1=$(cpu_ns "$pid")
  sw1=$(switches "$pid")
  printf '%.4f %.1f\n' "$(echo "scale=6; ($cpu1 - $cpu0) / ($seconds * 10000000)" | bc)" \
    "$(echo "scale=2; ($sw1 - $sw0) / $seconds" | bc)"
}

# Prints "program-percent server-percent" of a core while the pointer sweeps to and fro at 60 Hz
# for $1 seconds between root pixels ($2, $3) and ($4, $5): the started program's CPU time and the
# X server's.
sweep_cost() {
  local seconds=$1 program0 program1 server0 server1
  program0=$(cpu_ns "$started_pid")
  server0=$(cpu_ns "$xvfb_pid")
  "$probe" sweep "$@"
  program1=$(cpu_ns "$started_pid")
  server1=$(cpu_ns "$xvfb_pid")
  printf '%.2f %.2f\n' "$(echo "scale=6; ($program1 - $program0) / ($seconds * 10000000)" | bc)" \
    "$(echo "scale=6; ($server1 - $server0) / ($seconds * 10000000)" | bc)"
}

# Ratio a / b with two decimals; "0/0" when both are 0, "inf" when only b is.
ratio() {
  if [[ $(echo "$2 == 0" | bc) == 1 ]]; then
    [[ $(echo "$1 == 0" | bc) == 1 ]] && echo "0/0" || echo inf
  else
    printf '%.2f\n' "$(echo "scale=4; $1 / $2" | bc)"
  fi
}
