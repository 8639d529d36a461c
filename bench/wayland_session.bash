# Sourced by bench/wayland_run after bench/x_session.bash: a weston of our own, nested in the
# private Xvfb (its x11 backend, pixman renderer), so that the pixel probe reads what weston shows
# and xdotool's pointer reaches the Wayland clients through it. weston's headless backend has
# neither: no input to click into the menu, and pixels only through its debug screenshooter.
# Its socket lies in a private runtime folder under $bench_work, so no other compositor is met.
set -euo pipefail

weston_pid=
weston_runtime=$bench_work/runtime
# A Wayland client of that weston: no X display to fall back to. With the pointer hidden SDL turns
# a warp into relative motion (locking the pointer), which xdotool's absolute moves cannot steer.
on_wayland=(env -u DISPLAY XDG_RUNTIME_DIR="$weston_runtime" WAYLAND_DISPLAY=wayland-bench
  SDL_VIDEO_WAYLAND_EMULATE_MOUSE_WARP=0)

wayland_cleanup() {
  if [[ -n "$weston_pid" ]]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  bench_cleanup
}
trap wayland_cleanup EXIT

# weston's output is exactly the game's 2x window and lies at the root's corner; without a panel,
# the desktop shell puts a window as large as the output at its corner.
start_weston() {
  mkdir -p "$weston_runtime"
  chmod 700 "$weston_runtime"
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$bench_work/weston.ini"
  XDG_RUNTIME_DIR=$weston_runtime weston --config="$bench_work/weston.ini" --backend=x11-backend.so --use-pixman \
    --width=1280 --height=800 --socket=wayland-bench --log="$bench_work/weston.log" &
  weston_pid=$!
  local tries
  for tries in $(seq 200); do
    [[ -S $weston_runtime/wayland-bench ]] && xwininfo -name "Weston Compositor - screen0" >/dev/null 2>&1 && return 0
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "weston did not start:" >&2
  cat "$bench_work/weston.log" >&2
  exit 1
}

# Where a program's window lies: weston's output at the root's corner, or an X11 window centred on
# the 1280x1024 root.
place_on_weston() { screen_top=0; }
place_on_x11() { screen_top=112; }
