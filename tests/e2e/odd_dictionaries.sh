#!/usr/bin/env bash
# wordlink.dic as something other than a plain file of the player's: a link of the player's to a
# file of the player's is played; a link to nowhere and a FIFO end the game with a message and
# exit code 1 and stay as they were (and the window never freezes); a file the player may only
# read is played, the window says that the new compound is kept, and a quit that still cannot
# write it ends with exit code 1 and names it on standard error.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

one_entry() { sjis '"日本","にっぽん"\r\n\x1a'; }

# Chooses みんなのデータ in the window just started.
choose_shared() {
  await_pixel dialog 130 200 "204,204,204"
  click 242 152
}

# After the choice, the game has ended by itself within a few seconds.
expect_refused() {
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  wait_exit
  [[ $exit_code -eq 1 ]] || fail "$1: exit code $exit_code"
  grep -q "ファイルが作成できません。" "$work/stderr" || fail "$1: no message"
}

start_x

# A link of the player's to a file of the player's, in another folder: played, and the compound
# reaches the file the link leads to.
mkdir "$work/elsewhere"
one_entry >"$work/elsewhere/real.dic"
ln -s elsewhere/real.dic "$work/wordlink.dic"
start_game
choose_shared
await_pixel menu 300 230 "0,0,255"
teach 本気 ほんき
close_game
[[ $exit_code -eq 0 ]] || fail "link: exit code $exit_code"
[[ -L "$work/wordlink.dic" ]] || fail "the link was replaced"
sjis '"日本","にっぽん"\r\n"本気","ほんき"\r\n\x1a' | cmp - "$work/elsewhere/real.dic" || fail "the link's file did not get the compound"

# A link to nowhere: refused, and nothing is made where it points.
rm "$work/wordlink.dic"
ln -s elsewhere/none.dic "$work/wordlink.dic"
start_game
choose_shared
expect_refused "link to nowhere"
[[ ! -e "$work/elsewhere/none.dic" ]] || fail "the game made the file the link points to"

# A FIFO: refused at once instead of waiting for a writer with a frozen window.
rm "$work/wordlink.dic"
mkfifo "$work/wordlink.dic"
start_game
choose_shared
expect_refused "FIFO"
[[ -p "$work/wordlink.dic" ]] || fail "the FIFO was replaced"

# A file the player may read but not write, as an ordinary user (permissions do not bind root).
rm "$work/wordlink.dic"
one_entry >"$work/wordlink.dic"
cp "$work/wordlink.dic" "$work/before.dic"
chown nobody:nogroup "$work/wordlink.dic"
chmod 0444 "$work/wordlink.dic"
chmod 0755 "$work"
printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "%s" "$@"\n' "$binary" >"$work/as_player"
chmod 0755 "$work/as_player"
binary=$work/as_player
start_game
choose_shared
await_pixel menu 300 230 "0,0,255"
teach 本気 ほんき
# The bottom row says so in red, and the game goes on.
await_pixel warning 20 392 "255,0,0"
kill -0 "$game_pid" || fail "the game ended on a read-only dictionary"
# The quit cannot write 本気 either: it ends with exit code 1 and names it as a line to paste back.
click 272 344
await_pixel quit_dialog 130 200 "204,204,204"
click 242 200
wait_exit
[[ $exit_code -eq 1 ]] || fail "read-only: exit code $exit_code, not 1"
cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "the read-only dictionary changed"
grep -q "ファイルに書き込めませんでした。" "$work/stderr" || fail "read-only: nothing on standard error"
grep -qx '"本気","ほんき"' "$work/stderr" || fail "read-only: the unwritten compound is not named on standard error"
echo "ok"
