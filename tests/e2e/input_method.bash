# Shared by the tests through a real input method (Mozc under IBus or Fcitx 5): the session an
# ordinary user would have, the game in it, and checks of what the screenshots show.
# Usage: source input_method.bash ibus|fcitx BINARY
# Mozc's server refuses to run as root, so root re-runs the test as the user mojitsunagi-test
# (made by script/install-deps test) in a private folder that user owns.
set -euo pipefail
im_kind=$1
shift
im_user=mojitsunagi-test
# Every process of one run carries this in its environment, so that all of them, the daemons the
# input method starts on its own included, are found and ended by their pids.
im_marker_name=MOJITSUNAGI_E2E_RUN

# Ends every process of this run but the caller's own shell; true when none was left.
im_end_processes() {
  local marker=$1 pids=() pid
  for _ in 1 2 3; do
    pids=()
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
      grep -qzx "$im_marker_name=$marker" "/proc/$pid/environ" 2>/dev/null && pids+=("$pid")
    done
    [[ ${#pids[@]} -eq 0 ]] && return 0
    kill -TERM "${pids[@]}" 2>/dev/null || true
    sleep 1
  done
  for pid in "${pids[@]}"; do
    echo "left behind: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
  done
  kill -KILL "${pids[@]}" 2>/dev/null || true
  return 1
}

if [[ $(id -u) -eq 0 ]]; then
  id -u "$im_user" >/dev/null 2>&1 || { echo "FAIL: no user $im_user: run script/install-deps test" >&2; exit 1; }
  locale -a | grep -qx 'ja_JP.utf8' || { echo "FAIL: no ja_JP.UTF-8 locale: run script/install-deps test" >&2; exit 1; }
  sandbox=$(mktemp -d /tmp/mojitsunagi-im.XXXXXX)
  marker=$(basename "$sandbox")
  mkdir "$sandbox/home" "$sandbox/e2e"
  cp "$1" "$sandbox/mojitsunagi"
  cp "$(dirname "${BASH_SOURCE[0]}")"/*.bash "$sandbox/e2e/"
  cp "$0" "$sandbox/e2e/test.sh"
  chown -R "$im_user:" "$sandbox"
  code=0
  timeout -k 5 400 runuser -u "$im_user" -- env -i PATH=/usr/bin:/bin HOME="$sandbox/home" TMPDIR="$sandbox" \
    LANG=ja_JP.UTF-8 "$im_marker_name=$marker" bash "$sandbox/e2e/test.sh" "$sandbox/mojitsunagi" || code=$?
  [[ $code -eq 124 ]] && echo "FAIL: the test ran out of time" >&2
  im_end_processes "$marker" || { echo "FAIL: the test left processes behind" >&2; code=1; }
  # Kept on failure, or when MOJITSUNAGI_E2E_KEEP is set: the screenshots show what happened.
  if [[ $code -eq 0 && -z "${MOJITSUNAGI_E2E_KEEP:-}" ]]; then
    rm -rf "$sandbox"
  else
    source "$(dirname "${BASH_SOURCE[0]}")/kept_folder.bash"
    thin_kept_folder "$sandbox"
    echo "screenshots kept in $sandbox" >&2
  fi
  exit "$code"
fi

if [[ -z "${!im_marker_name:-}" ]]; then
  # Started by an ordinary user directly: mark this run all the same.
  export "$im_marker_name=mojitsunagi-im-$$-$RANDOM"
  export LANG=ja_JP.UTF-8
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash" "$1"

cleanup() {
  im_end_processes "${!im_marker_name}" || true
}
trap cleanup EXIT

export NO_AT_BRIDGE=1
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_IM_MODULE=$im_kind XMODIFIERS=@im=$im_kind GTK_IM_MODULE=$im_kind QT_IM_MODULE=$im_kind

# A private session bus, as a desktop session has.
start_session_bus() {
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" >/dev/null 2>&1 &
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    [[ -s "$work/bus-address" ]] && break
    sleep 0.05
  done
  [[ -s "$work/bus-address" ]] || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

# The input method daemon with Mozc as its engine; Mozc itself starts in direct input.
start_input_method() {
  case $im_kind in
    ibus)
      ibus-daemon --xim --replace >"$work/ibus.log" 2>&1 &
      # Setting the engine may answer failure even when it took: ask which engine is in force.
      for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
        ibus engine mozc-jp >/dev/null 2>&1 || true
        [[ $(ibus engine 2>/dev/null) == mozc-jp ]] && return 0
        sleep 0.5
      done
      fail "IBus did not take the Mozc engine: $(tail -n 5 "$work/ibus.log")"
      ;;
    fcitx)
      mkdir -p "$HOME/.config/fcitx5"
      printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=jp' 'DefaultIM=mozc' '' \
        '[Groups/0/Items/0]' 'Name=keyboard-jp' 'Layout=' '' '[Groups/0/Items/1]' 'Name=mozc' 'Layout=' '' \
        '[GroupOrder]' '0=Default' >"$HOME/.config/fcitx5/profile"
      fcitx5 --replace >"$work/fcitx5.log" 2>&1 &
      # The game's window finds Fcitx by its input-method service, which comes after the controller.
      for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Fcitx 2>/dev/null | grep -q 'boolean true' &&
          return 0
        sleep 0.25
      done
      fail "Fcitx 5 did not start: $(tail -n 5 "$work/fcitx5.log")"
      ;;
  esac
}

# Conversion server of Mozc started before the game, and waited for until it listens (it writes
# its session key): its first start on a new machine (its user folder, its dictionaries read from
# a cold disk) takes longer than the game's calls to the input method may wait, and a key press
# answered late reaches the game as plain text while Mozc still takes it.
warm_conversion_server() {
  local key=$HOME/.config/mozc/.session.ipc started=$SECONDS
  # Its user folder is made by the engine, which has not run yet.
  mkdir -p "$HOME/.config/mozc"
  /usr/lib/mozc/mozc_server >"$work/mozc_server.log" 2>&1 &
  while ((SECONDS - started < wait_seconds)); do
    [[ -s "$key" ]] && return 0
    sleep 0.1
  done
  fail "Mozc's conversion server did not start within $wait_seconds s: $(tail -n 5 "$work/mozc_server.log")"
}

# Every message on the input method's bus from here on, in $work/bus.log: the key presses the game
# hands to its input context, and the engine's reports of its input mode.
watch_input_method_bus() {
  local bus started=$SECONDS
  case $im_kind in
    ibus) bus=$(ibus address) ;;
    fcitx) bus=$DBUS_SESSION_BUS_ADDRESS ;;
  esac
  dbus-monitor --address "$bus" >"$work/bus.log" 2>&1 &
  # Watching once it shows a signal of ours: a key handed before that would go uncounted.
  until grep -q 'member=MojitsunagiWatching' "$work/bus.log" 2>/dev/null; do
    ((SECONDS - started < wait_seconds)) || fail "dbus-monitor never watched the bus: $(head -n 3 "$work/bus.log")"
    dbus-send --bus="$bus" --type=signal /mojitsunagi org.mojitsunagi.Test.MojitsunagiWatching
    sleep 0.1
  done
}

# How many times the game has handed key $1 (a keysym number) to its input context so far.
keys_handed() {
  local interface
  case $im_kind in
    ibus) interface=org.freedesktop.IBus.InputContext ;;
    fcitx) interface=org.fcitx.Fcitx.InputContext1 ;;
  esac
  awk -v interface="interface=$interface;" -v key="$1" '
    /member=ProcessKeyEvent/ && index($0, interface) { want = 1; next }
    want && $1 == "uint32" { if ($2 == key) n++; want = 0 }
    END { print n + 0 }' "$work/bus.log"
}

# How many times key $1 has reached Mozc so far. IBus hands a context's keys to the engine the
# context has, which may be another one (its simple engine, when the context was made before
# Mozc was in force): Mozc's engine is the one its own process serves, under IBus/Engine/N.
# Fcitx switches to Mozc itself on 半角/全角, so there every key handed counts.
keys_to_mozc() {
  case $im_kind in
    ibus)
      awk -v key="$1" '
        /member=ProcessKeyEvent/ && /path=\/org\/freedesktop\/IBus\/Engine\/[0-9]+;/ { want = 1; next }
        want && $1 == "uint32" { if ($2 == key) n++; want = 0 }
        END { print n + 0 }' "$work/bus.log"
      ;;
    fcitx) keys_handed "$1" ;;
  esac
}

# The input method's own word on Mozc's mode for the game: "hiragana" when it composes kana.
# IBus: the icon of the engine's last InputMode report. Fcitx: Mozc active in the focused context.
input_mode() {
  case $im_kind in
    ibus)
      awk '/string "InputMode"$/ { want = 1; next } want && /\.png"/ { mode = $2; want = 0 } END { print mode }' "$work/bus.log" |
        sed -E 's|.*/([a-z_]+)\.png"|\1|'
      ;;
    fcitx) [[ $(fcitx5-remote 2>/dev/null) == 2 ]] && echo hiragana || echo "inactive ($(fcitx5-remote 2>&1))" ;;
  esac
}

# From direct input to hiragana: the Japanese keyboard's 半角/全角 key, once the game's window is a
# client of the input method, then the input method asked until Mozc's mode is hiragana. The key
# is pressed again only when it is known not to have reached Mozc: a probe a typed after it has
# reached the field (so the game has handled both keys, in order) and the bus shows that the game
# never handed 半角/全角 to its input context (its text input was not on yet), or that IBus gave it
# to another engine (which is then replaced by Mozc). Each press toggles, so a press that did
# reach Mozc is never repeated; the probe is taken back (Escape for a composition, Backspace for
# a letter) and the field at "column:row" is left empty.
switch_to_hiragana() {
  local column row press handed to_mozc started
  IFS=: read -r column row <<<"$1"
  setxkbmap -model jp106 -layout jp
  watch_input_method_bus
  for press in 1 2 3 4 5; do
    handed=$(keys_handed 65322)
    to_mozc=$(keys_to_mozc 65322)
    keys Zenkaku_Hankaku
    keys a
    started=$SECONDS
    while :; do
      alive "the probe a"
      capture probe && (($(strokes probe "$column" "$row" 1) > 0)) && break
      ((SECONDS - started < wait_seconds)) ||
        fail "press $press of 半角/全角: the probe a never reached the field in $wait_seconds s (mode $(input_mode), see $work/probe.png)"
      sleep 0.2
    done
    if (($(keys_to_mozc 65322) > to_mozc)); then
      started=$SECONDS
      until [[ $(input_mode) == hiragana ]]; do
        ((SECONDS - started < wait_seconds)) ||
          fail "半角/全角 reached Mozc, but its mode stayed '$(input_mode)' for $wait_seconds s"
        sleep 0.2
      done
      echo "hiragana after $press press(es) of 半角/全角, in $((SECONDS - started)) s"
      cancel_composition hiragana_probe "$1"
      if (($(strokes hiragana_probe "$column" "$row" 1) > 0)); then
        # The probe also came as a plain letter while the input method was slow to answer.
        keys BackSpace
        await_no_strokes hiragana_probe "$column" "$row"
      fi
      return 0
    fi
    if (($(keys_handed 65322) > handed)); then
      echo "press $press of 半角/全角 went to another engine than Mozc: Mozc set again for the game's context"
      ibus engine mozc-jp || true
    fi
    keys BackSpace
    await_no_strokes direct_input "$column" "$row"
  done
  fail "半角/全角 never reached Mozc in five presses (mode $(input_mode))"
}

# Presses keys one by one, as a player types romaji.
keys() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.08
  done
}

