# A private Xvfb on a display it chooses itself: with -displayfd the server takes the first number
# whose lock it can create, so another server starting at the same instant (another test, another
# suite, any program on the machine) can never get the same one, and it writes the number only
# once it listens. It does not reset when its last client leaves (-noreset), as a desktop's server
# does not: a keymap or root property set between two games stays, and a game started just as the
# one before it ended does not meet a server in the middle of its reset (and find no display). Sourced by tests/e2e/lib.bash, bench/x_session.bash and any harness that needs
# an X server; it defines functions only.
# Usage: x_server_start [SIZE [TIMEOUT_S]]: sets DISPLAY and x_server_pid and returns 0 once the
# server answers the X protocol; otherwise stops it, sets x_server_problem to what was seen and
# returns 1. x_server_stop ends it.
x_server_pid=
x_server_problem=

x_server_start() {
  local size=${1:-1280x1024x24} timeout_s=${2:-60} started=$SECONDS number= dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/x_server.XXXXXX")
  x_server_problem=
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
  x_server_pid=$!
  # The number, then a newline, once the server listens.
  while ((SECONDS - started < timeout_s)); do
    if [[ -s "$dir/display" && -z $(tail -c 1 "$dir/display") ]]; then
      number=$(head -n 1 "$dir/display")
      break
    fi
    kill -0 "$x_server_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -n "$number" ]]; then
    export DISPLAY=:$number
    # And a client of ours is served by it.
    while ((SECONDS - started < timeout_s)); do
      if timeout 10 xdpyinfo >/dev/null 2>&1; then
        rm -rf "$dir"
        return 0
      fi
      kill -0 "$x_server_pid" 2>/dev/null || break
      sleep 0.05
    done
  fi
  if kill -0 "$x_server_pid" 2>/dev/null; then
    x_server_problem="Xvfb (display ${number:-not told}) did not answer within $timeout_s s"
  else
    x_server_problem="Xvfb ended after $((SECONDS - started)) s (display ${number:-not told})"
  fi
  x_server_problem+=": $(tail -n 5 "$dir/log" | tr '\n' ' ')"
  x_server_stop
  rm -rf "$dir"
  return 1
}

x_server_stop() {
  [[ -n "$x_server_pid" ]] || return 0
  kill "$x_server_pid" 2>/dev/null || true
  wait "$x_server_pid" 2>/dev/null || true
  x_server_pid=
}
