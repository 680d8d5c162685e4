#!/usr/bin/env bash
# The game on the real Windows display under Wine, started in a copy of its
# folder (the program and links to the generated asset folders):
#   screens: the opening pictures and a loading line of a test program that
#            runs the game's own screen routines, each kept as a PNG;
#   options: the game program itself, driven by real key events: the first
#            start writes "Settings.ini" and shows the main menu, the options
#            menu changes and saves a setting, a second start keeps it (saved
#            again by a click on "Save"), and "Exit" ends the program.
#   game_screens_test.sh <root> <program.exe> <scratch> screens|options <game folder>
set -euo pipefail

root=$1 program=$2 scratch=$3 case=$4 game=$5
source "$(dirname "$0")/wine_program_test.sh" "$root"
log=$temp/ErrorLog.txt

fail() {
    echo "game_screens_test $case: $*" >&2
    [[ -f $log ]] && sed 's/^/  log: /' "$log" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
copy_game "$program" "$game"
# The engine log and the test program's markers lie in the prefix's temporary folder.
mkdir -p "$temp"
rm -f "$temp"/*.ready "$temp"/*.done


wait_for_file() {
    local tries
    for ((tries = 0; tries < 600; tries++)); do
        [[ -e $1 ]] && return
        kill -0 "$pid" 2>/dev/null || fail "ended before $1"
        sleep 0.1
    done
    fail "no $1"
}

# The window's picture as a PNG, and one pixel of it as "r,g,b".
shoot() { import -window "$window" "$1"; }
pixel() { convert "$1" -format "%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]" "-crop" "1x1+$2+$3" info:; }
# The mean brightness (0..255) of the picture.
brightness() { convert "$1" -colorspace Gray -format "%[fx:int(255*mean)]" info:; }

# From the main menu's first entry to "Options" and into it.
open_options() {
    press Down 0.35
    press Down 0.35
    press x 0.5
}

finish() {
    local status=0
    wait "$pid" || status=$?
    trap - EXIT
    ((status == 0)) || fail "exit status $status"
    grep -qx -- '-End On Line'$'\r' "$log" || fail "no end-of-program report"
}


case $case in
screens)
    start_program 300 "./$(basename "$program")"
    window=$(window_of '^Talvenor$')
    for picture in Logo Splash Credits; do
        wait_for_file "$temp/$picture.png.ready"
        sleep 1.5
        shoot "$picture-screen.png"
        (($(brightness "$picture-screen.png") > 20)) || fail "$picture is not shown"
    done
    wait_for_file "$temp/loading.ready"
    sleep 0.3
    shoot loading-screen.png
    # The strip is grey at half opacity over the screen: lighter than black, no colour of its own.
    IFS=, read -r r g b <<<"$(pixel loading-screen.png 316 238)"
    ((r >= 20 && r == g && g == b)) || fail "no loading strip at the bottom ($r,$g,$b)"
    touch "$temp/loading.done"
    finish
    ;;
options)
    start_program 300 "./$(basename "$program")"
    window=$(window_of '^Talvenor$')
    wait_for_file Settings.ini
    [[ $(wc -l <Settings.ini) == 17 ]] || fail "Settings.ini has not 17 lines"
    grep -qv $'\r$' Settings.ini && fail "a line of Settings.ini does not end in CR LF"
    # Sprites, the high-score table and the sounds load after the settings.
    sleep 3
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
    shoot menu-screen.png
    (($(brightness menu-screen.png) > 20)) || fail "the main menu is not shown"
    open_options
    shoot options-screen.png
    (($(brightness options-screen.png) > 20)) || fail "the options menu is not shown"
    # Row 3: sound effects off; then Down to row 6 (row 5 is skipped now) and Save.
    press Down 0.35
    press Down 0.35
    press x 0.35
    press Down 0.35
    press Down 0.35
    press x 0.35
    shoot options-saved-screen.png
    [[ $(sed -n '11p' Settings.ini | tr -d '\r') == 1 ]] || fail "sound off was not saved"
    # "Return to Menu", then "Exit" (one below "Options").
    press Down 0.35
    press x 0.5
    press Down 0.35
    press x 0.35
    finish

    # A second start reads the saved setting: a click on "Save" writes it again.
    start_program 300 "./$(basename "$program")"
    window=$(window_of '^Talvenor$')
    sleep 8
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
    open_options
    sed -i '11s/.*/0\r/' Settings.ini
    xdotool mousemove --window "$window" 160 190
    sleep 0.3
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.5
    [[ $(sed -n '11p' Settings.ini | tr -d '\r') == 1 ]] || fail "the saved setting did not survive a restart"
    press Down 0.35
    press x 0.5
    press Down 0.35
    press x 0.35
    finish
    ;;
*) fail "unknown case" ;;
esac
