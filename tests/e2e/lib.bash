# Shared by the end-to-end tests: a private Xvfb, the real binary in it, and xdotool as the player.
# Screen coordinates in the tests are the game's own (640x400); the window shows them at 2x.
set -euo pipefail

binary=$1
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"
source "$(dirname "${BASH_SOURCE[0]}")/kept_folder.bash"
scale=2
game_pid=
xvfb_pid=

# A sanitizer build of the game: leaks in the desktop's libraries are suppressed by name (see
# tests/sanitizers/lsan.supp), and the X server's GL driver is kept loaded to the end, so that the
# memory it holds is still referenced when the leak check runs at exit instead of being reported
# from a module that SDL has already unloaded (and that no suppression can name).
game_environment=()
if ldd "$binary" 2>/dev/null | grep -q libasan; then
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/sanitizers/lsan.supp:print_suppressions=0}
  asan_runtime=$(ldd "$binary" | awk '/libasan/ {print $3}')
  gl_driver=$(dirname "$(ldconfig -p | awk '/libGL\.so\.1 / {print $NF; exit}')")/dri/swrast_dri.so
  preload=$asan_runtime
  [[ -f "$gl_driver" ]] && preload=$preload:$gl_driver
  game_environment=("LD_PRELOAD=$preload")
fi

# Runs the game in the current process (a subshell's exec), in the environment above.
exec_game() {
  exec env "${game_environment[@]}" "$binary" "$@"
}

# The folder goes with a passing test; a failing one (or MOJITSUNAGI_E2E_KEEP) keeps it, and its
# screenshots show what the test saw. The test's exit status, or the one given by a trap that did
# other work first.
cleanup() {
  local code=${1-$?}
  [[ -n "$game_pid" ]] && kill -KILL "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  if [[ $code -eq 0 && -z "${MOJITSUNAGI_E2E_KEEP:-}" ]]; then
    rm -rf "$work"
  else
    thin_kept_folder "$work"
    echo "kept: $work" >&2
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local output
  for output in "$work"/stdout* "$work"/stderr*; do
    [[ -f "$output" ]] && sed "s/^/  game $(basename "$output"): /" "$output" >&2
  done
  exit 1
}

# Shift-JIS bytes of a UTF-8 text, with printf's escapes (\r, \x1a) taken.
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

# Fails at once when the game started last has ended, saying how.
alive() {
  [[ -z "$game_pid" ]] && return 0
  kill -0 "$game_pid" 2>/dev/null && return 0
  local code=0
  wait "$game_pid" 2>/dev/null || code=$?
  game_pid=
  fail "the game ended (exit code $code) while the test waited${1:+ for $1}"
}

# The window's picture as $work/$1.png, right now; false when it cannot be taken.
capture() {
  timeout 10 import -window "$window" "$work/$1.png" 2>/dev/null
}

# Starts this test's own X server (1280x1024, or the size given) on a display it chooses itself
# (tests/e2e/x_server.bash), and sets DISPLAY, display_number and xvfb_pid.
start_x() {
  x_server_start "${1:-1280x1024x24}" || fail "$x_server_problem"
  xvfb_pid=$x_server_pid
  display_number=${DISPLAY#:}
}

# For tests that run several X servers at once, one in each lane: the same as start_x, which can
# no longer meet another server's number.
start_x_anywhere() {
  start_x "$1"
}

# How long a wait for the game's state lasts before the test fails: long enough for a first start
# on a loaded machine (a million-entry dictionary read under the sanitizers on two busy cores).
wait_seconds=${MOJITSUNAGI_E2E_WAIT:-60}

# Sets window to the game's window once one stays mapped (SDL may replace its first window when
# the renderer starts), found by the pid given or, without one, by the game's class; fails when
# the process ends first or after wait_seconds.
await_window() {
  local pid=${1:-} found seen= started=$SECONDS
  window=
  while ((SECONDS - started < wait_seconds)); do
    if [[ -n "$pid" ]]; then
      found=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1 || true)
    else
      found=$(timeout 5 xwininfo -root -tree 2>/dev/null | awk '/\("mojitsunagi" "mojitsunagi"\)/ {print $1; exit}' || true)
      [[ -n "$found" ]] && ! timeout 5 xwininfo -id "$found" 2>/dev/null | grep -q 'IsViewable' && found=
    fi
    if [[ -n "$found" && "$found" == "$seen" ]]; then
      window=$found
      return 0
    fi
    seen=$found
    if [[ -n "$pid" ]]; then
      kill -0 "$pid" 2>/dev/null || fail "process $pid ended before its window appeared"
    else
      alive "its window"
    fi
    sleep 0.1
  done
  fail "no window appeared within $wait_seconds s: $(xwininfo -root -tree 2>&1 | head -n 12)"
}

