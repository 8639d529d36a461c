#!/usr/bin/env bash
# The Debian package as a new player meets it: unpacked into a scratch root, its menu launcher
# started with a scratch home. The window appears, the shared dictionary is created in
# ~/.local/share/mojitsunagi after the dictionary choice, and quitting ends with exit code 0.
deb=$1
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.bash" unset
dpkg-deb -x "$deb" "$work/root"
binary="$work/root/usr/games/mojitsunagi-launch"
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder="$HOME/.local/share/mojitsunagi"

start_x
# Started from a folder of its own, which the game never sees.
start_game
await_pixel dialog 130 200 "204,204,204"
[[ -d "$folder" ]] || fail "the launcher did not create $folder"
[[ ! -e "$folder/wordlink.dic" ]] || fail "the dictionary exists before the choice"

click 242 152
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  [[ -f "$folder/wordlink.dic" ]] && break
  sleep 0.1
done
[[ -f "$folder/wordlink.dic" ]] || fail "no wordlink.dic in $folder after the choice"
await_pixel menu 300 230 "0,0,255"

# もうやめる, then ほんとうにやめちゃう.
quit_through_dialog
[[ ! -e "$folder/mojitsunagi.log" ]] || fail "a log was left after a normal quit"
# The five default compounds, as the game writes a new dictionary.
[[ $(tr -cd '\n' <"$folder/wordlink.dic" | wc -c) -eq 5 ]] || fail "wordlink.dic does not hold the five compounds"
