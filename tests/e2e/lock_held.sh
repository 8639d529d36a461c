#!/usr/bin/env bash
# Another program holds the dictionary's lock for 8 s (flock). A save waits for it with the window
# alive: the drawn hand follows every mouse move; the save gives up after its five seconds, says
# so, and the compound is written once at the next save after the lock is given up. With nothing
# to write, もうやめる under the lock neither waits nor warns, and the quit is normal.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"
yellow="255,255,0"

# Until another flock cannot have the lock, the holder does not hold it yet.
hold_lock() {
  flock "$work/wordlink.dic" sleep 8 &
  holder=$!
  local started=$SECONDS
  while flock -n "$work/wordlink.dic" true; do
    ((SECONDS - started < wait_seconds)) || fail "flock never took the lock"
    sleep 0.05
  done
}

# True when the bottom text row shows red text (the warning that the file lacks compounds).
warning_stands() {
  screenshot "$1"
  convert "$work/$1.png" -crop "$((640 * scale))x$((16 * scale))+0+$((384 * scale))" -format %c histogram:info:- |
    grep -qi '#FF0000'
}

start_x
start_game
await_pixel dialog 130 200 "204,204,204"
click 242 152
await_pixel menu 300 230 "0,0,255"

# おしえる 学校; the lock is taken before its reading is entered, so the save waits for it.
click 400 344
await_field teach_field 28:15
type_line "学校"
bind_keys "がっこう"
capture reading-before || fail "no screenshot"
before=$(field_text reading-before)
xdotool type --delay 100 "がっこう"
started=$SECONDS
until capture reading && [[ $(field_text reading) != "$before" ]]; do
  ((SECONDS - started < wait_seconds)) || fail "the reading never showed in its field (see $work/reading.png)"
  sleep 0.2
done
hold_lock
xdotool key Return
# The hand's yellow nail lies just under the pointer's tip: each move is seen in the window. (A
# screenshot takes a few hundred milliseconds itself; bench/lock_wait_pointer.sh times the hand.)
worst=0
for spot in "300 250" "260 262" "330 244" "280 270" "310 256"; do
  read -r x y <<<"$spot"
  xdotool mousemove --window "$window" $((x * scale)) $((y * scale))
  moved=$(date +%s%N)
  seen=
  for _ in $(seq 20); do
    timeout 10 import -window "$window" "$work/move.png" 2>/dev/null || continue
    if [[ $(pixel move "$x" $((y + 1))) == "$yellow" ]]; then
      seen=$((($(date +%s%N) - moved) / 1000000))
      break
    fi
  done
  [[ -n $seen ]] || fail "the hand did not follow the mouse to ($x, $y) during the wait"
  ((seen > worst)) && worst=$seen
done
kill -0 "$holder" 2>/dev/null || fail "the lock was given up before the moves were seen"
echo "during the wait for the lock each move's screenshot showed the hand within $worst ms"
wait "$holder"
# The save gave up after its five seconds: the compound waits, and the window says so.
warning_stands gave_up || fail "no warning after the save that could not have the lock"

# The lock is free: もうやめる writes it, and the player changes to the same dictionary.
click 272 344
await_pixel quit_dialog 130 200 "204,204,204"
click 242 152
await_pixel dialog2 130 200 "204,204,204"
click 242 152
await_pixel menu2 300 230 "0,0,255"

# Nothing to write, the lock held again: the quit dialog comes at once, without a warning.
hold_lock
point 300 250
click 272 344
shows_pixel 3 quit_dialog2 130 200 "204,204,204" || fail "the quit dialog waited for the lock"
warning_stands nothing_pending && fail "a warning although nothing was waiting to be written"
click 242 200
wait_exit
[[ $exit_code -eq 0 ]] || fail "the quit ended with exit code $exit_code"
kill -0 "$holder" 2>/dev/null || fail "the lock was given up before the quit"
count=$(iconv -f CP932 -t UTF-8 "$work/wordlink.dic" | grep -c '"学校"' || true)
[[ $count -eq 1 ]] || fail "学校 is in the file $count times"
wait "$holder"
echo "ok"