# Starts the game in the work directory with the given options.
start_game() {
  (cd "$work" && exec_game "$@" >"$work/stdout" 2>"$work/stderr") &
  game_pid=$!
  await_window
}

# Saves the window's picture as $work/$1.png.
screenshot() {
  sleep 0.2
  alive "a screenshot"
  capture "$1" || fail "no screenshot"
}

# True once the window shows colour "r,g,b" at the game's pixel (x, y) within `tries` screenshots
# about 0.3 s apart; the last screenshot stays as $work/$name.png.
shows_pixel() {
  local tries=$1 name=$2 x=$3 y=$4 colour=$5
  for _ in $(seq "$tries"); do
    alive "$colour at ($x, $y) in $name"
    capture "$name" || true
    [[ -f "$work/$name.png" && $(pixel "$name" "$x" "$y") == "$colour" ]] && return 0
    sleep 0.3
  done
  return 1
}

# Waits up to wait_seconds for the colour, or fails the test saying what was shown instead; the
# last screenshot stays as $work/$1.png.
await_pixel() {
  local name=$1 x=$2 y=$3 colour=$4 started=$SECONDS last=none
  while ((SECONDS - started < wait_seconds)); do
    alive "$colour at ($x, $y) in $name"
    if capture "$name"; then
      last=$(pixel "$name" "$x" "$y")
      [[ $last == "$colour" ]] && return 0
    fi
    sleep 0.3
  done
  fail "($x, $y) never showed $colour in $name within $wait_seconds s, last $last (see $work/$name.png)"
}

# Colour of the game's screen pixel (x, y) in a screenshot, as "r,g,b".
pixel() {
  convert "$work/$1.png" -format "%[fx:int(255*p{$(($2 * scale)),$(($3 * scale))}.r)],%[fx:int(255*p{$(($2 * scale)),$(($3 * scale))}.g)],%[fx:int(255*p{$(($2 * scale)),$(($3 * scale))}.b)]" info:
}

# Moves the real pointer to the game's screen position (x, y).
point() {
  xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale))
  sleep 0.15
}

click() {
  point "$1" "$2"
  xdotool click 1
  sleep 0.3
}

# The text console's colours: the typed text and the cursor, the fields, the computer's words.
yellow="255,255,0"
blue="0,0,255"
magenta="255,0,255"

# True once screenshot $2 shows text cell (column, row) in the state, within `tries` screenshots.
shows_cell() {
  local tries=$1 name=$2 column=$3 row=$4 state=$5
  for _ in $(seq "$tries"); do
    alive "$name"
    capture "$name" || true
    cell_is "$name" "$column" "$row" "$state" && return 0
    sleep 0.2
  done
  return 1
}

# The screen pixel of a text cell: its left edge plus 4, at one of its 16 scan lines.
cell_x() { echo $((($1 - 1) * 8 + 4)); }
cell_y() { echo $((($1 - 1) * 16 + $2)); }

# Checks a text cell of screenshot $1 at (column, row): "underlined" (console-coloured bottom line,
# field-coloured top line), "reversed" (top line lit too) or "plain" (neither).
cell_is() {
  local name=$1 column=$2 row=$3 state=$4 top bottom
  top=$(pixel "$name" "$(cell_x "$column")" "$(cell_y "$row" 0)")
  bottom=$(pixel "$name" "$(cell_x "$column")" "$(cell_y "$row" 15)")
  case $state in
    underlined) [[ $top == "$blue" && $bottom == "$yellow" ]] ;;
    reversed) [[ $top == "$yellow" && $bottom == "$yellow" ]] ;;
    plain) [[ $top == "$blue" && $bottom == "$blue" ]] ;;
  esac
}

# Waits (up to wait_seconds) until screenshot $1 shows every "column:row:state" given, or fails.
await_cells() {
  local name=$1 spec ok column row state
  shift
  local started=$SECONDS
  while ((SECONDS - started < wait_seconds)); do
    alive "$name"
    capture "$name" || true
    ok=1
    for spec in "$@"; do
      IFS=: read -r column row state <<<"$spec"
      cell_is "$name" "$column" "$row" "$state" || { ok=; break; }
    done
    [[ -n $ok ]] && return 0
    sleep 0.3
  done
  fail "$name: the field never showed $* in $wait_seconds s; $spec was top $(pixel "$name" "$(cell_x "$column")" "$(cell_y "$row" 0)") bottom $(pixel "$name" "$(cell_x "$column")" "$(cell_y "$row" 15)")"
}

