#!/usr/bin/env bash
# The menu's launcher: it starts the game in the player's data folder, which it creates, passes
# the exit code on, and brings a fatal message to a player without a terminal, in a dialog when
# one can open and in mojitsunagi.log otherwise; its own failures name their cause the same way,
# and --help and --version answer on the terminal.
set -euo pipefail
launcher=$1
game=$2
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
# Readable by the ordinary player some cases run as.
chmod 755 "$work"
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The launcher beside the game, as installed: a copy, which the ordinary player reaches even when
# the build lies in a folder only its owner may enter.
mkdir -p "$work/games" "$work/fake-bin"
cp "$launcher" "$work/games/mojitsunagi-launch"
cp "$game" "$work/games/mojitsunagi"
# A dialog program that notes what it was asked to show (in a folder any player may write), and
# ends as zenity does: 0 for OK; 1 for Escape, or, saying so, for a display it cannot open
# ($work/shown/zenity-ends holds "escape" or "no-display" for those).
mkdir -m 1777 "$work/shown"
cat >"$work/fake-bin/zenity" <<FAKE
#!/bin/sh
printf '%s\n' "\$@" >"$work/shown/dialog"
case "\$(cat "$work/shown/zenity-ends" 2>/dev/null)" in
  escape) exit 1 ;;
  no-display) echo "(zenity:1): Gtk-WARNING **: cannot open display: :9999" >&2; exit 1 ;;
esac
FAKE
# The next dialog program, which notes that it was asked.
cat >"$work/fake-bin/xmessage" <<FAKE
#!/bin/sh
cat >"$work/shown/xmessage"
FAKE
chmod +x "$work/fake-bin/zenity" "$work/fake-bin/xmessage"
ln -s shown/dialog "$work/dialog"

