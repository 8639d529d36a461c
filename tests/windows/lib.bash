# Shared by the tests of the Windows programs under Wine: the end-to-end helpers of tests/e2e,
# with a Wine prefix of the test's own and the window found as Wine names it.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.bash"
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run

# A prefix of this test's own, copied from one made once (the run's, or the build's beside the
# program given): a Wine session keeps the display of its first program, so a session shared with
# the headless tests (or another display) would show nothing. Its programs end with the test.
own_prefix() {
  local template=${MOJITSUNAGI_WINE_TEMPLATE:-$(cd "$(dirname "$1")" && pwd)/wine-template}
  WINEPREFIX=$template "$wine_run" --boot
  cp -a "$template" "$work/prefix"
  export WINEPREFIX=$work/prefix
  # cleanup is given the test's exit status, which wineserver's would hide.
  trap 'status=$?; wineserver -k 2>/dev/null || true; cleanup "$status"' EXIT
}

# The test's own prefix, and the .exe (with its glyphs and any other files given) in its folder,
# where start_game starts it.
own_game() {
  exe=$1
  shift
  own_prefix "$exe"
  cp "$exe" "$(dirname "$exe")/unifont_jp.hex" "$@" "$work/"
}
exec_game() {
  exec "$wine_run" "$work/$(basename "$exe")" "$@"
}

# Wine's windows carry the program's name as their class.
await_window() {
  local found seen= started=$SECONDS
  window=
  while ((SECONDS - started < wait_seconds)); do
    found=$(timeout 5 xwininfo -root -tree 2>/dev/null | awk '/\("mojitsunagi.exe" "mojitsunagi.exe"\)/ {print $1; exit}' || true)
    [[ -n "$found" ]] && ! timeout 5 xwininfo -id "$found" 2>/dev/null | grep -q 'IsViewable' && found=
    if [[ -n "$found" && "$found" == "$seen" ]]; then
      window=$found
      return 0
    fi
    seen=$found
    alive "its window"
    sleep 0.2
  done
  fail "no window appeared within $wait_seconds s: $(xwininfo -root -tree 2>&1 | head -n 12)"
}

# Alt+F4, which Windows turns into the window's close.
press_alt_f4() {
  xdotool windowfocus --sync "$window" key alt+F4
}
