#!/usr/bin/env bash
# The real mojitsunagi.exe under Wine typed through IBus with Mozc, as a Japanese player types:
# Wine's X11 driver takes the input method through XIM (ibus-daemon --xim) and hands it to the
# program as IMM32's composition, which SDL turns into the game's editing events. ほんとう composes
# inline, underlined; Space converts it to 本当; Return commits it and the game takes it; the
# reading ほんとう is committed the same way; the computer concedes, and the session's end saves
# 本当 in the file byte-exact and ends the game with exit code 0. As root the test runs as an ordinary user
# (tests/e2e/input_method.bash). Argument: the .exe.
im_lib=$(dirname "${BASH_SOURCE[0]}")/input_method.bash
[[ -f $im_lib ]] || im_lib=$(dirname "${BASH_SOURCE[0]}")/../e2e/input_method.bash
source "$im_lib" ibus "$@"

# Wine in a prefix of this user's own, its diagnostics silenced; the glyphs beside the program, as
# the build puts them there (from Debian's unifont package).
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
cp "$binary" "$work/mojitsunagi.exe"
cp /usr/share/unifont/unifont_jp.hex "$work/"
DISPLAY= wineboot -i >/dev/null 2>&1 || fail "Wine could not make its prefix"
wineserver -w
# Wine's session ended first: its processes do not all end on the input method's SIGTERM.
cleanup() {
  wineserver -k 2>/dev/null || true
  im_end_processes "${!im_marker_name}" || true
}

exec_game() {
  exec wine "$work/mojitsunagi.exe" "$@"
}

# Wine's windows carry the program's name as their class (as in tests/windows/lib.bash).
await_window() {
  local found seen= started=$SECONDS
  window=
  while ((SECONDS - started < wait_seconds)); do
    found=$(timeout 5 xwininfo -root -tree 2>/dev/null | awk '/\("mojitsunagi.exe" "mojitsunagi.exe"\)/ {print $1; exit}' || true)
    [[ -n "$found" ]] && ! timeout 5 xwininfo -id "$found" 2>/dev/null | grep -q 'IsViewable' && found=
    if [[ -n "$found" && "$found" == "$seen" ]]; then
      window=$found
      return 0
    fi
    seen=$found
    alive "its window"
    sleep 0.2
  done
  fail "no window appeared within $wait_seconds s: $(xwininfo -root -tree 2>&1 | head -n 12)"
}

sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"
start_x
start_session_bus
warm_conversion_server
start_input_method
start_game
await_pixel dialog 130 200 "204,204,204"
click 242 152
await_pixel menu 300 230 "$blue"
click 144 344
await_pixel opening 220 97 "$magenta"
xdotool windowfocus --sync "$window"
switch_to_hiragana 28:15

# The compound: composed inline, converted (the field's text changes), committed by the first
# Return, which does not end the line; the second one does.
romaji honntou
await_cells composing_answer 28:15:underlined 35:15:underlined 37:15:plain
# Converted, the composition is the two kanji: four columns, still underlined.
keys space
await_cells converted_answer 28:15:underlined 31:15:underlined 33:15:plain
keys Return
await_cells committed_answer 28:15:plain 31:15:plain
(($(strokes committed_answer 28 15 4) > 40)) || fail "本当 is not echoed in the field"
sleep 1
screenshot still_in_field
[[ $(balloon still_in_field) == $(balloon opening) ]] || fail "the Return that committed also ended the line"
keys Return
await_balloon_change opening
await_field reading_field 28:18

# The reading, composed and committed as kana; the computer has nothing after 当 and concedes.
romaji honntou
await_cells composing_reading 28:18:underlined 35:18:underlined
keys Return
await_cells committed_reading 28:18:plain 35:18:plain
screenshot before_end
keys Return
await_balloon_change before_end

# The session's end closes the window by message: under load an Alt+F4 sent while the input
# method holds the keyboard was seen to reach no window in three presses 10 s apart.
wine wineboot --end-session || fail "wineboot --end-session ended with exit code $?"
wait_exit
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after the session's end"
sjis '"日本","にっぽん"\r\n"本当","ほんとう"\r\n\x1a' >"$work/expected.dic"
cmp "$work/wordlink.dic" "$work/expected.dic" ||
  fail "the dictionary is not what was typed through the input method: $(od -c "$work/wordlink.dic" | head)"
echo "ok"
