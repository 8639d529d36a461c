#!/usr/bin/env bash
# mojitsunagi-dic.exe under Wine against the Linux binary on the same sources and dictionaries:
# every command's dictionary files byte for byte, its output and messages the same (Windows' text
# mode ends lines with CR LF, the only difference allowed) and the same exit code. The sources
# hold what the strict decoding must refuse: overlong UTF-8, surrogates, a lone UTF-16 surrogate.
# Usage: dic_same_output.sh LINUX_BINARY WINDOWS_EXE (the Linux one from the windows-host build)
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run
cd "$work"

# The sources, in every encoding the utility reads.
printf '日本 [にほん] /(n) Japan/\n本当 [ほんとう] /(n) truth/\n当日 [とうじつ] /(n) that day/\n日光 [にっこう] /sunlight/\n東京 [とうきょう] /(p) Tokyo/\n' |
  iconv -f UTF-8 -t EUC-JP >edict.txt
printf ';; -*- coding: utf-8 -*-\n;; okuri-nasi entries.\nにほん /日本/二本/\nほんじつ /本日/\nかいしゃ /会社/\nおくr /送/\n' >skk.txt
printf '学校\tがっこう\n校門\tこうもん\n\xc0\xaf\tおーばー\n\xed\xa0\x80字\tさろげーと\n門前\t\xf4\x90\x80\x80\n前後\tぜんご\n' >tsv-utf8.txt
{
  printf '\xff\xfe'
  printf '山道\tやまみち\n道路\tどうろ\n' | iconv -f UTF-8 -t UTF-16LE
  printf '\x00\xd8\x57\x5b\t\x00\x44\x30\n\x00' # a lone high surrogate before 字, then a tab and い
  printf '路線\tろせん\n' | iconv -f UTF-8 -t UTF-16LE
} >tsv-utf16.txt
jmdict='<JMdict>
<entry><k_ele><keb>電車</keb></k_ele><r_ele><reb>でんしゃ</reb></r_ele><sense><gloss>train</gloss></sense></entry>
<entry><k_ele><keb>車両</keb></k_ele><r_ele><reb>しゃりょう</reb></r_ele><sense><gloss>vehicle</gloss></sense></entry>
<entry><k_ele><keb>山田</keb></k_ele><r_ele><reb>やまだ</reb></r_ele><sense><misc>surname</misc><name_type>surname</name_type></sense></entry>
</JMdict>'
printf '<?xml version="1.0" encoding="EUC-JP"?>\n%s\n' "$jmdict" | iconv -f UTF-8 -t EUC-JP >jmdict-euc.xml
printf '<?xml version="1.0" encoding="UTF-8"?>\n%s\n' "$jmdict" >jmdict-utf8.xml

failed=0
# Runs the same command with both programs in folders of their own, then compares.
same() {
  local name=$1
  shift
  rm -rf linux windows
  mkdir linux windows
  cp ./*.txt ./*.xml ./*.dic linux/ 2>/dev/null || true
  cp ./*.txt ./*.xml ./*.dic windows/ 2>/dev/null || true
  local linux_code=0 windows_code=0
  (cd linux && "$linux" "$@" >out 2>err) || linux_code=$?
  (cd windows && "$wine_run" "$windows" "$@" >out 2>err) || windows_code=$?
  sed -i 's/\r$//' windows/out windows/err
  if [[ $linux_code != "$windows_code" ]]; then
    echo "FAIL $name: exit code $linux_code on Linux, $windows_code on Windows"
    failed=1
  fi
  local file
  for file in linux/*; do
    file=${file#linux/}
    if ! cmp -s "linux/$file" "windows/$file"; then
      echo "FAIL $name: $file differs"
      diff <(od -c "linux/$file") <(od -c "windows/$file") | head -10
      failed=1
    fi
  done
  if [[ $(ls linux) != "$(ls windows)" ]]; then
    echo "FAIL $name: the files differ: $(ls linux | tr '\n' ' ') against $(ls windows | tr '\n' ' ')"
    failed=1
  fi
  echo "same: $name (exit code $linux_code)"
}

same import-edict import -o edict.dic edict.txt
same import-skk import -o skk.dic skk.txt
same import-tsv-utf8 import -o tsv8.dic tsv-utf8.txt
same import-tsv-utf16 import -o tsv16.dic tsv-utf16.txt
same import-jmdict-euc import -o jmdict-euc.dic jmdict-euc.xml
same import-jmdict-utf8 import --names -o jmdict-utf8.dic jmdict-utf8.xml
same import-all import --max 3 -o all.dic edict.txt skk.txt tsv-utf8.txt tsv-utf16.txt jmdict-euc.xml
# The dictionaries made, for the commands that read one (made by the Linux binary, so that both
# read the same bytes).
for source in edict.txt tsv-utf16.txt; do
  "$linux" import -o "${source%.txt}.dic" "$source" 2>/dev/null
done
"$linux" import -o all.dic edict.txt skk.txt tsv-utf8.txt tsv-utf16.txt jmdict-euc.xml 2>/dev/null
same list list all.dic
same check check all.dic
same check-m3 check all.dic /M 3
same stats stats all.dic --top 0
same stats-tsv stats all.dic --tsv
same next next 日 all.dic
same next-not-kanji next に all.dic
same merge merge edict.dic tsv-utf16.dic all.dic -o merged.dic
# A -o onto a file that exists: replaced whole, under the name it had.
same merge-onto-input merge all.dic edict.dic -o all.dic
same import-onto-existing import -o edict.dic tsv-utf8.txt
same missing list none.dic
# A read-only output is replaced and stays read-only (Windows' move refuses to replace it as it is).
cp edict.dic read-only.dic
chmod 444 read-only.dic
same merge-onto-read-only merge all.dic -o read-only.dic
cmp -s linux/read-only.dic edict.dic && { echo "FAIL merge-onto-read-only: not replaced"; failed=1; }
for side in linux windows; do
  [[ $(stat -c %a "$side/read-only.dic") == 444 ]] || { echo "FAIL merge-onto-read-only: $side/read-only.dic is $(stat -c %a "$side/read-only.dic")"; failed=1; }
done
rm -f read-only.dic
# Japanese file names, which the ANSI code page of a Western system lacks in part: given on the
# command line, the files of those names are read and written.
cp all.dic たろう.dic
same next-japanese-name next 本 たろう.dic
same import-japanese-name import -o 새사전.dic skk.txt
same merge-onto-japanese-name merge たろう.dic edict.dic -o たろう.dic
rm たろう.dic
exit "$failed"
