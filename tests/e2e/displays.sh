#!/usr/bin/env bash
# Test harnesses started at the same instant never share an X server: each one's start_x gets a
# display no other holds, served by its own Xvfb. Each marks its root window and, once all are up,
# finds its own mark there, where a shared server would show another harness's.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash" unset

harnesses=${HARNESSES:-12}
lib=$(dirname "${BASH_SOURCE[0]}")/lib.bash

harness() {
  local n=$1
  source "$lib" unset
  # All wait for the same file, then start their servers together.
  until [[ -e "$2/go" ]]; do sleep 0.01; done
  start_x
  xprop -root -f MOJITSUNAGI_HARNESS 8s -set MOJITSUNAGI_HARNESS "harness $n" || fail "harness $n: cannot mark $DISPLAY"
  echo "$DISPLAY $xvfb_pid" >"$2/up$n"
  until [[ -e "$2/check" ]]; do sleep 0.05; done
  kill -0 "$xvfb_pid" 2>/dev/null || fail "harness $n: its Xvfb on $DISPLAY ended"
  [[ $(xprop -root MOJITSUNAGI_HARNESS) == "MOJITSUNAGI_HARNESS(STRING) = \"harness $n\"" ]] ||
    fail "harness $n: $DISPLAY shows $(xprop -root MOJITSUNAGI_HARNESS)"
}

pids=()
for n in $(seq "$harnesses"); do
  (harness "$n" "$work") &
  pids+=($!)
done
touch "$work/go"
started=$SECONDS
until (($(ls "$work" | grep -c '^up') == harnesses)); do
  ((SECONDS - started < wait_seconds)) || fail "only $(ls "$work" | grep -c '^up') of $harnesses servers came up within $wait_seconds s"
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null || wait "$pid" || fail "a harness failed (see above)"; done
  sleep 0.1
done
displays=$(cat "$work"/up* | awk '{print $1}' | sort)
[[ $(uniq <<<"$displays" | wc -l) -eq $harnesses ]] || fail "displays shared: $(uniq -d <<<"$displays" | tr '\n' ' ')"
touch "$work/check"
wait_for_lanes "${pids[@]}"
echo "ok: $harnesses servers on $(tr '\n' ' ' <<<"$displays")"
