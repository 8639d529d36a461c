#!/usr/bin/env bash
# The real window's titles on X11: the UTF-8 _NET_WM_NAME, and the old-style WM_NAME that some
# docks and older window managers read alone, as compound text in JIS X 0208, whatever the
# game's own locale.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

start_x
LC_ALL=C start_game
[[ $(LC_ALL=ja_JP.UTF-8 xprop -id "$window" WM_NAME) == 'WM_NAME(COMPOUND_TEXT) = "モジツナギ"' ]] ||
  fail "WM_NAME in a Japanese locale: $(LC_ALL=ja_JP.UTF-8 xprop -id "$window" WM_NAME)"
[[ $(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME) == '_NET_WM_NAME(UTF8_STRING) = "モジツナギ"' ]] ||
  fail "_NET_WM_NAME: $(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)"
# The bytes: JIS X 0208 in the right half, as a window manager in an EUC-JP locale reads it too.
expected="0x1b, 0x24, 0x29, 0x42$(printf 'モジツナギ' | iconv -f UTF-8 -t EUC-JP | od -An -tx1 -v | xargs printf ', 0x%s')"
[[ $(xprop -id "$window" -f WM_NAME 8x WM_NAME) == "WM_NAME(COMPOUND_TEXT) = $expected" ]] ||
  fail "WM_NAME's bytes: $(xprop -id "$window" -f WM_NAME 8x WM_NAME), not $expected"
close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
