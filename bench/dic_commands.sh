#!/usr/bin/env bash
# Times mojitsunagi-dic's stats and next against its list on one synthetic dictionary of a million
# entries (random two-kanji compounds with four-hiragana readings, as the game writes its file),
# the real binary with its output thrown away; prints the median of five runs and the ratios.
# The target: stats and next each in no more than twice the time of list.
set -euo pipefail
cd "$(dirname "$0")/.."
entries=${1:-1000000}
runs=5
cmake --preset bench >/dev/null
cmake --build --preset bench --target mojitsunagi-dic >/dev/null
dic=build/bench/mojitsunagi-dic
file=build/bench/dic-commands-$entries.dic

# Shift-JIS bytes straight from perl (part of every Debian system): JIS level-1 kanji by lead
# bytes 89h-97h, hiragana 829Fh-82F1h, a fixed seed so that every run times the same file.
if [[ ! -f $file ]]; then
  perl -e '
    srand(1);
    my $n = shift;
    binmode STDOUT;
    sub kanji { my $t; do { $t = 0x40 + int(rand(0xFD - 0x40)) } while $t == 0x7F; chr(0x89 + int(rand(15))) . chr($t) }
    for (1 .. $n) {
      my $reading = join "", map { "\x82" . chr(0x9F + int(rand(0xF2 - 0x9F))) } 1 .. 4;
      print "\"", kanji(), kanji(), "\",\"", $reading, "\"\r\n";
    }
    print "\x1A";' "$entries" >"$file"
fi

# Median wall time of the command in seconds.
median() {
  local times=()
  for ((i = 0; i < runs; ++i)); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

list=$(median "$dic" list "$file")
stats=$(median "$dic" stats "$file")
stats_tsv=$(median "$dic" stats "$file" --tsv --top 0)
# next exits 1 when nothing follows; 日 begins some hundreds of compounds here.
next=$(median "$dic" next 日 "$file")

echo "mojitsunagi-dic on $entries entries ($(stat -c %s "$file") bytes), median of $runs runs:"
awk -v list="$list" -v stats="$stats" -v tsv="$stats_tsv" -v follow="$next" 'BEGIN {
  printf "  %-28s %7.3f s\n", "list", list
  printf "  %-28s %7.3f s  %5.2f x list (target <= 2)\n", "stats", stats, stats / list
  printf "  %-28s %7.3f s  %5.2f x list (target <= 2)\n", "stats --tsv --top 0", tsv, tsv / list
  printf "  %-28s %7.3f s  %5.2f x list (target <= 2)\n", "next", follow, follow / list
}'
