#!/usr/bin/env bash
# The real mojitsunagi.exe under Wine in Xvfb, played as the Linux binary is in e2e/play_game.sh:
# real clicks, kanji and hiragana typed through the window's text input (X key events that Wine
# turns into the window's characters), the learned compounds byte-exact in the file; then a
# second player whose personal dictionary is made as たろう.dic, and Alt+F4 closing the window,
# which saves and ends with exit code 0. Argument: the .exe.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
own_game "$binary"

close_game() {
  press_until_exit alt+F4
}

sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"

start_x
start_game
await_pixel dialog 130 200 "204,204,204"
cp "$work/dialog.png" "$work/shot-dialog.png"
click 242 152
await_pixel menu 300 230 "0,0,255"

play_until_taught
click 272 344
await_pixel quit_dialog 130 200 "204,204,204"
cp "$work/quit_dialog.png" "$work/shot-quit-dialog.png"
click 242 200
wait_exit
[[ $exit_code -eq 0 ]] || fail "quitting: exit code $exit_code"
sjis '"日本","にっぽん"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n\x1a' >"$work/expected.dic"
cmp "$work/wordlink.dic" "$work/expected.dic" || fail "the dictionary is not what the game learned: $(od -c "$work/wordlink.dic" | head)"

start_game
await_pixel dialog2 130 200 "204,204,204"
click 242 200
await_pixel name_entry 190 200 "204,204,204"
type_line "たろう"
await_pixel menu2 300 230 "0,0,255"
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after Alt+F4"
sjis '"日本","にっぽん"\r\n"本日","ほんじつ"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n"入口","いりぐち"\r\n\x1a' >"$work/defaults.dic"
cmp "$work/たろう.dic" "$work/defaults.dic" || fail "たろう.dic does not hold the five default compounds: $(ls "$work")"
cmp -s "$work/wordlink.dic" "$work/expected.dic" || fail "the shared dictionary changed"
echo "ok"
