#!/usr/bin/env bash
# The real binary killed with SIGKILL at random moments: while it starts, loads, is played, and
# while it saves after a quit request. After every kill the dictionary holds every entry it held,
# every compound whose save had completed, no compound twice and nothing else, with one end mark
# at the end; mojitsunagi-dic list (the game's own reader) shows exactly that.
# The sessions run in a few lanes at once, each with its own X server and its own dictionary.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

kills_wanted=${KILLS:-100}
lanes=${LANES:-5}
held=100000
dic_tool=${2:-$(dirname "$binary")/mojitsunagi-dic}
[[ -x "$dic_tool" ]] || fail "no mojitsunagi-dic at $dic_tool"
kanji=(気 棚 物 音 屋 能 名 領 性 質 心 格 式 部 館 線 堂 題 流 筋 命 社 籍 望 拠 家 来 文 位 論
  書 場 丸 人 田 国 山 川 州 島 町 村 道 業 誌 紙 箱 店 院 所 局 土 地 体 殿 職 宮 陣 塁 番)

{ yes "$(sjis '"日本","にっぽん"\r')" || true; } | head -n "$held" >"$work/held.dic"
held_bytes=$(stat -c %s "$work/held.dic")

# One session up to a learned compound in a game that waits for the player's click.
play() {
  await_window "$game_pid"
  await_pixel dialog 130 200 "204,204,204"
  click 242 152
  await_pixel menu 300 230 "0,0,255"
  await_menu_loop
  click 144 344
  await_pixel opening 220 97 "255,0,255"
  xdotool windowfocus --sync "$window"
  type_line "$1"
  type_line "ほ"
}

# The list the dictionary must give after the session: the held entries, then the compounds
# whose saves completed, in order; a killed session's compound may stand at its place or not.
check_file() {
  local listing=$lane_dir/listing
  "$dic_tool" list "$lane_dir/wordlink.dic" >"$listing" || fail "mojitsunagi-dic cannot read the file"
  head -n "$held" "$listing" | cmp -s - "$work/../held.list" || fail "a held entry changed"
  tail -n +$((held + 1)) "$listing" >"$lane_dir/learned"
  local line expected=0 compound
  while IFS= read -r line; do
    while ((expected < ${#outcomes[@]})); do
      compound="本${kanji[expected]}"
      if [[ "$line" == "$compound"$'\t'"ほ" ]]; then
        expected=$((expected + 1))
        continue 2
      fi
      [[ ${outcomes[expected]} == saved ]] && fail "session $expected: $compound was saved and is missing"
      expected=$((expected + 1))
    done
    fail "an entry no session saved, or one twice: $line"
  done <"$lane_dir/learned"
  while ((expected < ${#outcomes[@]})); do
    [[ ${outcomes[expected]} == saved ]] && fail "session $expected: 本${kanji[expected]} was saved and is missing"
    expected=$((expected + 1))
  done
  tail -c +$((held_bytes + 1)) "$lane_dir/wordlink.dic" >"$lane_dir/tail"
  [[ $(tr -dc '\032' <"$lane_dir/tail" | wc -c) -eq 1 && $(tail -c 1 "$lane_dir/tail" | od -An -tx1) == " 1a" ]] ||
    fail "not one end mark at the end: $(od -c "$lane_dir/tail" | tail -n 3)"
}

lane() {
  local lane_number=$1 wanted=$2
  lane_dir=$work/lane$lane_number
  mkdir -p "$lane_dir"
  work=$lane_dir
  trap cleanup EXIT
  start_x_anywhere 1280x1024x24
  cp "$work/../held.dic" "$lane_dir/wordlink.dic"
  printf '\x1a' >>"$lane_dir/wordlink.dic"
  outcomes=()
  local kills=0 saves=0 session=0 played status timer delay_ms
  while ((kills < wanted)); do
    ((session < ${#kanji[@]})) || fail "out of compounds after $session sessions"
    (cd "$lane_dir" && exec_game >"$lane_dir/stdout" 2>"$lane_dir/stderr") &
    game_pid=$!
    if ((session % 2 == 0)); then
      # Any moment of the session: start, load, the game, typing.
      delay_ms=$((RANDOM % 4500))
      (sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"; kill -KILL "$game_pid" 2>/dev/null) &
      timer=$!
    else
      timer=
    fi
    played=0
    (play "本${kanji[session]}") >/dev/null 2>&1 && played=1
    if kill -0 "$game_pid" 2>/dev/null; then
      kill -TERM "$game_pid"
      # While it saves and shuts down.
      if [[ -z "$timer" ]]; then
        sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
        kill -KILL "$game_pid" 2>/dev/null || true
      fi
    fi
    status=0
    wait "$game_pid" || status=$?
    [[ -n "$timer" ]] && { kill "$timer" 2>/dev/null || true; wait "$timer" 2>/dev/null || true; }
    if ((status == 137)); then
      kills=$((kills + 1))
      outcomes+=(killed)
    elif ((status == 0 && played)); then
      saves=$((saves + 1))
      outcomes+=(saved)
    else
      ((status == 0)) || fail "session $session ended with exit code $status: $(cat "$lane_dir/stderr")"
      outcomes+=(unplayed)
    fi
    game_pid=
    check_file
    session=$((session + 1))
  done
  echo "lane $lane_number: $session sessions, $kills kills, $saves completed saves, $(wc -l <"$lane_dir/learned") compounds in the file"
}

"$dic_tool" list "$work/held.dic" >"$work/held.list"
start=$SECONDS
lane_pids=()
for l in $(seq 0 $((lanes - 1))); do
  (lane "$l" $(((kills_wanted + lanes - 1) / lanes))) &
  lane_pids+=($!)
done
wait_for_lanes "${lane_pids[@]}"
echo "ok: at least $kills_wanted kills in $((SECONDS - start)) s"
