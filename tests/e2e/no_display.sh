#!/usr/bin/env bash
# Without a desktop to show its screen on, the real binary says so and ends with exit code 1
# instead of running unseen.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

code=0
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$binary" >"$work/stdout" 2>"$work/stderr") ||
  code=$?
[[ $code -eq 1 ]] || fail "exit code $code without a display"
grep -q '拡張グラフィックスが使えません。' "$work/stdout" || fail "no message: $(cat "$work/stdout")"
[[ ! -e "$work/wordlink.dic" ]] || fail "a dictionary was written"
echo "ok"
