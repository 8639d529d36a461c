#!/usr/bin/env bash
# A dictionary of 6,000,000 entries takes a second or more to read: while it is read, the window shows the
# opponent's message 4 ("今準備をしているから"), and the menu's message 3 comes after it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

awk 'BEGIN { for (i = 0; i < 6000000; ++i) printf "\"日本\",\"にっぽん\"\r\n"; printf "\032" }' |
  iconv -f UTF-8 -t CP932 >"$work/wordlink.dic"

start_x
start_game
await_pixel dialog 130 200 "204,204,204"
point 242 152
screenshot choice
choice=$(balloon choice)
xdotool click 1
clicked=$(date +%s%N)
# The game's CPU time so far, in clock ticks: it stops growing once the game sleeps in the menu.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
# Every balloon the window shows from the click on, until the game idles in the menu: two
# screenshots alike with no CPU time spent between them (the load keeps a core busy).
balloons=()
times=()
started=$SECONDS
ticks=
while :; do
  ((SECONDS - started < wait_seconds)) || fail "the game never settled after the click in $wait_seconds s (see $work/shot.png)"
  alive "the menu after the load"
  before_ticks=$(cpu_ticks)
  timeout 10 import -window "$window" "$work/shot.png" 2>/dev/null || continue
  now=$(balloon shot)
  times+=("$(date +%s%N) $now")
  if [[ ${#balloons[@]} -gt 0 && $now == "${balloons[-1]}" && $before_ticks == "$ticks" ]]; then
    sleep 0.3
    [[ $(cpu_ticks) == "$ticks" ]] && break
  fi
  ticks=$(cpu_ticks)
  if [[ ${#balloons[@]} -eq 0 || $now != "${balloons[-1]}" ]]; then
    balloons+=("$now")
    cp "$work/shot.png" "$work/balloon-${#balloons[@]}.png"
  fi
done
menu=${balloons[-1]}
[[ $menu != "$choice" ]] || fail "the balloon never left the dictionary choice"
# Between the choice and the menu the window showed the message of the load, before the menu's.
loading=
for b in "${balloons[@]}"; do
  [[ $b != "$choice" && $b != "$menu" ]] && loading=$b
done
[[ -n $loading ]] || fail "no message was seen between the choice and the menu: ${#balloons[@]} balloons"
first=
last=
for entry in "${times[@]}"; do
  if [[ ${entry#* } == "$loading" ]]; then
    [[ -n $first ]] || first=${entry%% *}
    last=${entry%% *}
  fi
done
echo "message 4 was on the screen in the screenshots of $(((last - first) / 1000000)) ms of the load, before the menu's;" \
  "the menu came $(((${times[-1]%% *} - clicked) / 1000000)) ms after the click, in ${#times[@]} screenshots"
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
echo "ok"