# Waits until the line editor reads the field at "column:row": the text cursor is lit there, so
# the keyboard was flushed and the window's text input is on; what is typed now reaches the field.
await_field() {
  local column row
  IFS=: read -r column row <<<"$2"
  shows_cell 100 "$1" "$column" "$row" underlined || fail "$1: the field at $2 never took the cursor (see $work/$1.png)"
}

# Yellow pixels in text cells from column to column + width - 1 of a row (scan lines 1-13, above
# the cursor): the strokes of the echoed characters.
strokes() {
  local name=$1 column=$2 row=$3 width=$4
  convert "$work/$name.png" -crop $((width * 8 * scale))x$((13 * scale))+$(((column - 1) * 8 * scale))+$((((row - 1) * 16 + 1) * scale)) \
    -fill black +opaque "rgb($yellow)" -fill white -opaque "rgb($yellow)" -format '%[fx:int(mean*w*h)]' info:
}

# Waits (up to wait_seconds) until screenshot $1 shows text cell (column, row) without strokes.
await_no_strokes() {
  local name=$1 column=$2 row=$3 started=$SECONDS
  while ((SECONDS - started < wait_seconds)); do
    alive "$name"
    capture "$name" && [[ $(strokes "$name" "$column" "$row" 1) == 0 ]] && return 0
    sleep 0.2
  done
  fail "$name: ($column, $row) never emptied in $wait_seconds s (see $work/$name.png)"
}

# Signature of the speech balloon's pixels (x 440-615, y 80-159) in a screenshot.
balloon() {
  convert "$work/$1.png" -crop $((176 * scale))x$((80 * scale))+$((440 * scale))+$((80 * scale)) -format '%#' info:
}

# Waits (up to wait_seconds: a loaded machine, or a million-entry dictionary being read) until
# the balloon no longer shows what it showed in screenshot $1.
await_balloon_change() {
  local before started=$SECONDS
  before=$(balloon "$1")
  while ((SECONDS - started < wait_seconds)); do
    alive "an answer after $1"
    capture balloon-now && [[ $(balloon balloon-now) != "$before" ]] && return 0
    sleep 0.2
  done
  fail "the opponent said nothing new after $1 within $wait_seconds s (see $work/$1.png, $work/balloon-now.png)"
}

