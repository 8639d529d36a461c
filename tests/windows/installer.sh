#!/usr/bin/env bash
# The installer as a player runs it, silently (/S) under Wine in a prefix of its own: the program in
# %LOCALAPPDATA%\Programs\mojitsunagi, the Start-menu entry "モジツナギ"; the game started from that
# entry in Xvfb plays in %APPDATA%\mojitsunagi (its dictionary made there); the uninstaller (/S)
# takes the program, the entry and its registration away and leaves the dictionary.
# Arguments: the installer, then the names the program's folder must hold.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.bash"
installer=$binary
shift
expected_files=("$@" uninstall.exe)
# Wine reads Unix paths (the entry's name is Japanese) in the locale's encoding.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8
mkdir -p "$WINEPREFIX"

# A Windows command's standard output, its line ends taken off.
windows() { DISPLAY= timeout "$wait_seconds" wine "$@" 2>/dev/null | tr -d '\r'; }

DISPLAY= timeout 300 wineboot -i >/dev/null 2>&1 || fail "Wine could not make its prefix"
DISPLAY= timeout "$wait_seconds" wine "$installer" /S || fail "the installer ended with exit code $?"
local_data=$(winepath -u "$(windows cmd /c 'echo %LOCALAPPDATA%')" 2>/dev/null)
roaming=$(winepath -u "$(windows cmd /c 'echo %APPDATA%')" 2>/dev/null)
program=$local_data/Programs/mojitsunagi
entry="$roaming/Microsoft/Windows/Start Menu/Programs/モジツナギ.lnk"
diff <(printf '%s\n' "${expected_files[@]}" | sort) <(cd "$program" && ls -A | sort) ||
  fail "the program's folder holds other files than these: ${expected_files[*]}"
[[ -f "$entry" ]] || fail "no Start-menu entry: $(ls "$(dirname "$entry")")"
windows reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mojitsunagi' /v UninstallString |
  grep -qi 'uninstall.exe' || fail "the uninstaller is not registered"

# Started from the entry, as the shell starts it, the game plays in the player's roaming data. Wine's
# start hands the shortcut to the shell and ends: the game is the process of this prefix that runs
# the installed program.
# The prefix's Wine, started without a display by the steps above, ends first: one started again
# takes this display.
timeout "$wait_seconds" wineserver -w || fail "Wine did not end after the installer"
start_x
timeout "$wait_seconds" wine start /unix "$entry" >"$work/stdout" 2>"$work/stderr" ||
  fail "the shell did not start the entry"
game_of_prefix() {
  local pid
  for pid in $(pgrep -f 'Programs.mojitsunagi.mojitsunagi\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}
game=
for ((started = SECONDS; SECONDS - started < wait_seconds; )); do
  game=$(game_of_prefix | head -n 1)
  [[ -n "$game" ]] && break
  sleep 0.2
done
[[ -n "$game" ]] || fail "the entry started no game within $wait_seconds s"
# Wine's windows carry the program's name as their class.
window=
for ((started = SECONDS, seen = 0; SECONDS - started < wait_seconds; )); do
  found=$(timeout 5 xwininfo -root -tree 2>/dev/null | awk '/\("mojitsunagi.exe" "mojitsunagi.exe"\)/ {print $1; exit}' || true)
  [[ -n "$found" ]] && ! timeout 5 xwininfo -id "$found" 2>/dev/null | grep -q 'IsViewable' && found=
  if [[ -n "$found" && "$found" == "$seen" ]]; then
    window=$found
    break
  fi
  seen=$found
  game=$(game_of_prefix | tail -n 1)
  [[ -n "$game" ]] || fail "the game ended before its window appeared"
  sleep 0.2
done
[[ -n "$window" ]] || fail "no window of the installed game within $wait_seconds s"
# A console program started by the shell gets a console window of its own, which Wine puts over the
# game's: the game's is brought to the front.
xdotool windowraise "$window"
await_pixel dialog 130 200 "204,204,204"
click 242 152
await_pixel menu 300 230 "0,0,255"
click 272 344
await_pixel quit_dialog 130 200 "204,204,204"
click 242 200
for ((started = SECONDS; SECONDS - started < wait_seconds; )); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the installed game did not end within $wait_seconds s of its quit"
[[ -s "$roaming/mojitsunagi/wordlink.dic" ]] || fail "no dictionary in %APPDATA%\\mojitsunagi: $(ls -A "$roaming/mojitsunagi")"
[[ ! -e "$program/wordlink.dic" ]] || fail "the game played in its program folder"
cp "$roaming/mojitsunagi/wordlink.dic" "$work/played.dic"

DISPLAY= timeout "$wait_seconds" wine "$program/uninstall.exe" /S || fail "the uninstaller ended with exit code $?"
# The uninstaller runs on from a copy of itself in the temporary folder, and ends once it is done.
for ((started = SECONDS; SECONDS - started < wait_seconds; )); do
  [[ -e "$program" || -e "$entry" ]] || break
  sleep 0.2
done
[[ ! -e "$program" ]] || fail "the program's folder stayed: $(ls -A "$program")"
[[ ! -e "$entry" ]] || fail "the Start-menu entry stayed"
cmp "$roaming/mojitsunagi/wordlink.dic" "$work/played.dic" || fail "the uninstaller touched the dictionary"
windows reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mojitsunagi' >/dev/null &&
  fail "the uninstaller's registration stayed"
wineserver -k
echo "ok"
