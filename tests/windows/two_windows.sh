#!/usr/bin/env bash
# Two real mojitsunagi.exe windows under Wine on one shared dictionary, as e2e/two_windows.sh plays
# the Linux binary: each learns a compound in a game it does not finish, and both are told to
# close at the same moment (close_game_windows.exe posts each the close box's message). Round after
# round, the file holds every compound once, behind the entries it held, before one end mark at the
# end. The rounds run in a few lanes at once, each with its own X server, Wine prefix and
# dictionary. Arguments: the .exe and close_game_windows.exe.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
exe=$binary
closer=$2

rounds=${ROUNDS:-30}
lanes=${LANES:-5}
held=${HELD:-100000}
kanji=(気 棚 物 音 屋 能 名 領 性 質 心 格 式 部 館 線 堂 題 流 筋 命 社 籍 望 拠 家 来 文 位 論
  書 場 丸 人 田 国 山 川 州 島 町 村 道 業 誌 紙 箱 店 院 所 局 土 地 体 殿 職 宮 陣 塁 番)
((${#kanji[@]} >= 2 * rounds)) || fail "not enough compounds for $rounds rounds"

{ yes "$(sjis '"日本","にっぽん"\r')" || true; } | head -n "$held" >"$work/held.dic"
held_bytes=$(stat -c %s "$work/held.dic")
# The prefix every lane copies, made once before the lanes start.
WINEPREFIX=${MOJITSUNAGI_WINE_TEMPLATE:-$(cd "$(dirname "$exe")" && pwd)/wine-template} "$wine_run" --boot

pids=()
windows=()

# The game of this lane's folder.
exec_game() {
  exec "$wine_run" "$lane_dir/$(basename "$exe")"
}

# The game's window of this lane that is not window 0's (Wine gives each program an input method
# window of the same class too).
new_window() {
  timeout 5 xwininfo -root -tree 2>/dev/null |
    awk '/\("mojitsunagi.exe" "mojitsunagi.exe"\)/ && !/Default IME/ {print $1}' | grep -vxF "${windows[0]:-none}" | head -n 1 || true
}

# Starts window n (0 or 1) of the round and places it, side by side with the other. The screen is
# wide enough that window 1 never appears over window 0 (centred, as SDL opens it): under Wine
# without a compositor a part of a window that another uncovers stays black until the game draws
# it again, and a balloon there would never be seen to change.
start_window() {
  local n=$1 found seen= started=$SECONDS
  (cd "$lane_dir" && exec_game >"$lane_dir/stdout$n" 2>"$lane_dir/stderr$n") &
  pids[n]=$!
  while :; do
    ((SECONDS - started < wait_seconds)) || fail "window $n never appeared"
    kill -0 "${pids[n]}" 2>/dev/null || fail "window $n ended before it appeared: $(cat "$lane_dir/stderr$n")"
    found=$(new_window)
    [[ -n "$found" ]] && timeout 5 xwininfo -id "$found" 2>/dev/null | grep -q IsViewable && [[ "$found" == "$seen" ]] && break
    seen=$found
    sleep 0.2
  done
  windows[n]=$found
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    xdotool windowmove --sync "${windows[n]}" $((n * 2700)) 0 2>/dev/null || true
    xdotool getwindowgeometry "${windows[n]}" | grep -q "Position: $((n * 2700)),0 " && return 0
    sleep 0.2
  done
  fail "window $n cannot be moved: $(xdotool getwindowgeometry "${windows[n]}")"
}

on() {
  window=${windows[$1]}
}

# Wine gives the keyboard to its own active window, which an X focus alone does not change without
# a window manager: a click where the game has nothing to click makes window the active one before
# each typed line.
activate() {
  click 600 380
  xdotool windowfocus --sync "$window"
}

# A click under Wine on one of two windows does not always reach the game (seen as the pointer
# over the option, never pressed): the window made active, the click, and again until the next
# picture (colour at x, y) shows, five times at most.
click_until() {
  local name=$1 x=$2 y=$3 at_x=$4 at_y=$5 colour=$6 attempt
  for attempt in 1 2 3 4 5; do
    activate
    click "$x" "$y"
    shows_pixel 10 "$name" "$at_x" "$at_y" "$colour" && return 0
  done
  fail "($at_x, $at_y) never showed $colour in $name after five clicks at ($x, $y) (see $work/$name.png)"
}

# Both windows up to a learned compound, step by step in turn: the shared dictionary, はじめる, the
# compound (本 and a kanji), its reading.
learn_in_both() {
  local n compounds=("$1" "$2")
  for n in 0 1; do
    on $n
    await_pixel "dialog$n" 130 200 "204,204,204"
    click_until "menu$n" 242 152 300 230 "0,0,255"
  done
  for n in 0 1; do
    on $n
    await_menu_loop
    click_until "opening$n" 144 344 220 97 "255,0,255"
  done
  for n in 0 1; do
    on $n
    activate
    type_line "${compounds[n]}"
  done
  for n in 0 1; do
    on $n
    activate
    type_line "ほ"
  done
}

lane() {
  local lane_number=$1 first_round=$2 last_round=$3
  lane_dir=$work/lane$lane_number
  mkdir -p "$lane_dir"
  work=$lane_dir
  own_prefix "$exe"
  trap 'code=$?; for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done; wineserver -k 2>/dev/null || true; cleanup "$code"' EXIT
  cp "$exe" "$(dirname "$exe")/unifont_jp.hex" "$closer" "$lane_dir/"
  start_x_anywhere 4000x900x24
  cp "$work/../held.dic" "$lane_dir/wordlink.dic"
  printf '\x1a' >>"$lane_dir/wordlink.dic"
  local round added=0 first second n code tail_bytes compound found conceded= told
  local balloons=()
  for round in $(seq "$first_round" "$last_round"); do
    first="本${kanji[2 * round]}"
    second="本${kanji[2 * round + 1]}"
    windows=()
    start_window 0
    start_window 1
    learn_in_both "$first" "$second"
    for n in 0 1; do
      on $n
      screenshot "conceded$n"
      balloons[n]=$(balloon "conceded$n")
    done
    [[ -n "$conceded" || "${balloons[0]}" != "${balloons[1]}" ]] || conceded=${balloons[0]}
    for n in 0 1; do
      [[ "${balloons[n]}" == "$conceded" ]] || fail "round $round: window $n did not concede (see conceded$n.png)"
    done
    # Both told to close by one program, its two messages posted back to back: their saves meet.
    told=$("$wine_run" "$lane_dir/$(basename "$closer")" | tr -d '\r') || fail "round $round: the windows could not be told to close: $told"
    [[ $told == "told 2" ]] || fail "round $round: $told windows told to close, not 2"
    for n in 0 1; do
      for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
        kill -0 "${pids[n]}" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "${pids[n]}" 2>/dev/null && fail "round $round: window $n did not end within $wait_seconds s of its close"
      code=0
      wait "${pids[n]}" || code=$?
      [[ $code -eq 0 ]] || fail "round $round: window $n ended with exit code $code: $(cat "$lane_dir/stderr$n")"
    done
    pids=()
    added=$((added + 2))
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
  cmp -s -n "$held_bytes" "$work/../held.dic" "$lane_dir/wordlink.dic" || fail "the held entries changed"
  echo "lane $lane_number: rounds $first_round-$last_round, $tail_bytes bytes behind the $held entries"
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
echo "ok: $rounds rounds of two windows under Wine on $held entries in $((SECONDS - start)) s"