# Each character of a word as its key.
romaji() {
  local word=$1 i
  for ((i = 0; i < ${#word}; ++i)); do keys "${word:i:1}"; done
}

# Escape until the composition starting at "column:row" is gone (Mozc may first close its
# suggestions), then screenshot $1 shows the field empty (two columns on: the cursor stands at
# the first).
cancel_composition() {
  local name=$1 column row
  IFS=: read -r column row <<<"$2"
  for _ in 1 2 3; do
    keys Escape
    shows_cell 10 "$name" $((column + 2)) "$row" plain && return 0
  done
  fail "$name: Escape never cancelled the composition (see $work/$name.png)"
}

# The input method's candidate window (any other window now shown) must stand just below the text
# cell (column, row): its top within 12 pixels under the cell, its left within 12 pixels of it.
candidate_window_below() {
  local column=$1 row=$2 wx wy cell_left cell_bottom line id geometry size x y
  wx=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  wy=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  cell_left=$((wx + (column - 1) * 8 * scale))
  cell_bottom=$((wy + row * 16 * scale))
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    while read -r line; do
      id=${line%% *}
      [[ $id == "$window" ]] && continue
      geometry=$(grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+  \+-?[0-9]+\+-?[0-9]+' <<<"$line" || true)
      [[ -n $geometry ]] || continue
      read -r size x y < <(sed -E 's/^([0-9]+x[0-9]+).*  \+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2 \3/' <<<"$geometry")
      ((${size%x*} > 20 && ${size#*x} > 20)) || continue
      timeout 5 xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || continue
      if ((x >= cell_left - 12 && x <= cell_left + 12 && y >= cell_bottom && y <= cell_bottom + 12)); then
        echo "candidate window $line"
        sleep 0.3
        timeout 10 import -window root "$work/candidates.png" || true
        return 0
      fi
    done < <(timeout 5 xwininfo -root -tree 2>/dev/null | grep -E '^ +0x')
    sleep 0.3
  done
  fail "no candidate window just below ($cell_left, $cell_bottom): $(xwininfo -root -tree | grep -E '^ +0x' | grep -v 'has no name')"
}

# The whole game through the input method: the computer opens with 日本, the player answers 本当
# (ほんとう), the computer concedes and is taught 当日 (とうじつ); then the player quits.
play_through_input_method() {
  sjis '"日本","にっぽん"\r\n\x1a' >"$work/wordlink.dic"
  start_x
  start_session_bus
  warm_conversion_server
  start_input_method
  start_game
  await_pixel dialog 130 200 "204,204,204"
  click 242 152
  await_pixel menu 300 230 "$blue"
  click 144 344
  await_pixel opening 220 97 "$magenta"
  switch_to_hiragana 28:15

  # The compound field at (28, 15): にほんのほん composes inline, underlined, and the candidates
  # open right under the typing cell.
  romaji nihonnnohonn
  await_cells composing 28:15:underlined 33:15:underlined 39:15:underlined 41:15:plain
  candidate_window_below 28 15
  # Converted in two segments, 日本の and 本: the segment being converted is reversed, and moving to
  # the other one moves the mark.
  keys space
  await_cells first_segment 28:15:reversed 32:15:reversed 34:15:underlined 36:15:plain
  keys Right
  await_cells second_segment 28:15:underlined 32:15:underlined 34:15:reversed 36:15:plain
  # Cancelled back to nothing: the input method keeps Escape and Backspace, nothing was committed.
  keys Escape
  await_cells back_to_kana 28:15:underlined 39:15:underlined 34:15:underlined
  keys Escape
  await_cells cancelled 30:15:plain 34:15:plain
  # A composition longer than the editing event's short text comes whole: its eleventh character
  # (column 48) is underlined too.
  romaji nihongonyuuryokuhouhou
  await_cells long_composition 28:15:underlined 40:15:underlined 48:15:underlined
  cancel_composition long_cancelled 28:15

  # 本当: converted, committed by the first Return (which does not end the line), echoed in yellow.
  romaji honntou
  await_cells composing_answer 28:15:underlined 35:15:underlined
  keys space
  await_cells converted_answer 28:15:reversed 31:15:reversed 32:15:plain
  keys Return
  await_cells committed_answer 28:15:plain 31:15:plain
  (($(strokes committed_answer 28 15 4) > 40)) || fail "本当 is not echoed in the field"
  sleep 1
  screenshot still_in_field
  [[ $(balloon still_in_field) == $(balloon opening) ]] || fail "the Return that committed also ended the line"
  keys Return
  await_balloon_change opening
  await_field reading_field 28:18

  # The reading at (28, 18): ほんとう composed and committed; あ composed after it and taken back with
  # Backspace, which the input method keeps, so ほんとう stays whole.
  romaji honntou
  await_cells composing_reading 28:18:underlined 35:18:underlined
  keys Return
  await_cells committed_reading 28:18:plain 35:18:plain
  (($(strokes committed_reading 28 18 8) > 40)) || fail "ほんとう is not echoed in the field"
  romaji a
  await_cells composing_more 36:18:underlined
  keys BackSpace
  await_cells took_back 37:18:plain
  [[ $(strokes took_back 28 18 8) == $(strokes committed_reading 28 18 8) ]] ||
    fail "the Backspace inside the composition took back committed text"
  screenshot before_end
  keys Return
  await_balloon_change before_end

  # The computer has nothing after 当 and concedes; a click, and it asks to be taught.
  click 300 250
  await_pixel teach 224 96 "$magenta"
  await_field teaching_field 28:15
  romaji toujitu
  keys space
  await_cells converted_teaching 28:15:reversed 31:15:reversed
  keys Return
  await_cells committed_teaching 28:15:plain 31:15:plain
  screenshot teaching_compound
  keys Return
  await_balloon_change teaching_compound
  await_field teaching_reading_field 28:18
  romaji toujitu
  await_cells composing_teaching_reading 28:18:underlined 35:18:underlined
  keys Return
  await_cells committed_teaching_reading 28:18:plain
  screenshot teaching_reading
  keys Return

  # もうやめる saves and asks; ほんとうにやめちゃう ends the program.
  await_pixel back_in_menu 300 230 "$blue"
  quit_through_dialog
  sjis '"日本","にっぽん"\r\n"本当","ほんとう"\r\n"当日","とうじつ"\r\n\x1a' >"$work/expected.dic"
  cmp "$work/wordlink.dic" "$work/expected.dic" ||
    fail "the dictionary is not what was typed through the input method: $(od -c "$work/wordlink.dic" | head)"
  echo "ok"
}
