#!/usr/bin/env bash
# The game sleeps until the next event, yet the text cursor keeps blinking where a line is typed:
# in the name entry its cell (column 30, row 15) shows both phases within a few seconds while
# nothing else happens, and closing the window still ends the game at once.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

start_x
start_game
await_pixel dialog 130 200 "204,204,204"
click 242 200
# The cursor fills the two bottom pixel rows of its cell: y 238-239, x 232-239.
seen=()
for _ in $(seq 24); do
  timeout 10 import -window "$window" "$work/blink.png" || fail "no screenshot"
  seen+=("$(pixel blink 234 239)")
  sleep 0.1
done
phases=$(printf '%s\n' "${seen[@]}" | sort -u | wc -l)
[[ $phases -ge 2 ]] || fail "the cursor did not blink: ${seen[*]}"
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