# Gives every character of the text beyond Latin-1 a key of its own in the X server's keymap (on
# keycodes that carry only XF86 keys or nothing). Without it xdotool lends one scratch keycode to
# each such character in turn and takes it back at once, and a client that reads the key after
# the keymap changed again (a busy machine) sees another character.
bind_keys() {
  local map names=() name spare=() i
  map=$(xmodmap -pke) || fail "no keymap from the X server"
  while read -r name; do
    grep -q " $name\b" <<<"$map" || [[ " ${names[*]} " == *" $name "* ]] || names+=("$name")
  done < <(printf %s "$1" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx1 -w4 | tr -d ' ' |
    while read -r hex; do ((16#$hex > 255)) && printf 'U%04X\n' "$((16#$hex))"; done)
  ((${#names[@]} > 0)) || return 0
  read -ra spare < <(awk '$2 > 8 { free = 1; for (i = 4; i <= NF; i++) if ($i !~ /^(XF86|NoSymbol)/) free = 0; if (free) printf "%s ", $2 } END { print "" }' <<<"$map")
  ((${#spare[@]} >= ${#names[@]})) || fail "no spare keycodes for ${#names[@]} characters"
  local expressions=()
  for i in "${!names[@]}"; do expressions+=(-e "keycode ${spare[i]} = ${names[i]}"); done
  xmodmap "${expressions[@]}" || fail "xmodmap did not take the keys for $1"
}

# Signature of the typed text in the answer fields (rows 15 and 18 from column 26, scan lines 1-13,
# without the cursor below them) of screenshot $1, and how many of its pixels are ink.
field_text() {
  convert "$work/$1.png" \( +clone -crop $((38 * 8 * scale))x$((13 * scale))+$((25 * 8 * scale))+$(((14 * 16 + 1) * scale)) \) \
    \( -clone 0 -crop $((38 * 8 * scale))x$((13 * scale))+$((25 * 8 * scale))+$(((17 * 16 + 1) * scale)) \) \
    -delete 0 -append +repage -format '%#' info:
}
field_ink() { echo $(($(strokes "$1" 26 15 38) + $(strokes "$1" 26 18 38))); }

# Types a line through the window's text input, then Return, and waits until the opponent answers
# it: only then is the game reading the next field, so nothing typed next is flushed away. Return
# waits until the text shows in the field: the line editor is reading it, so the balloon said
# before the field is final and the answer to Return is the next change. Text typed before the
# field listens (the game empties the keyboard as a field starts) is lost, and typed once more.
type_line() {
  if [[ -n "$1" ]]; then
    bind_keys "$1"
    capture typed-before || fail "no screenshot"
    local before attempt started
    before=$(field_text typed-before)
    for attempt in 1 2; do
      xdotool type --delay 100 "$1"
      started=$SECONDS
      while ((SECONDS - started < wait_seconds / 4)); do
        alive "$1 in the field"
        if capture typed && [[ $(field_text typed) != "$before" ]] && (($(field_ink typed) > 0)); then
          break 2
        fi
        sleep 0.2
      done
      [[ $attempt -eq 2 ]] && fail "the typed $1 never showed in the field in $((wait_seconds / 2)) s (see $work/typed.png)"
    done
  fi
  screenshot before-return
  xdotool key Return
  await_balloon_change before-return
}

# おしえる from the menu: a compound and its reading, typed once the field reads the keyboard,
# then back in the menu.
teach() {
  click 400 344
  await_field teach_field 28:15
  type_line "$1"
  bind_keys "$2"
  xdotool type --delay 100 "$2"
  xdotool key Return
  await_pixel taught 300 230 "0,0,255"
}

# はじめる from the menu on a dictionary that holds 日本 and nothing that begins with 当: the
# computer opens with 日本, 本当/ほんとう leaves it without an answer, it concedes, is taught
# 当日/とうじつ, and the game is back in the menu.
play_until_taught() {
  click 144 344
  await_pixel opening 220 97 "$magenta"
  type_line "本当"
  type_line "ほんとう"
  # It concedes (the balloon changed, so it waits for the click); a click, and it shows 本当 as
  # the compound to continue.
  click 300 250
  await_pixel teach 224 96 "$magenta"
  type_line "当日"
  type_line "とうじつ"
  await_pixel back_in_menu 300 230 "0,0,255"
}

# The game's pointer over the menu's はじめる, then away: once the balloon answers, the menu loop
# reads the pointer (the boxes are drawn before the dictionary is read, and a click during the
# read is lost).
await_menu_loop() {
  local started=$SECONDS
  while ((SECONDS - started < wait_seconds)); do
    point 144 344
    screenshot hover_start
    point 300 250
    screenshot hover_none
    [[ $(balloon hover_start) != $(balloon hover_none) ]] && return 0
  done
  fail "the menu never answered the pointer within $wait_seconds s (see $work/hover_start.png)"
}

# Presses key (xdotool's name) in the game's window, again every 10 s while the game runs and its
# window stands, up to three times, then waits for the exit code. Only for a key that ends the
# game (Alt+F4 under Wine): without a window manager Wine may hold another window active, and the
# press goes nowhere; a second press reaches a game that is already quitting and changes nothing.
press_until_exit() {
  local attempt started
  for attempt in 1 2 3; do
    xdotool windowfocus --sync "$window" key "$1" || true
    started=$SECONDS
    while ((SECONDS - started < 10)); do
      kill -0 "$game_pid" 2>/dev/null || break 2
      timeout 5 xwininfo -id "$window" >/dev/null 2>&1 || break 2
      sleep 0.2
    done
    echo "the game still stood 10 s after $1 (press $attempt): pressed again" >&2
  done
  wait_exit
}

# The desktop's quit request (SDL turns SIGTERM into it), then the exit code.
close_game() {
  kill -TERM "$game_pid"
  wait_exit
}

wait_exit() {
  local code=0 started=$SECONDS
  while ((SECONDS - started < wait_seconds)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within $wait_seconds s"
  wait "$game_pid" || code=$?
  game_pid=
  exit_code=$code
}

# もうやめる, then ほんとうにやめちゃう in the quit dialog: the game must end with exit code 0. The
# menu loop is awaited first: the fields behind the menu are blue while a game or a lesson still
# ends too, and a click before the loop reads the mouse is lost (seen under load: the pointer on
# もうやめる, its balloon shown, no dialog).
quit_through_dialog() {
  await_menu_loop
  click 272 344
  await_pixel quit_dialog 130 200 "204,204,204"
  click 242 200
  wait_exit
  [[ $exit_code -eq 0 ]] || fail "${1:-quitting}: exit code $exit_code"
}

# Waits for the lanes whose pids are given, and fails the test when any of them failed.
wait_for_lanes() {
  local pid failed=0
  for pid in "$@"; do wait "$pid" || failed=1; done
  [[ $failed -eq 0 ]] || fail "a lane failed (see above)"
}
