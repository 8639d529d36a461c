#!/usr/bin/env bash
# What the game costs while the player does nothing, against the minimal SDL2 program: CPU time of
# all the process's threads (from the scheduler's statistics) and wake-ups (context switches) over
# IDLE_SECONDS (20) with the pointer still, at the dictionary choice, in the menu and in the name
# entry (where the cursor blinks), beside the
# baseline polling on SDL_WaitEventTimeout(…, 16) and blocked in SDL_WaitEvent, all in one Xvfb.
# Usage: bench/idle_cost.sh [GAME_BUILD_DIRECTORY [HELPER_BUILD_DIRECTORY]] (default build/bench;
# the helpers sdl_baseline and x_probe are built there when no directory of them is given).
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game_build=$(cd "${1:-$source_dir/build/bench}" && pwd)
seconds=${IDLE_SECONDS:-20}
cd "$source_dir"
if [[ -n ${2:-} ]]; then
  helper_build=$(cd "$2" && pwd)
else
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target sdl_baseline x_probe >/dev/null
  helper_build=$source_dir/build/bench
fi
source "$source_dir/bench/x_session.bash" "$helper_build"
start_xvfb

row() { printf '%-44s %9s %% of a core %7s wake-ups/s\n' "$@"; }

echo "== idle cost over $seconds s, pointer still"
mkdir -p "$bench_work/game"
start_watched "$bench_work/game" "2 60 880000" "$game_build/mojitsunagi"
point_at 300 60
sleep 1
read -r dialog_cpu dialog_wakeups <<<"$(idle_cost "$started_pid" "$seconds")"
row "game, dictionary choice" "$dialog_cpu" "$dialog_wakeups"
point_at 242 152
sleep 0.3
xdotool click 1
sleep 1
point_at 300 60
sleep 1
read -r menu_cpu menu_wakeups <<<"$(idle_cost "$started_pid" "$seconds")"
row "game, menu" "$menu_cpu" "$menu_wakeups"
stop_started

# The name entry: a dialog whose text cursor blinks, two changes of the picture a second.
mkdir -p "$bench_work/named"
start_watched "$bench_work/named" "2 60 880000" "$game_build/mojitsunagi"
point_at 242 200
sleep 0.3
xdotool click 1
sleep 1
read -r name_cpu name_wakeups <<<"$(idle_cost "$started_pid" "$seconds")"
row "game, name entry (the cursor blinks)" "$name_cpu" "$name_wakeups"
stop_started

start_watched "$bench_work" "2 60 880000" "$baseline" timeout
sleep 1
read -r timeout_cpu timeout_wakeups <<<"$(idle_cost "$started_pid" "$seconds")"
row "baseline on SDL_WaitEventTimeout(…, 16)" "$timeout_cpu" "$timeout_wakeups"
stop_started

start_watched "$bench_work" "2 60 880000" "$baseline" wait
sleep 1
read -r wait_cpu wait_wakeups <<<"$(idle_cost "$started_pid" "$seconds")"
row "baseline blocked in SDL_WaitEvent" "$wait_cpu" "$wait_wakeups"
stop_started

worst=$(echo "if ($dialog_cpu > $menu_cpu) $dialog_cpu else $menu_cpu" | bc)
echo "ratio game (worse of the two) / 16 ms poller: $(ratio "$worst" "$timeout_cpu")"
echo "ratio game (worse of the two) / blocked program: $(ratio "$worst" "$wait_cpu")"
echo "target: menu and dictionary choice <= 0.05 % of a core: $(echo "$worst <= 0.05" | bc | sed 's/1/met/; s/0/missed/')"
echo "target: name entry with the cursor blinking <= 0.15 % of a core: $(echo "$name_cpu <= 0.15" | bc | sed 's/1/met/; s/0/missed/')"
