#!/usr/bin/env bash
# The Windows session ending under Wine (wineboot sends every window WM_QUERYENDSESSION, then
# WM_ENDSESSION, and ends the processes that are left): the real mojitsunagi.exe, in a game in
# which it has just learned 本当 (not yet in the file, which the game writes at the game's end),
# saves it before it goes, byte-exact, and ends with exit code 0. Once as a logoff
# (--end-session), once as a shutdown (--end-session --shutdown). Argument: the .exe.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
own_game "$binary"

start_x
round=0
for ending in "--end-session" "--end-session --shutdown"; do
  round=$((round + 1))
  sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"
  cp "$work/wordlink.dic" "$work/before.dic"
  start_game
  await_pixel dialog 130 200 "204,204,204"
  click 242 152
  await_pixel menu 300 230 "0,0,255"
  # 本当/ほんとう leaves the computer without an answer: it concedes and waits for a click, the
  # compound learned and pending.
  click 144 344
  await_pixel opening 220 97 "$magenta"
  type_line "本当"
  type_line "ほんとう"
  cp "$work/balloon-now.png" "$work/shot-conceded-$round.png"
  cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "$ending: the file changed before the session ended"
  # shellcheck disable=SC2086 # the options, one word each
  "$wine_run" wineboot $ending || fail "wineboot $ending ended with exit code $?"
  wait_exit
  [[ $exit_code -eq 0 ]] || fail "$ending: exit code $exit_code"
  sjis '"日本","にっぽん"\r\n"本当","ほんとう"\r\n\x1a' >"$work/expected.dic"
  cmp "$work/wordlink.dic" "$work/expected.dic" ||
    fail "$ending: the learned compound is not in the file: $(od -c "$work/wordlink.dic" | head)"
done
echo "ok"
