#!/usr/bin/env bash
# mojitsunagi-dic.exe under Wine writing to a console of code page 932 (a Japanese system's): its
# UTF-8 lines and its messages on standard error read rightly there (written to it through the
# wide API), and output redirected into a file is the same UTF-8 as Linux writes.
# Usage: dic_console.sh WINDOWS_EXE
set -euo pipefail
exe=$(realpath "$1")
work=$(mktemp -d)
status=1
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/kept_folder.bash"
trap '[[ $status == 0 ]] && rm -rf "$work" || { thin_kept_folder "$work"; echo "kept: $work" >&2; }' EXIT
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run
export WINEPREFIX=$work/prefix
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

printf '"日本","にっぽん"\r\n"本当","ほんとう"\r\n\x1a' | iconv -f UTF-8 -t CP932 >d.dic
LANG=ja_JP.UTF-8 "$wine_run" --boot
# The console of a terminal of its own (script's), as a player's cmd.exe window is.
LANG=ja_JP.UTF-8 timeout 120 script -qfec "$(printf '%q ' "$wine_run" "$exe" list d.dic)" /dev/null \
  </dev/null >console.log 2>&1 || fail "list on the console ended with exit code $?: $(cat console.log)"
shown=$(sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' console.log | tr -d ' \r')
[[ $shown == *'日本'*'にっぽん'*'本当'*'ほんとう'* ]] || fail "the console showed: $shown"
# A message naming a Japanese file, on standard error of the same console.
LANG=ja_JP.UTF-8 timeout 120 script -qfec "$(printf '%q ' "$wine_run" "$exe" list ない辞書.dic)" /dev/null \
  </dev/null >message.log 2>&1 && fail "list of a missing file ended with exit code 0"
# (Wine's console may draw a run of spaces as a cursor move, which the filter takes out.)
said=$(sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' message.log | tr -d ' \r')
[[ $said == *'mojitsunagi-dic:cannotreadない辞書.dic:'* ]] || fail "the console showed: $said"
LANG=ja_JP.UTF-8 "$wine_run" "$exe" list d.dic >list.txt || fail "list into a file ended with exit code $?"
[[ $(tr -d '\r' <list.txt) == $'日本\tにっぽん\n本当\tほんとう' ]] || fail "the file holds: $(od -c list.txt | head)"
status=0
echo "ok"
