#!/usr/bin/env bash
# The real mojitsunagi.exe, a GUI program, started from a console under Wine as a player's
# console starts it (tests/windows/console_parent.cpp: no standard handles given): --help and
# --version reach that console and read rightly in a Japanese console (code page 932); a fatal
# message reaches it too, beside the message box; and the console's Ctrl+C, typed in a game in
# which the game has just learned 本当, saves it and ends the game with exit code 0.
# Arguments: the .exe and console_parent.exe.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
parent=$2
own_game "$binary" "$parent"
game="$work/$(basename "$exe")"

# Runs the console in a terminal of its own (script's), the game in it; what the terminal shows
# goes to $work/$1.log, what is written to $work/$1.keys is typed into it.
start_console() {
  local name=$1
  shift
  mkfifo "$work/$name.keys"
  (cd "$work" && exec script -qfec "$(printf '%q ' "$wine_run" "$work/$(basename "$parent")" "$@")" /dev/null \
    <"$work/$name.keys" >"$work/$name.log" 2>&1) &
  game_pid=$!
  exec 7>"$work/$name.keys"
}

# What the terminal showed, without the console's cursor movements and without spaces (which
# Wine's console draws as movements).
shown() { sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' "$work/$1.log" | tr -d ' \r'; }

# Waits for the console to end and checks the exit code its program ended with.
console_ends_with() {
  local name=$1 code=$2
  wait_exit
  exec 7>&-
  [[ "$(shown "$name")" == *"exitcode$code"* ]] ||
    fail "$name: the program did not end with exit code $code (the console's terminal ended with $exit_code); it showed: $(shown "$name")"
}

# The X server first: Wine's session keeps the display its first program had.
start_x
for locale in C.UTF-8 ja_JP.UTF-8; do
  LANG=$locale start_console "help-$locale" "$game" --help
  console_ends_with "help-$locale" 0
  expected=Usage:mojitsunagi
  [[ $locale == ja_* ]] && expected=使い方:mojitsunagi
  [[ "$(shown "help-$locale")" == *"$expected"*"%APPDATA%\\mojitsunagi"* ]] ||
    fail "--help in a $locale console: $(shown "help-$locale")"
done
start_console version "$game" --version
console_ends_with version 0
[[ "$(shown version)" == *"mojitsunagi1.0."[0-9]* ]] || fail "--version: $(shown version)"

# Without its glyphs the game cannot show its screen: the message on the console and in a box.
mkdir "$work/no-glyphs"
cp "$game" "$work/no-glyphs/"
LANG=ja_JP.UTF-8 start_console fatal "$work/no-glyphs/$(basename "$exe")"
await_window
capture fatal_box || fail "no screenshot of the message box"
xdotool windowfocus --sync "$window" key Return
console_ends_with fatal 1
[[ "$(shown fatal)" == *"拡張グラフィックスが使えません。"* ]] || fail "the fatal message: $(shown fatal)"

# Ctrl+C typed in the console while the game has a compound to save.
sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"
cp "$work/wordlink.dic" "$work/before.dic"
start_console play "$game"
await_window
await_pixel dialog 130 200 "204,204,204"
click 242 152
await_pixel menu 300 230 "0,0,255"
click 144 344
await_pixel opening 220 97 "$magenta"
type_line "本当"
type_line "ほんとう"
cmp -s "$work/wordlink.dic" "$work/before.dic" || fail "the file changed before Ctrl+C"
printf '\003' >&7
console_ends_with play 0
sjis '"日本","にっぽん"\r\n"本当","ほんとう"\r\n\x1a' >"$work/expected.dic"
cmp "$work/wordlink.dic" "$work/expected.dic" || fail "Ctrl+C: the learned compound is not in the file: $(od -c "$work/wordlink.dic" | head)"
echo "ok"
