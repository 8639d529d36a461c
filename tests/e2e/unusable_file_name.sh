#!/usr/bin/env bash
# /F with a name that Shift-JIS cannot hold is ignored like any name the option cannot use: the
# shared dictionary stays wordlink.dic, and no file with "?" in its name is made.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

start_x
start_game "/F😀.dic"
await_pixel dialog 130 200 "204,204,204"
click 242 152
await_pixel menu 300 230 "0,0,255"
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
made=$(cd "$work" && ls -A)
grep -q '?' <<<"$made" && fail "a file with \"?\" in its name was made: $made"
[[ -f "$work/wordlink.dic" ]] || fail "the shared dictionary is not wordlink.dic: $made"
echo "ok"
