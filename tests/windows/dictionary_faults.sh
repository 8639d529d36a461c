#!/usr/bin/env bash
# The dictionary's faults through the Windows host under Wine, with real Windows processes: the
# game's saves (dictionary_writer.exe, the game's own code as a process of its own) and the
# utility. Every case keeps every compound a save wrote, once, behind the file's entries and before
# one end mark; a file is made whole or not at all.
#   - killed (SIGKILL of the Wine process) while a new dictionary is made, by the game and by the
#     utility's -o (new and existing output): no file or the whole file, never a part; the next
#     start removes the temporary file the kill left;
#   - two game processes saving into one file at once, 30 saves each;
#   - the utility's merge -o while a game process saves: nothing lost;
#   - the game's save lock held: the utility's -o waits for it and reads the game's save, or gives
#     up after five seconds with Linux's message and exit code, the file untouched;
#   - the file replaced between the game's load and its save: the save lands at the new file's end
#     mark;
#   - a read-only file: loaded, the save refused with the game's message, the file untouched.
# Usage: dictionary_faults.sh DICTIONARY_WRITER_EXE MOJITSUNAGI_DIC_EXE LINUX_MOJITSUNAGI_DIC
set -euo pipefail
export LC_ALL=C.UTF-8
writer=$(realpath "$1")
dic=$(realpath "$2")
linux_dic=$(realpath "$3")
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run
# One Wine session for all the processes, whose locks must meet.
export WINEPREFIX=${WINEPREFIX:-$(dirname "$dic")/wine-prefix}
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
cd "$work"
started=$SECONDS

fail() {
  echo "FAIL $*"
  exit 1
}

sjis() {
  printf "$1" | iconv -f UTF-8 -t CP932
}

# Compound n of dictionary_writer as the Linux utility lists it: 亜 and the (n+1)th kanji of JIS
# level 1, read よみ.
level1=$(for lead in 88 89 8a 8b 8c 8d 8e 8f 90 91 92 93 94 95 96 97 98; do
  for trail in 40 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 54 55 56 57 58 59 5a 5b 5c 5d 5e \
    5f 60 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70 71 72 73 74 75 76 77 78 79 7a 7b 7c 7d 7e 80 81 \
    82 83 84 85 86 87 88 89 8a 8b 8c 8d 8e 8f 90 91 92 93 94 95 96 97 98 99 9a 9b 9c 9d 9e 9f a0 a1 a2 a3 \
    a4 a5 a6 a7 a8 a9 aa ab ac ad ae af b0 b1 b2 b3 b4 b5 b6 b7 b8 b9 ba bb bc bd be bf c0 c1 c2 c3 c4 c5 \
    c6 c7 c8 c9 ca cb cc cd ce cf d0 d1 d2 d3 d4 d5 d6 d7 d8 d9 da db dc dd de df e0 e1 e2 e3 e4 e5 e6 e7 \
    e8 e9 ea eb ec ed ee ef f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 fa fb fc; do
    [[ $lead == 88 && 0x$trail -lt 0x9f ]] && continue
    printf "\\x$lead\\x$trail"
  done
done | iconv -f CP932 -t UTF-8 2>/dev/null || true)
compound() {
  echo "亜${level1:$(($1 + 1)):1}"
}

# How often each of compounds FIRST..LAST stands in the list of a dictionary: every one once.
each_once() {
  local listing=$1 first=$2 last=$3 n found
  for ((n = first; n <= last; n++)); do
    found=$(grep -c "^$(compound "$n")"$'\t'"よみ\$" "$listing" || true)
    [[ $found -eq 1 ]] || fail "$4: $(compound "$n") (compound $n) is in the file $found times"
  done
}

# One end mark, the file's last byte.
one_end_mark() {
  [[ $(tr -dc '\032' <"$1" | wc -c) -eq 1 && $(tail -c 1 "$1" | od -An -tx1) == " 1a" ]] ||
    fail "$2: not one end mark at the end: $(od -c "$1" | tail -n 3)"
}

