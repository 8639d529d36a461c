#!/usr/bin/env bash
# The real binary in a real X server: its window shows the play screen, the drawn hand follows
# the real pointer, the balloon answers the buttons, and closing the window ends the game with
# exit code 0 without touching the dictionary.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

printf '"日本","にっぽん"\r\n\x1a' | iconv -f UTF-8 -t CP932 >"$work/wordlink.dic"
cp "$work/wordlink.dic" "$work/before.dic"

start_x
start_game
LC_ALL=C.UTF-8 xwininfo -id "$window" | grep -q '"モジツナギ"' || fail "the window is not titled モジツナギ"
await_pixel start 130 200 "204,204,204"
[[ $(pixel start 2 60) == "136,0,0" ]] || fail "no brick background: $(pixel start 2 60)"

# Close while the dictionary choice waits: nothing was loaded, nothing is written.
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "the dictionary changed"

start_game
await_pixel dialog 130 200 "204,204,204"
click 242 152
# The boxes are drawn once the choice is made: the player's compound field is blue.
await_pixel menu 300 230 "0,0,255"
point 300 250
screenshot none
previous=$(balloon none)
seen=("$previous")
# Each button makes the balloon say something else (waiting for the game to poll and redraw).
for spot in "144 344 start_button" "272 344 quit_button" "400 344 teach_button"; do
  read -r x y name <<<"$spot"
  point "$x" "$y"
  changed=
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    screenshot "$name"
    current=$(balloon "$name")
    if [[ "$current" != "$previous" ]]; then changed=1; break; fi
  done
  [[ -n "$changed" ]] || fail "the balloon did not answer $name"
  seen+=("$current")
  previous=$current
done
[[ $(printf '%s\n' "${seen[@]}" | sort -u | wc -l) -eq 4 ]] || fail "two buttons showed the same message"

# The hand's yellow nail sits right under the real pointer's tip.
point 300 250
await_pixel hand 300 251 "255,255,0"

close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window in the menu"
cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "the dictionary changed without anything learned"
echo "ok"
