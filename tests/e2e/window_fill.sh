#!/usr/bin/env bash
# A window that is no multiple of 640x400 is filled, aspect kept: the picture is the emulated
# screen, the buttons answer where they are drawn and the drawn fingertip stays under the real
# pointer. The window carries the opponent as its icon, and F12 saves the screen as shown into
# the pictures folder and does nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

icon_png="$(dirname "$binary")/icons/hicolor/64x64/apps/mojitsunagi.png"
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config" "$HOME/Bilder"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$HOME/.config/user-dirs.dirs"

start_x
start_game
await_pixel dialog 130 200 "204,204,204"

# The window's icon is the rendered opponent, pixel for pixel (as ARGB words).
icon_words=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | sed 's/^[^=]*=//; s/, /\n/g')
expected_words=$(convert "$icon_png" -depth 8 RGBA:- | od -An -v -tu1 -w4 |
  awk '{ printf "%.0f\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }')
[[ $(echo "$icon_words" | head -n 2 | tr '\n' ' ') == "64 64 " ]] || fail "no 64x64 window icon: $(echo "$icon_words" | head -n 2)"
[[ "$(echo "$icon_words" | tail -n +3)" == "$expected_words" ]] || fail "the window's icon is not the opponent"

# 1000x700: the picture is 1000x625 from y = 37, 1.5625 window pixels a screen pixel.
xdotool windowsize "$window" 1000 700
width=1000 height=625 left=0 top=37
# Window position of the centre of the game's pixel (x, y), as the picture is drawn.
at_x() { echo $((left + (2 * $1 + 1) * width / 1280)); }
at_y() { echo $((top + (2 * $1 + 1) * height / 800)); }
wpixel() {
  convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  timeout 10 import -window "$window" "$work/resized.png" 2>/dev/null || true
  [[ $(identify -format '%wx%h' "$work/resized.png" 2>/dev/null) == 1000x700 &&
     $(wpixel resized "$(at_x 2)" "$(at_y 60)") == "136,0,0" ]] && break
  sleep 0.3
done
[[ $(identify -format '%wx%h' "$work/resized.png") == 1000x700 ]] || fail "the window did not take 1000x700"
# Black only in the two bands above and below; the bricks reach every edge of the picture.
[[ $(convert "$work/resized.png" -crop 1000x37+0+0 -format '%[fx:maxima.r+maxima.g+maxima.b]' info:) == 0 ]] ||
  fail "something is drawn above the picture"
[[ $(convert "$work/resized.png" -crop 1000x38+0+662 -format '%[fx:maxima.r+maxima.g+maxima.b]' info:) == 0 ]] ||
  fail "something is drawn below the picture"
[[ $(wpixel resized 0 "$(at_y 62)") == "136,0,0" && $(wpixel resized 999 "$(at_y 62)") == "136,0,0" ]] ||
  fail "the picture does not reach the window's sides: $(wpixel resized 0 "$(at_y 62)") $(wpixel resized 999 "$(at_y 62)")"

# F12 saves the emulated screen, 640x400, into the pictures folder; sampled back at the window
# pixel nearest each screen pixel's centre, the window shows the same picture (the smooth step
# blends at most a sixth of a neighbour into such a pixel).
files_before=$(ls "$work")
xdotool key F12
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  shot=$(ls "$HOME/Bilder"/mojitsunagi-*.png 2>/dev/null | head -n 1 || true)
  [[ -n "$shot" ]] && break
  sleep 0.1
done
[[ -n "$shot" ]] || fail "F12 saved no picture in the pictures folder"
[[ $(basename "$shot") =~ ^mojitsunagi-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot named $(basename "$shot")"
[[ $(identify -format '%wx%h' "$shot") == 640x400 ]] || fail "the screenshot is not 640x400"
[[ $(ls "$work") == "$files_before" ]] || fail "F12 left something in the game's folder: $(ls "$work")"
# PrintScreen at once after it: a second picture, never over the first.
xdotool key Print
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  [[ $(ls "$HOME/Bilder" | wc -l) -eq 2 ]] && break
  sleep 0.1
done
[[ $(ls "$HOME/Bilder" | wc -l) -eq 2 ]] || fail "PrintScreen did not add a second picture: $(ls "$HOME/Bilder")"
cmp -s "$shot" "$(ls "$HOME/Bilder"/mojitsunagi-*.png | grep -vx "$shot")" || fail "the two pictures of one screen differ"
timeout 10 import -window "$window" "$work/shown.png"
convert "$work/shown.png" -crop 1000x625+0+37 +repage -sample 640x400! "$work/sampled.png"
differing=$(compare -metric AE -fuzz 20% "$work/sampled.png" "$shot" null: 2>&1 || true)
[[ $differing == 0 ]] || fail "the window and the screenshot differ in $differing of 256000 pixels"

# The drawn fingertip under the real pointer, at pointer positions that fall inside, between
# and at the edges of screen pixels.
for spot in "100 60" "523 411" "801 150"; do
  read -r px py <<<"$spot"
  xdotool mousemove --window "$window" "$px" "$py"
  nail=
  for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
    sleep 0.2
    timeout 10 import -window "$window" "$work/hand.png" 2>/dev/null || continue
    # The nail's 2x2 yellow screen pixels: one pixel right of the tip's column, one row below it.
    nail=$(convert "$work/hand.png" -crop 40x40+$((px - 20))+$((py - 20)) +repage -fill black +opaque "rgb(255,255,0)" \
      -format '%@' info: 2>/dev/null)
    [[ "$nail" =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || { nail=; continue; }
    nail_x=$((px - 20 + BASH_REMATCH[1]))
    nail_y=$((py - 20 + BASH_REMATCH[2]))
    # The tip's screen pixel is the nail's column and the row above it; the pointer lies in it.
    ((px >= nail_x - 1 && px <= nail_x + 2 && py >= nail_y - 3 && py <= nail_y)) && break
  done
  [[ -n "$nail" ]] || fail "no hand near the pointer at $px,$py"
  ((px >= nail_x - 1 && px <= nail_x + 2 && py >= nail_y - 3 && py <= nail_y)) ||
    fail "pointer at $px,$py but the drawn nail at $nail_x,$nail_y"
done

# Buttons where they are drawn: みんなのデータを使う, then はじめる.
xdotool mousemove --window "$window" "$(at_x 242)" "$(at_y 152)" click 1
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  [[ -f "$work/wordlink.dic" ]] && break
  sleep 0.1
done
[[ -f "$work/wordlink.dic" ]] || fail "the dictionary choice did not answer a click where it is drawn"
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  timeout 10 import -window "$window" "$work/menu.png" 2>/dev/null || true
  [[ $(wpixel menu "$(at_x 300)" "$(at_y 230)") == "0,0,255" ]] && break
  sleep 0.3
done
[[ $(wpixel menu "$(at_x 300)" "$(at_y 230)") == "0,0,255" ]] || fail "no menu after the choice"
before=$(convert "$work/menu.png" -crop 275x125+$(at_x 440)+$(at_y 80) -format '%#' info:)
xdotool mousemove --window "$window" "$(at_x 144)" "$(at_y 344)" click 1
changed=
for ((waited_from = SECONDS; SECONDS - waited_from < wait_seconds;)); do
  sleep 0.3
  timeout 10 import -window "$window" "$work/game.png" 2>/dev/null || continue
  # はじめる: the computer's compound appears in the upper box.
  now=$(convert "$work/game.png" -crop 275x125+$(at_x 440)+$(at_y 80) -format '%#' info:)
  [[ "$now" != "$before" ]] && { changed=1; break; }
done
[[ -n "$changed" ]] || fail "はじめる did not answer a click where it is drawn"

close_game
[[ $exit_code -eq 0 ]] || fail "exit code $exit_code after closing the window"