await_file() {
  local waited=0
  until [[ -e "$1" ]]; do
    ((waited++ < 1500)) || fail "$2: $1 never appeared"
    sleep 0.01
  done
}

temporaries() {
  find "${1:-.}" -maxdepth 1 -name ".$2.??????" | wc -l
}

defaults='"日本","にっぽん"\r\n"本日","ほんじつ"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n"入口","いりぐち"\r\n'

# --- Killed while a new dictionary is made -------------------------------------------------------
# The whole files first, from runs that are not killed.
mkdir whole && (cd whole && "$wine_run" "$writer" create 2000000) || fail "create: the whole file"
big_source=$work/whole/wordlink.dic
"$wine_run" "$dic" list "$big_source" >source.list || fail "list of the big file"
kill_during() {
  local name=$1 target=$2 expected=$3 old=$4
  shift 4
  local round delay code outcome left=0 whole=0 old_kept=0 none=0 mid=0
  for round in $(seq 0 9); do
    rm -rf k && mkdir k
    [[ -n "$old" ]] && cp "$old" "k/$target"
    (cd k && exec "$wine_run" "$@" >/dev/null 2>&1) &
    pids=($!)
    if ((round < 5)); then
      # Chosen moments: as the temporary file appears, and once it holds part of the text.
      until [[ $(temporaries k "$target") -gt 0 ]] || ! kill -0 "${pids[0]}" 2>/dev/null; do :; done
      if ((round % 2 == 1)); then
        until [[ $(find k -maxdepth 1 -name ".$target.??????" -size +1M | wc -l) -gt 0 ]] ||
          ! kill -0 "${pids[0]}" 2>/dev/null; do :; done
      fi
      mid=$((mid + $(temporaries k "$target")))
    else
      # Any moment of the run.
      delay=$((RANDOM % 1500))
      sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
    fi
    kill -KILL "${pids[0]}" 2>/dev/null || true
    code=0
    wait "${pids[0]}" 2>/dev/null || code=$?
    pids=()
    if [[ ! -e "k/$target" ]]; then
      none=$((none + 1))
      outcome="no file"
    elif cmp -s "k/$target" "$expected"; then
      whole=$((whole + 1))
      outcome="the whole file"
    elif [[ -n "$old" ]] && cmp -s "k/$target" "$old"; then
      old_kept=$((old_kept + 1))
      outcome="the old file"
    else
      fail "$name, kill $round: $(stat -c %s "k/$target") bytes, neither whole nor as it was"
    fi
    # The next start removes a temporary file the kill left, once it is old enough to be no
    # writer's.
    if [[ $(temporaries k "$target") -gt 0 ]]; then
      left=$((left + 1))
      find k -maxdepth 1 -name ".$target.??????" -exec touch -d '1 minute ago' {} +
      if [[ $target == wordlink.dic ]]; then
        (cd k && "$wine_run" "$writer" save 0 1 >/dev/null 2>&1) || fail "$name, kill $round: the next game start"
      else
        (cd k && "$wine_run" "$dic" import -o "$target" ../words.txt >/dev/null 2>&1) ||
          fail "$name, kill $round: the next -o"
      fi
      [[ $(temporaries k "$target") -eq 0 ]] || fail "$name, kill $round: the temporary file is still there"
    fi
    echo "  $name, kill $round (exit code $code): $outcome"
  done
  ((mid > 0)) || fail "$name: no kill came while the temporary file was written"
  echo "ok: $name: $none without a file, $whole whole, $old_kept as it was; $left temporary files left, all removed by the next start"
}
printf '学校\tがっこう\n' >words.txt
kill_during "the game making its dictionary" wordlink.dic "$big_source" "" "$writer" create 2000000
"$linux_dic" merge "$big_source" -o expected-merge.dic 2>/dev/null
kill_during "the utility's -o making a new file" new.dic expected-merge.dic "" "$dic" merge "$big_source" -o new.dic
sjis "$defaults"'\x1a' >old.dic
kill_during "the utility's -o replacing a file" old.dic expected-merge.dic old.dic "$dic" merge "$big_source" -o old.dic

