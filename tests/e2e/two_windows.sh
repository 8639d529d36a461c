#!/usr/bin/env bash
# Two real windows on one big shared dictionary, as on a family computer: each learns a compound
# in a game it does not finish, and both are told to quit at the same instant (what a logout
# sends). Round after round, the file holds every compound once, behind one end mark at the end.
# The rounds run in a few lanes at once, each with its own X server and its own dictionary.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

rounds=${ROUNDS:-30}
lanes=${LANES:-3}
held=1000000
# Compounds that continue the computer's 日本 and that nothing in the file continues: the computer
# learns each and concedes, waiting for a click that never comes.
kanji=(気 棚 物 音 屋 能 名 領 性 質 心 格 式 部 館 線 堂 題 流 筋 命 社 籍 望 拠 家 来 文 位 論
  書 場 丸 人 田 国 山 川 州 島 町 村 道 業 誌 紙 箱 店 院 所 局 土 地 体 殿 職 宮 陣 塁 番)
((${#kanji[@]} >= 2 * rounds)) || fail "not enough compounds for $rounds rounds"

{ yes "$(sjis '"日本","にっぽん"\r')" || true; } | head -n "$held" >"$work/held.dic"
held_bytes=$(stat -c %s "$work/held.dic")

pids=()
windows=()

# Starts window n (0 or 1) of the round and places it; SDL may centre it again once.
start_window() {
  local n=$1
  (cd "$lane_dir" && exec_game >"$lane_dir/stdout$n" 2>"$lane_dir/stderr$n") &
  pids[n]=$!
  await_window "${pids[n]}"
  windows[n]=$window
  # Side by side, so that neither covers the other's picture.
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    xdotool windowmove --sync "${windows[n]}" $((n * 1300)) 0 2>/dev/null || true
    xdotool getwindowgeometry "${windows[n]}" | grep -q "Position: $((n * 1300)),0 " && return 0
    sleep 0.1
  done
  fail "window $n cannot be moved: $(xdotool getwindowgeometry "${windows[n]}")"
}

on() {
  window=${windows[$1]}
}

# Both windows up to a learned compound, step by step in turn so that one's drawing overlaps the
# other's waits: the shared dictionary, はじめる, the compound (本 and a kanji), its reading.
learn_in_both() {
  local n compounds=("$1" "$2")
  for n in 0 1; do
    on $n
    await_pixel "dialog$n" 130 200 "204,204,204"
    click 242 152
  done
  for n in 0 1; do
    on $n
    await_pixel "menu$n" 300 230 "0,0,255"
    await_menu_loop
    click 144 344
  done
  for n in 0 1; do
    on $n
    await_pixel "opening$n" 220 97 "255,0,255"
    # Without a window manager the window started last keeps the keyboard until told otherwise.
    xdotool windowfocus --sync "$window"
    type_line "${compounds[n]}"
  done
  for n in 0 1; do
    on $n
    xdotool windowfocus --sync "$window"
    type_line "ほ"
  done
}

# One lane: its rounds on its own display and dictionary.
lane() {
  local lane_number=$1 first_round=$2 last_round=$3
  lane_dir=$work/lane$lane_number
  mkdir -p "$lane_dir"
  work=$lane_dir
  trap 'for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done; cleanup' EXIT
  # Room for two windows side by side at the game's 2x scale.
  start_x_anywhere 2600x900x24
  cp "$work/../held.dic" "$lane_dir/wordlink.dic"
  printf '\x1a' >>"$lane_dir/wordlink.dic"
  local round added=0 first second n code tail_bytes compound found conceded=
  local balloons=()
  for round in $(seq "$first_round" "$last_round"); do
    first="本${kanji[2 * round]}"
    second="本${kanji[2 * round + 1]}"
    start_window 0
    start_window 1
    learn_in_both "$first" "$second"
    # Both must have learned and conceded: the same balloon in both windows (the first round sets
    # what conceding looks like), or a typed line went astray and the round proves nothing.
    for n in 0 1; do
      on $n
      screenshot "conceded$n"
      balloons[n]=$(balloon "conceded$n")
    done
    [[ -n "$conceded" || "${balloons[0]}" != "${balloons[1]}" ]] || conceded=${balloons[0]}
    for n in 0 1; do
      [[ "${balloons[n]}" == "$conceded" ]] || fail "round $round: window $n did not concede (see conceded$n.png)"
    done
    kill -TERM "${pids[0]}" "${pids[1]}"
    for n in 0 1; do
      code=0
      wait "${pids[n]}" || code=$?
      [[ $code -eq 0 ]] || fail "round $round: window $n ended with exit code $code: $(cat "$lane_dir/stderr$n")"
    done
    pids=()
    added=$((added + 2))
    # Behind the million: the lines learned so far, and the one end mark as the last byte.
    tail -c +$((held_bytes + 1)) "$lane_dir/wordlink.dic" >"$lane_dir/tail"
    tail_bytes=$(stat -c %s "$lane_dir/tail")
    [[ $(tr -dc '\032' <"$lane_dir/tail" | wc -c) -eq 1 && $(tail -c 1 "$lane_dir/tail" | od -An -tx1) == " 1a" ]] ||
      fail "round $round: not one end mark at the end: $(od -c "$lane_dir/tail" | tail -n 3)"
    [[ $(tr -cd '\n' <"$lane_dir/tail" | wc -c) -eq $added ]] || fail "round $round: $(iconv -f CP932 -t UTF-8 "$lane_dir/tail")"
    for compound in "$first" "$second"; do
      found=$(iconv -f CP932 -t UTF-8 "$lane_dir/tail" | grep -c "^\"$compound\",\"ほ\"" || true)
      [[ $found -eq 1 ]] || fail "round $round: $compound is in the file $found times"
    done
  done
  cmp -s -n "$held_bytes" "$work/../held.dic" "$lane_dir/wordlink.dic" || fail "the million entries changed"
  echo "lane $lane_number: rounds $first_round-$last_round, $tail_bytes bytes behind the million"
}

start=$SECONDS
lane_pids=()
per_lane=$(((rounds + lanes - 1) / lanes))
for l in $(seq 0 $((lanes - 1))); do
  from=$((l * per_lane))
  to=$((from + per_lane - 1))
  ((to >= rounds)) && to=$((rounds - 1))
  ((from > to)) && break
  (lane "$l" "$from" "$to") &
  lane_pids+=($!)
done
wait_for_lanes "${lane_pids[@]}"
echo "ok: $rounds rounds of two windows on $held entries in $((SECONDS - start)) s"
