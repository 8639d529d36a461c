#!/usr/bin/env bash
# The menu's launcher: it starts the game in the player's data folder, which it creates, passes
# the exit code on, and brings a fatal message to a player without a terminal, in a dialog when
# one can open and in mojitsunagi.log otherwise.
set -euo pipefail
launcher=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The launcher beside the game, as installed.
mkdir -p "$work/games" "$work/fake-bin"
cp "$launcher" "$work/games/mojitsunagi-launch"
ln -s "$game" "$work/games/mojitsunagi"
# A dialog program that notes what it was asked to show.
cat >"$work/fake-bin/zenity" <<FAKE
#!/bin/sh
printf '%s\n' "\$@" >"$work/dialog"
FAKE
chmod +x "$work/fake-bin/zenity"

# Runs the launcher from / in a scratch home; its exit code in $code, its standard error in $err.
launch() {
  rm -rf "$work/home" "$work/dialog"
  mkdir -p "$work/home"
  code=0
  err=$(cd / && env -u XDG_DATA_HOME HOME="$work/home" "$@" "$work/games/mojitsunagi-launch" 2>&1 >/dev/null) || code=$?
}

# No display and no dialog: the game's message stays in the log in the new data folder.
launch env -u DISPLAY -u WAYLAND_DISPLAY
folder="$work/home/.local/share/mojitsunagi"
[[ $code -eq 1 ]] || fail "exit code $code without a display"
[[ -d "$folder" ]] || fail "the data folder was not created"
grep -q "拡張グラフィックスが使えません。" "$folder/mojitsunagi.log" 2>/dev/null ||
  fail "the fatal message is not in $folder/mojitsunagi.log"
[[ "$err" == *"拡張グラフィックスが使えません。"* ]] || fail "a terminal does not see the message: $err"

# A relative XDG_DATA_HOME does not count; an absolute one does.
launch env -u DISPLAY XDG_DATA_HOME=relative/place
[[ -f "$work/home/.local/share/mojitsunagi/mojitsunagi.log" && ! -e /relative ]] ||
  fail "a relative XDG_DATA_HOME was used"
launch env -u DISPLAY XDG_DATA_HOME="$work/home/data"
[[ -f "$work/home/data/mojitsunagi/mojitsunagi.log" ]] || fail "XDG_DATA_HOME was not used"

# A display that cannot be opened: the message reaches the dialog, which leaves no log behind.
launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH"
[[ $code -eq 1 ]] || fail "exit code $code with a display that cannot be opened"
grep -q "拡張グラフィックスが使えません。" "$work/dialog" 2>/dev/null || fail "the dialog did not show the message"
grep -qx -- "--error" "$work/dialog" || fail "the dialog is not an error"
[[ ! -e "$folder/mojitsunagi.log" ]] || fail "a log was left although the dialog showed the message"

# A data folder that cannot be made: the launcher says so itself.
launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH" XDG_DATA_HOME=/proc/no-such-place
[[ $code -eq 1 ]] || fail "exit code $code when the folder cannot be made"
grep -q "/proc/no-such-place/mojitsunagi" "$work/dialog" 2>/dev/null || fail "the dialog did not name the folder"
[[ "$err" == *"/proc/no-such-place/mojitsunagi"* ]] || fail "a terminal does not see that the folder is missing"
exit $status