# --- Two game processes saving at once -----------------------------------------------------------
mkdir two && cd two
sjis "$defaults"'\x1a' >wordlink.dic
(exec "$wine_run" "$writer" save 0 30 go >out0 2>err0) &
pids=($!)
(exec "$wine_run" "$writer" save 30 30 go >out1 2>err1) &
pids+=($!)
# Both loaded before either saves.
for ((waited = 0; $(find . -name 'loaded.*' | wc -l) < 2; waited++)); do
  ((waited < 1500)) || fail "two writers: the games did not load"
  sleep 0.01
done
touch go
for n in 0 1; do
  code=0
  wait "${pids[n]}" || code=$?
  [[ $code -eq 0 ]] || fail "two writers: game $n ended with exit code $code: $(cat "err$n")"
done
pids=()
"$linux_dic" list wordlink.dic >listing || fail "two writers: the file cannot be read"
[[ $(wc -l <listing) -eq 65 ]] || fail "two writers: $(wc -l <listing) entries, not 65"
each_once listing 0 59 "two writers"
one_end_mark wordlink.dic "two writers"
cmp -s -n 89 wordlink.dic <(sjis "$defaults") || fail "two writers: the defaults changed"
echo "ok: two game processes, 30 saves each at once: every compound once"
cd ..

# --- The utility's -o while a game saves ---------------------------------------------------------
mkdir with-utility && cd with-utility
sjis "$defaults"'\x1a' >wordlink.dic
sjis '"学校","がっこう"\r\n"校長","こうちょう"\r\n\x1a' >taro.dic
# A game's saves 100 ms apart, the merges meanwhile.
(exec "$wine_run" "$writer" save 100 30 - 100 >out 2>err) &
pids=($!)
merges=0
while kill -0 "${pids[0]}" 2>/dev/null; do
  "$wine_run" "$dic" merge wordlink.dic taro.dic -o wordlink.dic >/dev/null 2>merge.err ||
    fail "game and utility: the merge failed: $(cat merge.err)"
  merges=$((merges + 1))
done
code=0
wait "${pids[0]}" || code=$?
pids=()
[[ $code -eq 0 ]] || fail "game and utility: the game ended with exit code $code: $(cat err)"
"$linux_dic" list wordlink.dic >listing || fail "game and utility: the file cannot be read"
each_once listing 100 129 "game and utility"
for compound in 学校 校長 日本 入口; do
  [[ $(grep -c "^$compound"$'\t' listing) -eq 1 ]] || fail "game and utility: $compound is not once in the file"
done
one_end_mark wordlink.dic "game and utility"
((merges > 1)) || fail "game and utility: the merges did not run during the saves"
echo "ok: 30 game saves during $merges merges -o into the same file: every compound once"
cd ..

# --- The game's save lock held against the utility's -o ------------------------------------------
mkdir lock && cd lock
sjis '"日本","にっぽん"\r\n\x1a' >wordlink.dic
sjis '"本日","ほんじつ"\r\n\x1a' >taro.dic
(exec "$wine_run" "$writer" hold 1500 200 >/dev/null 2>&1) &
pids=($!)
await_file locked "the lock given up"
"$wine_run" "$dic" merge wordlink.dic taro.dic -o wordlink.dic >/dev/null 2>err || fail "the lock given up: $(cat err)"
wait "${pids[0]}" || fail "the lock given up: the game's save failed"
pids=()
cmp wordlink.dic <(sjis '"日本","にっぽん"\r\n"'"$(compound 200)"'","よみ"\r\n"本日","ほんじつ"\r\n\x1a') ||
  fail "the lock given up: the game's save written during the wait is lost: $(od -c wordlink.dic)"
