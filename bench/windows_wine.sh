#!/usr/bin/env bash
# The Windows game under Wine against the minimal SDL2 program cross-built the same way
# (sdl_baseline.exe), in one Xvfb and one run: the first frame (from the start to the window
# showing its first picture: the dictionary dialog's grey, the baseline's brick red), the median of
# RUNS (5) starts each; then the CPU time over IDLE_SECONDS (10) at rest at the dictionary choice
# of the program and of its Wine server together. Usage: bench/windows_wine.sh [WINDOWS_BUILD]
# (default build/windows, built by script/test-windows).
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$source_dir/build/windows}" && pwd)
runs=${RUNS:-5}
seconds=${IDLE_SECONDS:-10}
work=$(mktemp -d)
wine_run=$source_dir/tests/windows/wine-run
source "$source_dir/tests/e2e/x_server.bash"
x_server_start 1280x1024x24 || { echo "$x_server_problem" >&2; exit 1; }
WINEPREFIX=$build/wine-template "$wine_run" --boot
cp -a "$build/wine-template" "$work/prefix"
export WINEPREFIX=$work/prefix
trap 'wineserver -k 2>/dev/null || true; kill "$x_server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/mojitsunagi.exe" "$build/unifont_jp.hex" "$build/sdl_baseline.exe" "$work/"
# The session's own programs (the desktop, the services) are up before anything is timed.
"$wine_run" cmd /c exit

# Colour of the root window's pixel at (x, y).
pixel() { import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}'; }

# Starts the program, waits for the colour anywhere in its window's middle row; prints the seconds.
first_frame() {
  local program=$1 colour=$2 started window x y
  started=$(date +%s.%N)
  (cd "$work" && exec "$wine_run" "$work/$program" >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 600); do
    window=$(xwininfo -root -tree 2>/dev/null | awk -v name="(\"$program\" \"$program\")" 'index($0, name) && /1280x800/ {print $1; exit}')
    if [[ -n "$window" ]]; then
      read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
      [[ "$(pixel $((x + 262)) $((y + 402)))" == "$colour" ]] && break
    fi
    sleep 0.01
  done
  echo "$(date +%s.%N) - $started" | bc
}

# CPU ticks of the program and the Wine server over the idle time.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" "/proc/$(pgrep -n -x wineserver)/stat" | paste -sd+ | bc; }
idle() {
  local before after
  sleep 2
  before=$(ticks "$pid")
  sleep "$seconds"
  after=$(ticks "$pid")
  echo "scale=3; ($after - $before) * 100 / $(getconf CLK_TCK) / $seconds" | bc
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
declare -A frame
for program in mojitsunagi.exe sdl_baseline.exe; do
  colour="#CCCCCC"
  [[ $program == sdl_baseline.exe ]] && colour="#880000"
  times=()
  for _ in $(seq "$runs"); do
    first_frame "$program" "$colour" >"$work/seconds"
    times+=("$(cat "$work/seconds")")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  frame[$program]=$(printf '%s\n' "${times[@]}" | median)
done
first_frame mojitsunagi.exe "#CCCCCC" >/dev/null
game_idle=$(idle)
kill "$pid"; wait "$pid" 2>/dev/null || true
first_frame sdl_baseline.exe "#880000" >/dev/null
baseline_idle=$(idle)
kill "$pid"; wait "$pid" 2>/dev/null || true

echo "== under Wine, median of $runs starts; idle over $seconds s (program and Wine server)"
printf '%-18s first frame %6.3f s   idle %6s %% of a core\n' mojitsunagi.exe "${frame[mojitsunagi.exe]}" "$game_idle"
printf '%-18s first frame %6.3f s   idle %6s %% of a core\n' sdl_baseline.exe "${frame[sdl_baseline.exe]}" "$baseline_idle"
echo "first frame ratio: $(echo "scale=2; ${frame[mojitsunagi.exe]} / ${frame[sdl_baseline.exe]}" | bc)"
