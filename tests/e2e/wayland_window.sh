#!/usr/bin/env bash
# On Wayland the window shows the same picture as on X11, pixel for pixel: at the dictionary
# choice, and in the menu after a click, whose frames redraw only what changed in buffers that
# take turns. The compositor is a weston of the test's own, nested in the private Xvfb (its
# socket in the test's folder), so that xdotool's pointer reaches the game through it and its X
# window is the game's picture.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

start_x
runtime=$work/runtime
mkdir -p "$runtime"
chmod 700 "$runtime"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$work/weston.ini"
XDG_RUNTIME_DIR=$runtime weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --width=1280 \
  --height=800 --socket=wayland-test --log="$work/weston.log" &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; cleanup' EXIT
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  weston_window=$(xwininfo -name "Weston Compositor - screen0" 2>/dev/null | awk '/Window id:/ {print $4}' || true)
  [[ -S $runtime/wayland-test && -n $weston_window ]] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(cat "$work/weston.log")"
  sleep 0.1
done
[[ -n $weston_window ]] || fail "weston showed no output within $wait_seconds s"

# The same steps on each desktop, X11 first, the pointer off the buttons for each picture. SDL
# turns a warp of the hidden pointer into relative motion on Wayland unless told not to, and
# xdotool's moves are absolute. weston may pass the first motions into a new window late, so on
# Wayland the pointer is moved again until the picture matches (or ten tries have failed).
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
picture() {
  local tries=1
  [[ $1 == wayland ]] && tries=10
  for _ in $(seq "$tries"); do
    point 310 70
    point 300 60
    screenshot "$1_$2"
    [[ $1 == x11 || $(differing "$1_$2" "x11_$2") == 0 ]] && return 0
  done
}
dialog_and_menu() {
  await_pixel "$1_dialog" 130 200 "204,204,204"
  picture "$1" dialog
  click 242 152
  sleep 1
  picture "$1" menu
  kill -KILL "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  rm -f "$work/wordlink.dic"
}
start_game
dialog_and_menu x11

(cd "$work" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test \
  SDL_VIDEO_WAYLAND_EMULATE_MOUSE_WARP=0 "${game_environment[@]}" "$binary" >"$work/stdout" 2>"$work/stderr") &
game_pid=$!
window=$weston_window
dialog_and_menu wayland

[[ $(identify -format '%wx%h' "$work/wayland_dialog.png") == 1280x800 ]] || fail "weston's output is not the window"
[[ $(differing x11_dialog x11_menu) != 0 ]] || fail "the click did not open the menu (see $work/x11_menu.png)"
[[ $(differing wayland_dialog x11_dialog) == 0 ]] ||
  fail "the dialog on Wayland differs from X11 in $(differing wayland_dialog x11_dialog) pixels"
[[ $(differing wayland_menu x11_menu) == 0 ]] ||
  fail "the menu on Wayland differs from X11 in $(differing wayland_menu x11_menu) pixels"
