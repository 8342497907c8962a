#!/usr/bin/env bash
# keldoran.scr on high-density monitors under Wine (LogPixels 96, 144 and
# 192, i.e. 100 %, 150 % and 200 %), on a 1920x1200 screen:
# - /s: at 96 the board is drawn as it is; at 144 and 192 twice as large,
#   each pixel a 2x2 square (the screen halved by sampling and doubled
#   again is the same screen); KELDORAN_SCALE=1 at 192 keeps it as it is.
# - the configure dialog and the password prompt grow with the density
#   (1.5 and 2 times their size at 96), and every text in them and in the
#   change-password dialog fits its control (keldoran_dialog_fit.exe);
#   screenshots of each are kept.
#   density.sh WINE_DIR KELDORAN_SCR DIALOG_FIT
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" density
scr=$2
fit=$3
title="Vantrell Keldoran"
start_display 1920x1200
forget_settings

# The prefix is shared: whatever happens, it is left at 96.
set_log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_log_pixels 96; finish' EXIT

# The lit part of the screen: WIDTHxHEIGHT+X+Y.
board_box() {
  convert "$work/screen.png" -fuzz 1% -trim -format '%wx%h%O' info:
}

# board DPI [KELDORAN_SCALE]: shows the saver, keeps its screenshot as
# saver-DPI.png and its board's box in $box.
board() {
  set_log_pixels "$1"
  KELDORAN_SCALE=${2:-} start_program "$scr" /s
  wait_for 40 board_shown || fail "$1 dpi: no board on the screen (lit: $(lit_percent)%)"
  box=$(board_box)
  cp "$work/screen.png" "$work/saver-$1${2:+-scale$2}.png"
  xdotool key space
  expect_exit 20 0
}

board 96
plain=$box
echo "96 dpi: the board at $plain"
for dpi in 144 192; do
  board "$dpi"
  read -r width height <<<"$(sed 's/^\([0-9]*\)x\([0-9]*\).*/\1 \2/' <<<"$plain")"
  [ "${box%%+*}" = "$((width * 2))x$((height * 2))" ] ||
    fail "$dpi dpi: the board is $box, not twice $plain"
  convert "$work/saver-$dpi.png" -sample 50% -sample 200% "$work/resampled.png"
  differing=$(compare -metric AE "$work/saver-$dpi.png" "$work/resampled.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$dpi dpi: $differing pixels are not in 2x2 squares (smoothed?)"
  echo "$dpi dpi: the board is twice as large, each pixel a 2x2 square: $work/saver-$dpi.png"
done
board 192 1
[ "${box%%+*}" = "${plain%%+*}" ] || fail "KELDORAN_SCALE=1 at 192 dpi: the board is $box"
echo "KELDORAN_SCALE=1 at 192 dpi: the board as it is"

# dialog_size NAME [TITLE]: the size of the newest dialog titled TITLE
# ($title by default), and a screenshot of it as NAME.png.
dialog_size() {
  local window
  window=$(xdotool search --onlyvisible --name "^${2:-$title}\$" 2>/dev/null | tail -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window "$window" "$work/$1.png"
  echo "$WIDTH $HEIGHT"
}

# ratio SIZE BASE PERCENT: SIZE is PERCENT % of BASE, give or take 8 %.
ratio() {
  local got=$(($1 * 100)) want=$(($2 * $3))
  ((got >= want * 92 / 100 && got <= want * 108 / 100))
}

# fits TITLE FACE POINTS WIDTH HEIGHT: the dialog's texts fit at this density.
fits() {
  wine "$fit" "$@" >"$work/fit.log" 2>&1 || fail "at $dpi dpi, in \"$1\":
$(cat "$work/fit.log")"
}

# The configure dialog ("Helv" 8, 190x85) and the prompt ("MS Sans Serif"
# 8, 170x96) at each density; protection turned on, no password: an empty
# entry opens the saver.
for dpi in 96 144 192; do
  set_log_pixels "$dpi"
  forget_settings
  open_configure "$scr" "$dpi dpi: "
  sleep 0.5
  read -r cw ch <<<"$(dialog_size "configure-$dpi")"
  fits "$title" Helv 8 190 85
  # Protection on, and the change-password dialog ("MS Sans Serif" 8,
  # 174x79) it opens.
  open_change_password "$dpi dpi: "
  sleep 0.5
  dialog_size "change-password-$dpi" "Change Password" >/dev/null
  fits "Change Password" "MS Sans Serif" 8 174 79
  focus_window "Change Password"
  xdotool key Escape
  wait_for 20 has_windows "Change Password" 0 || fail "$dpi dpi: the change-password dialog stayed"
  focus_window "$title"
  xdotool key Return
  expect_exit 20 1

  start_program "$scr" /s
  wait_for 40 board_shown || fail "$dpi dpi: no board before the prompt"
  xdotool key space
  wait_for 20 has_windows "$title" 1 || fail "$dpi dpi: a key brought no password prompt"
  sleep 0.5
  read -r pw ph <<<"$(dialog_size "prompt-$dpi")"
  fits "$title" "MS Sans Serif" 8 170 96
  focus_window "$title"
  xdotool key Return
  expect_exit 20 0
  if [ "$dpi" = 96 ]; then
    base="$cw $ch $pw $ph"
  else
    read -r bcw bch bpw bph <<<"$base"
    percent=$((dpi * 100 / 96))
    for pair in "$cw $bcw" "$ch $bch" "$pw $bpw" "$ph $bph"; do
      # shellcheck disable=SC2086
      ratio $pair "$percent" || fail "$dpi dpi: a dialog is ${pair% *} where $percent % of ${pair#* } is wanted"
    done
  fi
  echo "$dpi dpi: configure ${cw}x$ch, prompt ${pw}x$ph, every text whole: $work/configure-$dpi.png $work/prompt-$dpi.png"
done
