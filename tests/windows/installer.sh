#!/usr/bin/env bash
# The installer under Wine: installed silently (/S) for the player alone, its files and its
# Start-menu entry; the game started from that entry makes %APPDATA%\mojitsunagi and plays there
# (its shared dictionary made there), opens no console window beside its own, and Alt+F4 ends it;
# with a file in the folder's place the entry names it in a message box and ends with exit code
# 1; with the folder deleted the entry makes it again and plays; the silent uninstaller removes
# the program and the entry and leaves the dictionary. Argument: the installer.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
installer=$binary
own_prefix "$(dirname "$installer")"

# A Windows folder of the player's, as a Linux path.
folder() { winepath -u "$("$wine_run" cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }
# Waits until the command succeeds, for wait_seconds at most.
await() {
  local what=$1 started=$SECONDS
  shift
  until "$@"; do
    ((SECONDS - started < wait_seconds)) || fail "$what within $wait_seconds s"
    sleep 0.2
  done
}

start_x
"$wine_run" "$installer" /S || fail "the installer ended with exit code $?"
programs=$(folder LOCALAPPDATA)/Programs/mojitsunagi
appdata=$(folder APPDATA)
entry="$appdata/Microsoft/Windows/Start Menu/Programs/モジツナギ.lnk"
installed=(LICENSE.txt README.ja.md README.md mojitsunagi-dic.exe mojitsunagi.exe unifont-GPL-2.txt
  unifont-copyright.txt unifont_jp.hex uninstall.exe)
[[ "$(ls "$programs" | sort | tr '\n' ' ')" == "$(printf '%s\n' "${installed[@]}" | sort | tr '\n' ' ')" ]] ||
  fail "installed: $(ls "$programs")"
[[ -f "$entry" ]] || fail "no Start-menu entry: $(ls "$appdata/Microsoft/Windows/Start Menu/Programs")"
# The game makes its folder at its first start, not the installer.
[[ ! -e "$appdata/mojitsunagi" ]] || fail "the installer made %APPDATA%\\mojitsunagi"

# Started from the entry, as the Start menu does (in the program's folder, with --data-folder):
# the game makes its folder and plays there. The shell does not wait for an entry's program, so
# the game's end is its window's.
window_gone() { ! xwininfo -id "$window" >/dev/null 2>&1; }
play_from_entry() {
  "$wine_run" start "$(winepath -w "$entry")"
  await_window
  await_pixel "dialog$1" 130 200 "204,204,204"
  # A console program started through the shell has a console window of its own (Wine's
  # conhost.exe); the game, a GUI program, must have none.
  if xwininfo -root -tree | grep -q '("conhost.exe" "conhost.exe")'; then
    fail "a console window beside the game: $(xwininfo -root -tree | grep -v 'has no name')"
  fi
  # A program started through the shell may come up behind: the first click can go to raising it.
  xdotool windowfocus --sync "$window" windowraise "$window"
  chosen=
  for attempt in 1 2 3; do
    click 242 152
    shows_pixel 30 "menu$1" 300 230 "0,0,255" && chosen=1 && break
  done
  [[ -n "$chosen" ]] || fail "the dictionary dialog took no click (see $work/menu$1.png)"
  [[ -f "$appdata/mojitsunagi/wordlink.dic" ]] || fail "the shared dictionary is not in %APPDATA%\\mojitsunagi"
  press_alt_f4
  await "the game did not end on Alt+F4" window_gone
}
play_from_entry 1

# A file where the folder should be: the entry names the folder and the cause in a message box
# (Return closes it); the same start without the shell ends with exit code 1 and says it on
# standard error.
rm -r "$appdata/mojitsunagi"
echo "not a folder" >"$appdata/mojitsunagi"
"$wine_run" start "$(winepath -w "$entry")"
await_window
sleep 1
capture message_box || fail "no screenshot of the message box"
xdotool windowfocus --sync "$window" key Return
await "the message box did not close on Return" window_gone
code=0
"$wine_run" "$programs/mojitsunagi.exe" --data-folder >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
await_window
xdotool windowfocus --sync "$window" key Return
wait_exit
[[ $exit_code -eq 1 ]] || fail "with a file in the folder's place: exit code $exit_code"
grep -q "The game's folder cannot be opened: a file has its name" "$work/stderr" || fail "the cause is not named"
[[ "$(cat "$appdata/mojitsunagi")" == "not a folder" ]] || fail "the file in the folder's place was changed"
rm "$appdata/mojitsunagi"

# The folder deleted by the player: the entry makes it again and plays.
play_from_entry 2
dictionary=$(od -An -tx1 <"$appdata/mojitsunagi/wordlink.dic")

# The uninstaller starts a copy of itself and returns: its work is waited for.
"$wine_run" "$programs/uninstall.exe" /S
program_gone() { [[ ! -e "$programs" && ! -e "$entry" ]]; }
await "the uninstaller did not remove the program and its entry" program_gone
[[ "$(od -An -tx1 <"$appdata/mojitsunagi/wordlink.dic")" == "$dictionary" ]] || fail "the dictionary did not stay"
echo "ok"