echo "ok: the utility's -o waited for the game's save and kept it"
rm locked
cp wordlink.dic before.dic
# Linux's utility against the same lock of a game (flock, the game's lock there), at the same time
# in a folder of its own.
mkdir linux && cp before.dic linux/wordlink.dic && cp taro.dic linux/
# Both locks held until the end of the case (killed there), longer than either utility waits
# however slowly Wine starts on a loaded machine; the Linux one known held before the utilities.
flock -o linux/wordlink.dic sleep 120 &
pids=($!)
held_from=$SECONDS
while flock -n linux/wordlink.dic true; do
  ((SECONDS - held_from < 60)) || fail "the lock kept: flock never took the Linux lock"
  sleep 0.05
done
(exec "$wine_run" "$writer" hold 120000 >/dev/null 2>&1) &
pids+=($!)
await_file locked "the lock kept"
linux_code=0
(cd linux && exec "$linux_dic" merge wordlink.dic taro.dic -o wordlink.dic >/dev/null 2>../linux.err) &
linux_utility=$!
windows_code=0
"$wine_run" "$dic" merge wordlink.dic taro.dic -o wordlink.dic >/dev/null 2>windows.err || windows_code=$?
wait "$linux_utility" || linux_code=$?
kill -KILL "${pids[@]}" 2>/dev/null || true
wait "${pids[@]}" 2>/dev/null || true
pids=()
cmp -s wordlink.dic before.dic || fail "the lock kept: the file changed"
cmp -s linux/wordlink.dic before.dic || fail "the lock kept: the file changed on Linux"
sed -i 's/\r$//' windows.err
[[ $windows_code -eq $linux_code && $windows_code -ne 0 ]] ||
  fail "the lock kept: exit code $windows_code under Wine, $linux_code on Linux"
diff linux.err windows.err || fail "the lock kept: the messages differ"
echo "ok: a lock kept longer than a save: the utility gives up as on Linux ($(cat windows.err))"
cd ..

# --- The file replaced between the game's load and its save -------------------------------------
mkdir replaced && cd replaced
for how in linux utility; do
  rm -f loaded.* go
  sjis "$defaults"'\x1a' >wordlink.dic
  (exec "$wine_run" "$writer" save 300 1 go >out 2>err) &
  pids=($!)
  until compgen -G 'loaded.*' >/dev/null; do sleep 0.01; done
  if [[ $how == linux ]]; then
    sjis '"学校","がっこう"\r\n"校門","こうもん"\r\n"門前","もんぜん"\r\n\x1a' >new.dic
    mv new.dic wordlink.dic
  else
    sjis '"学校","がっこう"\r\n"校門","こうもん"\r\n"門前","もんぜん"\r\n\x1a' >new.dic
    "$wine_run" "$dic" merge new.dic -o wordlink.dic >/dev/null 2>&1 || fail "replaced by the utility: the merge"
  fi
  touch go
  wait "${pids[0]}" || fail "replaced by $how: the save failed: $(cat err)"
  pids=()
  cmp wordlink.dic <(sjis '"学校","がっこう"\r\n"校門","こうもん"\r\n"門前","もんぜん"\r\n"'"$(compound 300)"'","よみ"\r\n\x1a') ||
    fail "replaced by $how: the save did not land at the new file's end mark: $(od -c wordlink.dic | head)"
done
echo "ok: a file replaced between load and save (by Linux and by the utility): the save at its end mark"
cd ..

# --- A read-only file ----------------------------------------------------------------------------
mkdir read-only && cd read-only
sjis "$defaults"'\x1a' >wordlink.dic
cp wordlink.dic before.dic
chmod 444 wordlink.dic
code=0
"$wine_run" "$writer" save 400 1 >out 2>err || code=$?
[[ $code -eq 3 ]] || fail "read-only: exit code $code, not the failed save's 3"
grep -q "ファイルに書き込めませんでした。新しいことばは次にまた書き込みます。" err ||
  fail "read-only: not the game's message: $(cat err)"
cmp -s wordlink.dic before.dic || fail "read-only: the file changed"
echo "ok: a read-only file: loaded, the save refused with the game's message, the file untouched"
cd ..

echo "ok: all in $((SECONDS - started)) s"
