#!/usr/bin/env bash
# The real binary in a real X server: its window shows the play screen, the drawn hand follows
# the real pointer, the balloon answers the buttons, and closing the window ends the game with
# exit code 0 without touching the dictionary.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

printf '"日本","にっぽん"\r\n\x1a' | iconv -f UTF-8 -t CP932 >"$work/wordlink.dic"
cp "$work/wordlink.dic" "$work/before.dic"

# Signature of the speech panel's pixels (x 440-615, y 80-159).
balloon() { convert "$work/$1.png" -crop $((176 * scale))x$((80 * scale))+$((440 * scale))+$((80 * scale)) -format '%#' info:; }

start_x
start_game
screenshot start
[[ $(pixel start 2 60) == "136,0,0" ]] || fail "no brick background: $(pixel start 2 60)"
[[ $(pixel start 130 200) == "204,204,204" ]] || fail "no dictionary dialog: $(pixel start 130 200)"

# Close while the dictionary choice waits: nothing was loaded, nothing is written.
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "the dictionary changed"

start_game
click 242 152
point 300 250
screenshot none
point 144 344
screenshot start_button
point 272 344
screenshot quit_button
point 400 344
screenshot teach_button
signatures=$(printf '%s\n' "$(balloon none)" "$(balloon start_button)" "$(balloon quit_button)" "$(balloon teach_button)" | sort -u | wc -l)
[[ $signatures -eq 4 ]] || fail "the balloon does not answer each button ($signatures different pictures)"

# The hand's yellow nail sits right under the real pointer's tip.
point 300 250
screenshot hand
[[ $(pixel hand 300 251) == "255,255,0" ]] || fail "no hand pointer under the mouse: $(pixel hand 300 251)"

close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window in the menu"
cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "the dictionary changed without anything learned"
echo "ok"
