#!/usr/bin/env bash
# --help and --version answer in the terminal without a window and exit 0; the usage speaks the
# terminal's language; every other argument still reaches the game, which without a display ends
# as it always did.
set -euo pipefail
binary=$1
unset DISPLAY WAYLAND_DISPLAY LC_ALL LC_MESSAGES LANG
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

# Runs the game with a locale and arguments; leaves its output in $out and exit code in $code.
run() {
  local locale=$1
  shift
  code=0
  out=$(env $locale "$binary" "$@" 2>&1) || code=$?
}

for locale in "LANG=C" "LANG=en_GB.UTF-8" "LANG=ja_JP.UTF-8 LC_MESSAGES=C" "LC_ALL=de_DE.UTF-8 LANG=ja_JP.UTF-8"; do
  run "$locale" --help
  [[ $code -eq 0 ]] || fail "--help with $locale: exit code $code"
  for word in Usage /F /M wordlink.dic F11 Alt+Enter F12 "closing the window"; do
    [[ "$out" == *"$word"* ]] || fail "--help with $locale does not name $word"
  done
done
for locale in "LANG=ja_JP.UTF-8" "LC_ALL=ja_JP.eucJP" "LANG=C LC_MESSAGES=ja_JP.UTF-8" "LANG=ja"; do
  run "$locale" --help
  [[ $code -eq 0 ]] || fail "--help with $locale: exit code $code"
  for word in 使い方 /F /M wordlink.dic 自分用のデータ F11 Alt+Enter F12 ウィンドウを閉じる; do
    [[ "$out" == *"$word"* ]] || fail "--help with $locale does not name $word"
  done
done

# Beside the game's own options, and wherever it stands.
run LANG=C /M4 --help /Fwords.dic
[[ $code -eq 0 && "$out" == Usage* ]] || fail "--help after /M4: exit $code"
run LANG=C --version
[[ $code -eq 0 && "$out" =~ ^mojitsunagi\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$out', exit $code"

# Anything else is the game's: it tries to open its screen and, with no display, says so.
for argument in --helpme -h /help --Version; do
  run LANG=C "$argument"
  [[ $code -eq 1 && "$out" == *"拡張グラフィックスが使えません。"* ]] ||
    fail "$argument was not left to the game: exit $code, '$out'"
done
exit $status
