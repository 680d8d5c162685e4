#!/usr/bin/env bash
# The handheld program in a real X window on its own Xvfb: the window shows
# the game's menu, a key press and a click of the pointer reach the game,
# and Escape ends it with status 0 and the shutdown lines. The window is kept
# as a PNG.
#   wiz_window_test.sh <root> <program> <scratch> <game folder>
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4
source "$root/tests/support/program_test.sh"
source "$root/scripts/xvfb.sh"
keydown() { xdotool keydown "$1"; }
keyup() { xdotool keyup "$1"; }
# The program reads the X keys and pointer with its buttons, whose file it
# opens at every read (it stays 0).
input_read() { button_reads "$scratch/buttons"; }
# click X Y: the left button pressed at X, Y in the window until the program
# has read it.
click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    input_read || fail "the program did not read the click"
    xdotool mouseup 1
}
log=Debug.log

fail() {
    echo "wiz_window_test: $*" >&2
    [[ -f engine.log ]] && sed 's/^/  engine log: /' engine.log >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch/console-root" "$scratch/xvfb"
cd "$scratch"
start_xvfb xvfb 640x480x24 || fail "$(cat xvfb/xvfb.log)"
DISPLAY=$(<xvfb/display)
export DISPLAY
xvfb=$(<xvfb/xvfb.pid)
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
link_assets "$game"
printf '%s\r\n' "--- Delete this file to auto-rebuild if issues occur. This File is not error trapped." \
    "--- Enable logging?" 1 "--- Log name:" "$log" "--- Show click boundaries? 0=no" 0 \
    "--- Music Type 0=advanced, 1=basic, 2=none" 0 "--- Disable sound?  0=no, 1=yes" 0 \
    "--- Music Volume [max]" 0.4 "--- Sound Volume [max]" 1 \
    "--- Enable Mouse, 0=disable for older platforms" 1 >Settings.ini

# libX11 keeps two small strings of its own to the end.
echo 0 >buttons
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$root/tests/handheld/x11-leaks.supp QVX_CONSOLE_ROOT=$PWD/console-root QVX_BUTTON_FILE=$PWD/buttons timeout 120 "$program" >engine.log 2>&1 &
pid=$!
trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
expect "Menu opened" 600
window=$(xdotool search --name '^Talvenor$' | head -n 1)
[[ -n $window ]] || fail "no window named Talvenor"
xdotool windowfocus --sync "$window" 2>/dev/null || true
waiting 1
import -window "$window" menu.png
[[ $(identify -format '%w x %h' menu.png) == "320 x 240" ]] || fail "the window is not 320 x 240"
(($(convert menu.png -colorspace Gray -format "%[fx:int(255*mean)]" info:) > 20)) || fail "the menu is not shown"

# Down moves the highlight: the game logs the press.
choose Down 0.5

# A click on the third entry opens the options.
until_taken click 160 150
expect "Options opened"

press Escape 1
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit status $status"
for line in "Shut down QVX" "qvx is shut down"; do
    (($(grep -cx -- "$line" engine.log) == 1)) || fail "'$line' is not in the engine log once"
done
