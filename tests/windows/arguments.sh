#!/usr/bin/env bash
# The real mojitsunagi.exe under Wine given /Fたろう.dic, on a Western system (code page 1252,
# which lacks the name) and a Japanese one (932): the game reads its arguments from the wide
# command line, so the shared dictionary is たろう.dic, made with the five compounds, and no
# wordlink.dic. Argument: the .exe.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
own_game "$binary"

sjis '"日本","にっぽん"\r\n"本日","ほんじつ"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n"入口","いりぐち"\r\n\x1a' >"$work/defaults.dic"
start_x
for locale in C.UTF-8 ja_JP.UTF-8; do
  # Wine's session takes its code page from the locale it starts in.
  wineserver -k 2>/dev/null || true
  wineserver -w
  rm -f "$work/たろう.dic" "$work/wordlink.dic"
  LANG=$locale start_game "/Fたろう.dic"
  await_pixel "dialog-$locale" 130 200 "204,204,204"
  click 242 152
  await_pixel "menu-$locale" 300 230 "0,0,255"
  press_until_exit alt+F4
  [[ $exit_code -eq 0 ]] || fail "$locale: exit code $exit_code after Alt+F4"
  cmp "$work/たろう.dic" "$work/defaults.dic" || fail "$locale: no たろう.dic with the five compounds: $(ls "$work")"
  [[ ! -e "$work/wordlink.dic" ]] || fail "$locale: the game played wordlink.dic instead"
done
echo "ok"
