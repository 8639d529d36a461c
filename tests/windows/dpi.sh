#!/usr/bin/env bash
# The game's window under Wine at 125 % and 200 % (HKCU\Control Panel\Desktop LogPixels 120 and
# 192, in force as system_dpi.exe reads it) as at 100 %: the same window, and the same picture
# pixel for pixel: sharp (whole pixels, nothing stretched by the system) and fitted. The .exe
# carries the manifest's per-monitor awareness (PerMonitorV2); Wine 8 keeps every program per-
# monitor aware, manifest or not, so that it is read cannot be seen here. Arguments: the .exe and
# system_dpi.exe.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
probe=$2
own_game "$binary" "$probe"
sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"

grep -q '<dpiAwareness xmlns="[^"]*">PerMonitorV2</dpiAwareness>' "$exe" || fail "the .exe has no per-monitor manifest"
start_x
for dpi in 96 120 192; do
  # The DPI is read when Wine's session starts: the session ended, the setting made, the next
  # one started by the game.
  wineserver -k 2>/dev/null || true
  "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null ||
    fail "LogPixels $dpi not set"
  wineserver -w
  start_game
  await_pixel "dialog-$dpi" 130 200 "204,204,204"
  screenshot "shown-$dpi"
  said=$("$wine_run" "$work/$(basename "$probe")" | tr -d '\r') || fail "no system DPI at $dpi"
  [[ $said == "dpi $dpi" ]] || fail "LogPixels $dpi is not in force: $said"
  geometry=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  [[ $geometry == 1280x800 ]] || fail "at LogPixels $dpi the window is $geometry"
  if [[ $dpi != 96 ]]; then
    difference=$(compare -metric AE "$work/shown-96.png" "$work/shown-$dpi.png" null: 2>&1) || true
    [[ $difference == 0 ]] || fail "at LogPixels $dpi the picture differs in $difference pixels (see $work/shown-$dpi.png)"
  fi
  press_until_exit alt+F4
  [[ $exit_code -eq 0 ]] || fail "exit code $exit_code at LogPixels $dpi"
done
echo "ok"
