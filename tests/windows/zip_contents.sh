#!/usr/bin/env bash
# The portable zip holds one folder named after the package, and in it exactly the files given,
# the programs among them as Windows programs for x86-64. Arguments: the zip, then the names.
set -euo pipefail
zip=$1
shift
folder=$(basename "$zip" .zip)
expected=$(printf "$folder/%s\n" "" "$@" | sort)
actual=$(unzip -Z1 "$zip" | sort)
if [[ "$actual" != "$expected" ]]; then
  echo "FAIL: the zip holds other files than the expected ones:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
for program in "$work/$folder"/*.exe; do
  file -b "$program" | grep -q '^PE32+ executable (\(console\|GUI\)) x86-64' ||
    { echo "FAIL: $(basename "$program") is not a 64-bit Windows program: $(file -b "$program")" >&2; exit 1; }
done
echo "ok"
