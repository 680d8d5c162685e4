#!/usr/bin/env bash
# Closing the window of each handheld program while its main menu waits for
# a key, on an Xvfb of its own: the close is a WM_DELETE_WINDOW message, as a
# window manager sends it. The Wiz program's window is its own, the GP2X
# program's the stand-in's; both must end, with status 0 and the shutdown
# lines once, without a key being pressed (their shutdowns take some 4 s
# here; a close that nothing answers leaves the program in its menu). The menu each
# showed is kept as <program>/menu.png.
#   handheld_window_close_test.sh <root> <wiz program> <gp2x program> <scratch> <game folder>
set -euo pipefail

root=$1 wiz=$2 gp2x=$3 scratch=$4 game=$5
source "$root/tests/support/program_test.sh"
source "$root/scripts/xvfb.sh"
log=Debug.log
# The program reads its buttons (none held) from a file that it opens at
# every read.
input_read() { button_reads "$PWD/buttons"; }

fail() {
    echo "handheld_window_close_test: $*" >&2
    [[ -f engine.log ]] && tail -n 20 engine.log | sed 's/^/  engine log: /' >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch/xvfb"
cd "$scratch"
start_xvfb xvfb 640x480x24 || fail "$(cat xvfb/xvfb.log)"
DISPLAY=$(<xvfb/display)
export DISPLAY
xvfb=$(<xvfb/xvfb.pid)
trap 'kill "$xvfb" 2>/dev/null || true' EXIT

# close_in_menu PROGRAM TITLE: one run in the folder named after the program.
close_in_menu() {
    local program=$1 title=$2
    mkdir "$title" && cd "$title"
    mkdir console-root
    link_assets "$game"
    write_settings
    echo 0 >buttons
    # libX11 keeps two small strings of its own to the end.
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$root/tests/handheld/x11-leaks.supp \
        QVX_CONSOLE_ROOT=$PWD/console-root QVX_BUTTON_FILE=$PWD/buttons timeout 120 "$program" >engine.log 2>&1 &
    pid=$!
    trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
    expect "Menu opened" 600
    local window
    window=$(xdotool search --name "^$title\$" | head -n 1)
    [[ -n $window ]] || fail "no window named $title"
    # The menu's wait polls the keys from here on; no frame is shown.
    waiting 1
    import -window "$window" menu.png
    (($(convert menu.png -colorspace Gray -format "%[fx:int(255*mean)]" info:) > 20)) ||
        fail "$title: the menu is not shown"
    python3 "$root/tests/win32/close_window.py" "$window"
    local tenths
    for ((tenths = 0; tenths < 200; tenths++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$title: still running 20 s after its window was closed"
    local status=0
    wait "$pid" || status=$?
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    ((status == 0)) || fail "$title: exit status $status"
    local line
    for line in "Shut down QVX" "qvx is shut down"; do
        (($(grep -cx -- "$line" engine.log) == 1)) || fail "$title: '$line' is not in the engine log once"
    done
    cd ..
}

close_in_menu "$wiz" Talvenor
close_in_menu "$gp2x" "$(basename "$gp2x")"
echo "handheld_window_close_test: both windows closed in the menu"