# Runs the launcher from / in a scratch home; its exit code in $code, its standard error in $err.
launch() {
  rm -rf "$work/home" "$work/shown/dialog"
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

# The dialog closed with Escape was seen: no second dialog, no log. A zenity that cannot open the
# display passes the message on to the next dialog program.
for ending in escape no-display; do
  echo "$ending" >"$work/shown/zenity-ends"
  rm -f "$work/shown/xmessage"
  launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH"
  [[ $code -eq 1 ]] || fail "$ending: exit code $code"
  if [[ $ending == escape ]]; then
    [[ ! -e "$work/shown/xmessage" ]] || fail "a second dialog after the first was closed with Escape"
    [[ ! -e "$folder/mojitsunagi.log" ]] || fail "a log was left although the dialog was seen"
  else
    grep -q "拡張グラフィックスが使えません。" "$work/shown/xmessage" 2>/dev/null ||
      fail "the next dialog program did not get the message when zenity could not open the display"
  fi
done
rm -f "$work/shown/zenity-ends"

# A data folder that cannot be made: the launcher says so itself.
launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH" XDG_DATA_HOME=/proc/no-such-place
[[ $code -eq 1 ]] || fail "exit code $code when the folder cannot be made"
grep -q "/proc/no-such-place/mojitsunagi" "$work/dialog" 2>/dev/null || fail "the dialog did not name the folder"
[[ "$err" == *"/proc/no-such-place/mojitsunagi"* ]] || fail "a terminal does not see that the folder is missing"

# --help and --version answer on the terminal, as the game's do, in the terminal's language,
# and neither starts the game nor makes the data folder.
rm -rf "$work/home"
mkdir "$work/home"
for request in "--help" "/M4 --version --help"; do
  read -ra arguments <<<"$request"
  code=0
  out=$(cd / && env -u XDG_DATA_HOME -u LC_ALL -u LC_MESSAGES HOME="$work/home" LANG=C \
    "$work/games/mojitsunagi-launch" "${arguments[@]}") || code=$?
  [[ $code -eq 0 && "$out" == "Usage: mojitsunagi-launch"*"$work/home/.local/share/mojitsunagi"* ]] ||
    fail "$request: exit code $code, help: $out"
done
out=$(env -u LC_ALL -u LC_MESSAGES HOME="$work/home" LANG=ja_JP.UTF-8 "$work/games/mojitsunagi-launch" --help)
[[ "$out" == "使い方: mojitsunagi-launch"* ]] || fail "no Japanese help: $out"
out=$(HOME="$work/home" "$work/games/mojitsunagi-launch" --version)
[[ "$out" == "mojitsunagi-launch $("$game" --version | sed 's/^mojitsunagi //')" ]] || fail "version: $out"
[[ ! -e "$work/home/.local" ]] || fail "--help or --version made the data folder"

# The launcher's own failures, each named with its cause in the dialog and on standard error.
# Runs the launcher as an ordinary player (the root user writes into any folder): $1 prepares the
# scratch home, the rest is the environment.
launch_as_player() {
  local prepare=$1
  shift
  rm -rf "$work/home" "$work/shown/dialog"
  mkdir -p "$work/home"
  $prepare
  local player=()
  if [[ $(id -u) -eq 0 ]]; then
    chown -R mojitsunagi-test: "$work/home"
    player=(runuser -u mojitsunagi-test --)
  fi
  code=0
  err=$(cd / && "${player[@]}" env -u XDG_DATA_HOME -u LC_ALL HOME="$work/home" DISPLAY=:9999 \
    PATH="$work/fake-bin:$PATH" "$@" "$work/games/mojitsunagi-launch" 2>&1 >/dev/null) || code=$?
  chmod -R u+rwx "$work/home"
}
read_only_folder() {
  mkdir -p "$folder"
  chmod 555 "$folder"
}
unopenable_folder() {
  mkdir -p "$folder"
  chmod 600 "$folder"
}
read_only_log() {
  mkdir -p "$folder"
  echo "an earlier failure" >"$folder/mojitsunagi.log"
  chmod 444 "$folder/mojitsunagi.log"
}
folder_is_a_file() {
  mkdir -p "$(dirname "$folder")"
  touch "$folder"
}
# Each case: how the home is prepared, then what the dialog must say besides naming the folder.
while IFS='|' read -r prepare japanese english; do
  launch_as_player "$prepare"
  [[ $code -eq 1 ]] || fail "$prepare: exit code $code"
  for said in "$folder" "$japanese" "$english"; do
    grep -qF -- "$said" "$work/dialog" 2>/dev/null || fail "$prepare: the dialog does not say \"$said\": $(cat "$work/dialog" 2>&1)"
    [[ "$err" == *"$said"* ]] || fail "$prepare: standard error does not say \"$said\": $err"
  done
done <<'CASES'
read_only_folder|に書き込めません。mojitsunagi.log を作れません (アクセスが許可されていません)|cannot be written: mojitsunagi.log cannot be created (Permission denied)
unopenable_folder|を開けません (アクセスが許可されていません)|cannot be opened: Permission denied
read_only_log|の mojitsunagi.log に書き込めません (アクセスが許可されていません)|chmod u+w
folder_is_a_file|を作れません (同じ名前のファイルがあります)|cannot be created: File exists
CASES
[[ $(cat "$work/home/.local/share/mojitsunagi" 2>/dev/null) == "" ]] || fail "the file in the folder's place was changed"

# No HOME to find the data folder in.
rm -f "$work/shown/dialog"
code=0
err=$(cd / && env -u HOME -u XDG_DATA_HOME DISPLAY=:9999 PATH="$work/fake-bin:$PATH" "$work/games/mojitsunagi-launch" 2>&1 >/dev/null) || code=$?
[[ $code -eq 1 ]] || fail "exit code $code without HOME"
grep -q "HOME is not set" "$work/dialog" 2>/dev/null || fail "the dialog does not say that HOME is missing"

# Stand-ins for the game beside the launcher: one that fails with several lines (all reach the
# dialog), one that a signal stops, none at all.
stand_in() {
  rm -f "$work/games/mojitsunagi"
  printf '#!/bin/sh\n%s\n' "$1" >"$work/games/mojitsunagi"
  chmod +x "$work/games/mojitsunagi"
}
stand_in 'printf "first line\nsecond line: the cause\nthird line\n" >&2; exit 1'
launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH"
[[ $code -eq 1 ]] || fail "exit code $code from a game that failed"
for line in "first line" "second line: the cause" "third line"; do
  grep -qF "$line" "$work/dialog" 2>/dev/null || fail "the dialog lacks the game's line \"$line\""
done
stand_in 'kill -SEGV $$'
launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH"
[[ $code -eq 139 ]] || fail "exit code $code from a game stopped by SIGSEGV"
grep -q "The game was stopped by signal SIGSEGV (exit code 139)" "$work/dialog" 2>/dev/null ||
  fail "the dialog does not name the signal: $(cat "$work/dialog" 2>&1)"
rm "$work/games/mojitsunagi"
launch env DISPLAY=:9999 PATH="$work/fake-bin:$PATH"
[[ $code -eq 1 ]] || fail "exit code $code without the game"
grep -qF "The game is missing or cannot be run." "$work/dialog" 2>/dev/null && grep -qF "$work/games/mojitsunagi" "$work/dialog" ||
  fail "the dialog does not say that the game is missing"
[[ ! -e "$folder" ]] || fail "the data folder was made although there is no game"
exit $status
