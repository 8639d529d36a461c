#!/usr/bin/env bash
# The man pages render without a single warning from man and groff, as lintian renders them; the
# English pages also in the C locale, where no Japanese glyph exists, and the game's page names
# the game there; the Japanese pages have no space where a source line ends between Japanese
# characters; no NAME line or synopsis breaks inside a word.
set -euo pipefail
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The section headed $2 of page $1, rendered MANWIDTH=$3 columns wide in locale $4, its lines
# joined by single spaces.
section() {
  LC_ALL=$4 MANWIDTH=$3 man -l "$1" 2>/dev/null |
    awk -v head="$2" '/^[^ ]/ { inside = ($0 == head); next } inside && NF { $1 = $1; print }' |
    paste -sd ' '
}

for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$page:"$'\n'"$warnings"
  # And man finds something to show in it.
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  [[ -n "$text" ]] || fail "$page renders empty"

  if [[ "$page" == */ja/* ]]; then
    locale=ja_JP.UTF-8
    name=名前
    synopsis=書式
    # A line end is a space: between Japanese characters the line must end in \c. (Lines in
    # no-fill blocks keep their ends.)
    joins=$(awk '/^\.nf/ { nofill = 1 } /^\.fi/ { nofill = 0 }
      !nofill && previous ~ /[^\x01-\x7f]$/ && previous !~ /^[.\x27]/ && $0 !~ /^[.\x27]/ { print FILENAME ":" NR - 1 ": " previous }
      { previous = $0 }' "$page")
    [[ -z "$joins" ]] || fail "a line end between Japanese characters in:"$'\n'"$joins"
    # Nor a space after a Japanese comma or full stop, wherever it comes from.
    spaced=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>/dev/null | grep -E '[、。] ' || true)
    [[ -z "$spaced" ]] || fail "$page: a space after 、 or 。:"$'\n'"$spaced"
  else
    locale=C
    name=NAME
    synopsis=SYNOPSIS
    # Under LANG=C man renders for a plain ASCII terminal.
    warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z "$warnings" ]] || fail "$page under LC_ALL=C:"$'\n'"$warnings"
    if [[ $(basename "$page") == mojitsunagi.6 ]]; then
      LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'Mojitsunagi is a game' ||
        fail "$page does not name the game under LC_ALL=C"
    fi
  fi
  # Narrow or wide, the NAME line and the synopsis say the same: they break only between words
  # (neither hyphenated nor between two Japanese characters).
  for head in "$name" "$synopsis"; do
    wide=$(section "$page" "$head" 200 "$locale")
    for width in 80 50; do
      narrow=$(section "$page" "$head" "$width" "$locale")
      [[ "$narrow" == "$wide" ]] || fail "$page: $head breaks inside a word at $width columns: $narrow"
    done
  done
  # A Japanese NAME line fits one line of a terminal 80 columns wide.
  [[ "$page" == */ja/* ]] || continue
  lines=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>/dev/null |
    awk -v head="$name" '/^[^ ]/ { inside = ($0 == head); next } inside && NF { n++ } END { print n + 0 }')
  [[ $lines -eq 1 ]] || fail "$page: NAME takes $lines lines at 80 columns"
done
exit $status
