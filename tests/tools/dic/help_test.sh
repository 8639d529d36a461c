#!/usr/bin/env bash
# mojitsunagi-dic --help and --version: on standard output, exit 0, the usage in the terminal's
# language as the game's --help chooses it; a mistaken command line still gets the usage on
# standard error and exit 2.
set -euo pipefail
binary=$1
unset LC_ALL LC_MESSAGES LANG
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

# Runs the utility with a locale and arguments; leaves standard output in $out, standard error in
# $err and the exit code in $code.
run() {
  local locale=$1
  shift
  code=0
  out=$(env $locale "$binary" "$@" 2>/tmp/dic-help-err.$$) || code=$?
  err=$(cat /tmp/dic-help-err.$$)
  rm -f /tmp/dic-help-err.$$
}

for locale in "LANG=C" "LANG=en_GB.UTF-8" "LANG=ja_JP.UTF-8 LC_MESSAGES=C"; do
  for arguments in "--help" "import --help" "list words.dic --help"; do
    run "$locale" $arguments
    [[ $code -eq 0 && -z "$err" ]] || fail "$arguments with $locale: exit $code, standard error '$err'"
    for word in "usage: mojitsunagi-dic list" import merge --names --version; do
      [[ "$out" == *"$word"* ]] || fail "$arguments with $locale does not name $word"
    done
  done
done
for locale in "LANG=ja_JP.UTF-8" "LC_ALL=ja_JP.eucJP" "LANG=C LC_MESSAGES=ja_JP.UTF-8"; do
  run "$locale" --help
  [[ $code -eq 0 && -z "$err" ]] || fail "--help with $locale: exit $code"
  for word in "使い方: mojitsunagi-dic list" 元の辞書 固有名詞 --names; do
    [[ "$out" == *"$word"* ]] || fail "--help with $locale does not name $word"
  done
done
run LANG=C --version
[[ $code -eq 0 && "$out" =~ ^mojitsunagi-dic\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$out', exit $code"

for arguments in "" "help" "list" "import --max"; do
  run LANG=C $arguments
  [[ $code -eq 2 && -z "$out" && "$err" == "usage: mojitsunagi-dic"* ]] ||
    fail "'$arguments': exit $code, standard output '$out'"
done
exit $status
