# Shared by the end-to-end tests: a private Xvfb, the real binary in it, and xdotool as the player.
# Screen coordinates in the tests are the game's own (640x400); the window shows them at 2x.
set -euo pipefail

binary=$1
work=$(mktemp -d)
# A display number no other X server holds (its lock file is missing).
display_number=$((90 + RANDOM % 400))
while [[ -e /tmp/.X$display_number-lock ]]; do display_number=$((90 + RANDOM % 400)); done
export DISPLAY=:$display_number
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

cleanup() {
  [[ -n "$game_pid" ]] && kill -KILL "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f "$work/stdout" ]] && sed 's/^/  game stdout: /' "$work/stdout" >&2
  [[ -f "$work/stderr" ]] && sed 's/^/  game stderr: /' "$work/stderr" >&2
  exit 1
}

start_x() {
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if xdpyinfo >/dev/null 2>&1; then
      # Answered by our own server, not one that took the number first.
      kill -0 "$xvfb_pid" 2>/dev/null || fail "display $DISPLAY is taken"
      return 0
    fi
    sleep 0.05
  done
  fail "Xvfb did not start"
}

# For tests that run several X servers at once: starts one of the given screen size on a display
# number no other server holds, trying other numbers while another server takes the one chosen.
start_x_anywhere() {
  local size=$1
  for _ in $(seq 20); do
    display_number=$((90 + RANDOM % 400))
    [[ -e /tmp/.X$display_number-lock ]] && continue
    export DISPLAY=:$display_number
    Xvfb "$DISPLAY" -screen 0 "$size" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  fail "no display for Xvfb"
}

# Starts the game in the work directory with the given options.
start_game() {
  (cd "$work" && exec_game "$@" >"$work/stdout" 2>"$work/stderr") &
  game_pid=$!
  window=
  local seen=
  for _ in $(seq 400); do
    # SDL may replace its first window when the renderer starts: wait until one stays mapped.
    window=$(timeout 5 xwininfo -root -tree 2>/dev/null | awk '/\("mojitsunagi" "mojitsunagi"\)/ {print $1; exit}' || true)
    if [[ -n "$window" ]] && timeout 5 xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; then
      [[ "$window" == "$seen" ]] && break
      seen=$window
    fi
    window=
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "no window appeared: $(xwininfo -root -tree 2>&1 | head -n 12)"
}

# Saves the window's picture as $work/$1.png.
screenshot() {
  sleep 0.2
  timeout 10 import -window "$window" "$work/$1.png" || fail "no screenshot"
}

# True once the window shows colour "r,g,b" at the game's pixel (x, y) within `tries` screenshots
# about 0.3 s apart; the last screenshot stays as $work/$name.png.
shows_pixel() {
  local tries=$1 name=$2 x=$3 y=$4 colour=$5
  for _ in $(seq "$tries"); do
    timeout 10 import -window "$window" "$work/$name.png" 2>/dev/null || true
    [[ -f "$work/$name.png" && $(pixel "$name" "$x" "$y") == "$colour" ]] && return 0
    sleep 0.3
  done
  return 1
}

# Waits up to about 15 s for the colour, or fails the test.
await_pixel() {
  shows_pixel 50 "$@" || fail "($2, $3) never showed $4 in $1, last $(pixel "$1" "$2" "$3")"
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

# Signature of the speech balloon's pixels (x 440-615, y 80-159) in a screenshot.
balloon() {
  convert "$work/$1.png" -crop $((176 * scale))x$((80 * scale))+$((440 * scale))+$((80 * scale)) -format '%#' info:
}

# Waits (up to about 30 s: a loaded machine, or a million-entry dictionary being read) until the
# balloon no longer shows what it showed in screenshot $1.
await_balloon_change() {
  local before
  before=$(balloon "$1")
  for _ in $(seq 100); do
    screenshot balloon-now
    [[ $(balloon balloon-now) != "$before" ]] && return 0
  done
  fail "the opponent said nothing new after $1"
}

# Types a line through the window's text input, then Return, and waits until the opponent answers
# it: only then is the game reading the next field, so nothing typed next is flushed away.
type_line() {
  [[ -n "$1" ]] && xdotool type --delay 100 "$1"
  screenshot before-return
  xdotool key Return
  await_balloon_change before-return
}

# The desktop's quit request (SDL turns SIGTERM into it), then the exit code.
close_game() {
  kill -TERM "$game_pid"
  wait_exit
}

wait_exit() {
  local code=0
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  wait "$game_pid" || code=$?
  game_pid=
  exit_code=$code
}

# もうやめる, then ほんとうにやめちゃう in the quit dialog: the game must end with exit code 0.
quit_through_dialog() {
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
