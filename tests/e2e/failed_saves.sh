#!/usr/bin/env bash
# Saves that fail (a file-size limit set on the running game, then lifted) lose nothing and write
# nothing twice: the same compound played again after a failed save is written once; a compound
# taught while saves fail survives a change of player back to the same dictionary; a quit that
# still cannot write ends with exit code 1 and names the compound on standard error.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

# 日本 alone makes the computer's moves certain. Blank space behind it, which the reader skips,
# makes the file longer than everything the game writes to standard error, so that a file-size
# limit of the dictionary's length fails the saves and leaves standard error whole.
dictionary() {
  sjis '"日本","にっぽん"\r\n'
  printf '%*s\r\n\032' 20000 ''
}

# Saves fail from now on: nothing may grow beyond the dictionary's length.
fail_saves() {
  prlimit --pid "$game_pid" --fsize="$(stat -c %s "$work/wordlink.dic"):" || fail "no prlimit"
}
lift_limit() {
  prlimit --pid "$game_pid" --fsize=unlimited: || fail "no prlimit"
}

choose_shared() {
  await_pixel dialog 130 200 "204,204,204"
  click 242 152
  await_pixel menu 300 230 "0,0,255"
}

# True when the bottom text row shows red text (the warning that the file lacks compounds).
warning_stands() {
  screenshot "$1"
  convert "$work/$1.png" -crop "$((640 * scale))x$((16 * scale))+0+$((384 * scale))" -format %c histogram:info:- |
    grep -qi '#FF0000'
}

# How many lines of the file hold the compound.
count_in_file() {
  iconv -f CP932 -t UTF-8 "$work/wordlink.dic" | grep -c "\"$1\"" || true
}

# もうやめる, then one of the quit dialog's options (its y).
quit_dialog() {
  click 272 344
  await_pixel quit_dialog 130 200 "204,204,204"
  click 242 "$1"
}

start_x

# 1. A failed save, then the same compound again in the next game: written once.
dictionary >"$work/wordlink.dic"
start_game
choose_shared
fail_saves
# No compound of the computer's begins with 当: it concedes, and is taught 当日; the save fails.
play_until_taught
warning_stands after_failure || fail "no warning after the failed save"
lift_limit
click 144 344
await_pixel opening2 220 97 "$magenta"
type_line "本当"
type_line "ほんとう"
click 300 250
await_pixel teach2 224 96 "$magenta"
type_line "当番"
type_line "とうばん"
await_pixel back_in_menu2 300 230 "0,0,255"
warning_stands saved && fail "the warning stayed after the save that succeeded"
quit_through_dialog "after the limit was lifted"
for compound in 本当 当日 当番; do
  [[ $(count_in_file "$compound") -eq 1 ]] || fail "$compound is in the file $(count_in_file "$compound") times"
done

# 2. Taught while saves fail, then a change of player, the same dictionary again, and the limit
# lifted: the compound is written once, and the quit is normal.
dictionary >"$work/wordlink.dic"
start_game
choose_shared
fail_saves
teach 学校 がっこう
quit_dialog 152
choose_shared
warning_stands back || fail "the warning did not stand again for the same dictionary"
lift_limit
quit_through_dialog "after a change of player"
[[ $(count_in_file 学校) -eq 1 ]] || fail "学校 is in the file $(count_in_file 学校) times"

# 3. A quit while the save still fails: exit code 1, and the compound named as a line to paste back.
dictionary >"$work/wordlink.dic"
start_game
choose_shared
fail_saves
teach 学校 がっこう
quit_dialog 200
wait_exit
[[ $exit_code -eq 1 ]] || fail "a quit that could not write ended with exit code $exit_code"
grep -qx '"学校","がっこう"' "$work/stderr" || fail "学校 is not named on standard error"
[[ $(count_in_file 学校) -eq 0 ]] || fail "学校 reached the file although every save failed"
echo "ok"
