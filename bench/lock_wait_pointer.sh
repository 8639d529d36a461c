#!/usr/bin/env bash
# How soon the drawn hand follows a mouse move while a save waits for a dictionary lock that
# another program holds (flock for 8 s), against the same moves in the menu, where the game polls
# the mouse itself: milliseconds from the move until the root pixel under the new tip changes
# (x_probe move), for MOVES (5) moves each.
# Usage: bench/lock_wait_pointer.sh [GAME_BUILD_DIRECTORY] (default build/bench).
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game_build=$(cd "${1:-$source_dir/build/bench}" && pwd)
moves=${MOVES:-5}
cd "$source_dir"
cmake --preset bench >/dev/null
cmake --build --preset bench --target mojitsunagi x_probe >/dev/null
source "$source_dir/bench/x_session.bash" "$source_dir/build/bench"
start_xvfb

# Moves the hand among points of the lower box and prints each move's milliseconds.
time_moves() {
  local from_x=300 from_y=250 x y
  for ((n = 0; n < moves; ++n)); do
    x=$((270 + (n % 3) * 30))
    y=$((244 + (n % 2) * 20))
    point_at "$from_x" "$from_y"
    sleep 0.1
    "$probe" move "$(root_x "$x")" "$(root_y $((y + 1)))" "$(root_x "$x")" "$(root_y "$y")"
    from_x=$x
    from_y=$y
  done
}

mkdir -p "$bench_work/game"
printf '"日本","にっぽん"\r\n\x1a' | iconv -f UTF-8 -t CP932 >"$bench_work/game/wordlink.dic"
start_watched "$bench_work/game" "2 60 880000" "$game_build/mojitsunagi"
point_at 242 152
sleep 0.3
xdotool click 1
sleep 1
menu=$(time_moves | tr '\n' ' ')
# おしえる 学校, its reading entered while another program holds the lock.
point_at 400 344
sleep 0.3
xdotool click 1
sleep 0.5
xdotool type --delay 100 "学校"
xdotool key Return
sleep 1
xdotool type --delay 100 "がっこう"
flock "$bench_work/game/wordlink.dic" sleep 8 &
holder=$!
sleep 0.3
xdotool key Return
sleep 0.5
waiting=$(time_moves | tr '\n' ' ')
kill -0 "$holder" 2>/dev/null || { echo "the lock was given up before the moves were timed" >&2; exit 1; }
wait "$holder"
stop_started
worst() { tr ' ' '\n' <<<"$1" | sort -g | tail -n 1; }
echo "== the hand after a mouse move, milliseconds until the root pixel under the new tip changes"
printf '%-40s %s (worst %s)\n' "in the menu (the game polls)" "$menu" "$(worst "$menu")"
printf '%-40s %s (worst %s)\n' "during a save's wait for the lock" "$waiting" "$(worst "$waiting")"
printf '%-40s %s\n' "worst during the wait / worst in the menu" "$(ratio "$(worst "$waiting")" "$(worst "$menu")")"
