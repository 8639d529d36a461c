#!/usr/bin/env bash
# The installer under Wine: installed silently (/S) for the player alone, its files and its
# Start-menu entry; the game started from that entry plays in %APPDATA%\mojitsunagi (its shared
# dictionary made there) and Alt+F4 ends it; the silent uninstaller removes the program and the
# entry and leaves the dictionary. Argument: the installer.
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
installed=(LICENSE.txt README.ja.md README.md mojitsunagi.exe unifont-GPL-2.txt unifont-copyright.txt unifont_jp.hex
  uninstall.exe)
[[ "$(ls "$programs" | sort | tr '\n' ' ')" == "$(printf '%s\n' "${installed[@]}" | sort | tr '\n' ' ')" ]] ||
  fail "installed: $(ls "$programs")"
[[ -f "$entry" ]] || fail "no Start-menu entry: $(ls "$appdata/Microsoft/Windows/Start Menu/Programs")"
[[ -d "$appdata/mojitsunagi" ]] || fail "no %APPDATA%\\mojitsunagi"

# Started from the entry, as the Start menu does: in the entry's folder.
"$wine_run" start "$(winepath -w "$entry")"
await_window
await_pixel dialog 130 200 "204,204,204"
# A program started through the shell may come up behind: the first click can go to raising it.
xdotool windowfocus --sync "$window" windowraise "$window"
chosen=
for attempt in 1 2 3; do
  click 242 152
  shows_pixel 30 menu 300 230 "0,0,255" && chosen=1 && break
done
[[ -n "$chosen" ]] || fail "the dictionary dialog took no click (see $work/menu.png)"
[[ -f "$appdata/mojitsunagi/wordlink.dic" ]] || fail "the shared dictionary is not in %APPDATA%\\mojitsunagi"
press_alt_f4
window_gone() { ! xwininfo -id "$window" >/dev/null 2>&1; }
await "the game did not end on Alt+F4" window_gone
dictionary=$(cat "$appdata/mojitsunagi/wordlink.dic" | od -An -tx1)

# The uninstaller starts a copy of itself and returns: its work is waited for.
"$wine_run" "$programs/uninstall.exe" /S
program_gone() { [[ ! -e "$programs" && ! -e "$entry" ]]; }
await "the uninstaller did not remove the program and its entry" program_gone
[[ "$(od -An -tx1 <"$appdata/mojitsunagi/wordlink.dic")" == "$dictionary" ]] || fail "the dictionary did not stay"
echo "ok"
