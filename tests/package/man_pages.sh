#!/usr/bin/env bash
# The man pages render without a single warning from man and groff, as lintian renders them.
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [[ -n "$warnings" ]]; then
    echo "FAIL: $page:" >&2
    echo "$warnings" >&2
    status=1
  fi
  # And man finds something to show in it.
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  [[ -n "$text" ]] || { echo "FAIL: $page renders empty" >&2; status=1; }
done
exit $status
