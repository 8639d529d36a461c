#!/usr/bin/env bash
# A real game in the real binary: real clicks, kanji and hiragana typed through the window's text
# input. A one-entry dictionary makes the computer's moves certain: it opens with 日本, has no
# answer to 本当, and is taught 当日. Then a second player chooses a personal dictionary.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"

start_x
start_game
await_pixel dialog 130 200 "204,204,204"
click 242 152
await_pixel menu 300 230 "0,0,255"

# はじめる: the computer opens with 日本 in its box (the top of 日 is blank, its frame starts a row
# lower), has nothing that begins with 当 after our 本当, concedes and is taught 当日.
play_until_taught

# もうやめる saves and asks; ほんとうにやめちゃう ends the program.
quit_through_dialog
sjis '"日本","にっぽん"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n\x1a' >"$work/expected.dic"
cmp "$work/wordlink.dic" "$work/expected.dic" || fail "the dictionary is not what the game learned: $(od -c "$work/wordlink.dic" | head)"

# A second player: the personal dictionary, named たろう, starts with the five default compounds.
start_game
await_pixel dialog2 130 200 "204,204,204"
click 242 200
await_pixel name_entry 190 200 "204,204,204"
type_line "たろう"
await_pixel menu2 300 230 "0,0,255"
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
sjis '"日本","にっぽん"\r\n"本日","ほんじつ"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n"入口","いりぐち"\r\n\x1a' >"$work/defaults.dic"
cmp "$work/たろう.dic" "$work/defaults.dic" || fail "たろう.dic does not hold the five default compounds"
cmp -s "$work/wordlink.dic" "$work/expected.dic" || fail "the shared dictionary changed"
echo "ok"
