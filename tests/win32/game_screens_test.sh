#!/usr/bin/env bash
# The game on the real Windows display under Wine, started in a copy of its
# folder (the program and links to the generated asset folders):
#   screens: the opening pictures and a loading line of a test program that
#            runs the game's own screen routines, each kept as a PNG;
#   options: the game program itself, driven by real key events: the first
#            start writes "Settings.ini" and shows the main menu; with the
#            game log on (the log tells when the game took a key), the options
#            menu changes and saves a setting, a third start keeps it (saved
#            again by a click on "Save"), and "Exit" ends the program.
#   game_screens_test.sh <root> <program.exe> <scratch> screens|options <game folder>
set -euo pipefail

root=$1 program=$2 scratch=$3 case=$4 game=$5
source "$(dirname "$0")/wine_program_test.sh" "$root"
keydown() { focused_keydown "$1"; }
engine_log=$temp/ErrorLog.txt
log=Debug.log

fail() {
    echo "game_screens_test $case: $*" >&2
    [[ -f $engine_log ]] && sed 's/^/  engine log: /' "$engine_log" >&2
    [[ -f $log ]] && tail -n 20 "$log" | sed 's/^/  game log: /' >&2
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

# start_game: the game program as $pid, its window as $window, once its
# main menu is open (the game log is on).
start_game() {
    local menus
    menus=$(count "Menu opened")
    start_program 300 "./$(basename "$program")"
    window=$(window_of '^Talvenor$')
    until (($(count "Menu opened") > menus)); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its menu"
        sleep 0.1
    done
    focus_window
    sleep 0.5
}

# True once "Settings.ini" holds sound off (the value below "--- Disable
# sound?"), within 5 s.
sound_off_saved() {
    local tries
    for ((tries = 0; tries < 50; tries++)); do
        [[ $(sed -n '11p' Settings.ini | tr -d '\r') == 1 ]] && return 0
        sleep 0.1
    done
    return 1
}

# A left click on "Save" in the options menu.
click_save() {
    xdotool mousemove --window "$window" 160 190
    input_read || fail "the program did not read the pointer"
    xdotool mousedown 1
    input_read || fail "the program did not read the click"
    xdotool mouseup 1
}

# From the main menu's first entry to "Options" and into it.
open_options() {
    choose Down
    choose Down
    choose x 0.5
}

# "Return to Menu", then "Exit" (one below "Options"), and the program's end.
exit_from_options() {
    choose Down
    choose x 0.5
    choose Down
    choose x
    finish
}

finish() {
    local status=0
    wait "$pid" || status=$?
    trap - EXIT
    ((status == 0)) || fail "exit status $status"
    grep -qx -- '-End On Line'$'\r' "$engine_log" || fail "no end-of-program report"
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
    focus_window
    sleep 0.5
    shoot menu-screen.png
    (($(brightness menu-screen.png) > 20)) || fail "the main menu is not shown"
    # A close request ends the program where it waits in the menu.
    for ((tries = 0; tries < 5; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        # A window that has just gone makes the request fail; the loop ends then.
        python3 "$(dirname "$0")/close_window.py" "$window" 2>/dev/null || true
        sleep 1
    done
    finish

    # The game log on (the value below "--- Enable logging?").
    sed -i '3s/.*/1\r/' Settings.ini
    start_game
    open_options
    shoot options-screen.png
    (($(brightness options-screen.png) > 20)) || fail "the options menu is not shown"
    # Row 3: sound effects off; then Down to row 6 (row 5 is skipped now) and Save.
    choose Down
    choose Down
    choose x
    choose Down
    choose Down
    choose x
    shoot options-saved-screen.png
    sound_off_saved || fail "sound off was not saved"
    exit_from_options

    # A third start reads the saved setting: a click on "Save" writes it again.
    start_game
    open_options
    sed -i '11s/.*/0\r/' Settings.ini
    until_taken click_save
    sound_off_saved || fail "the saved setting did not survive a restart"
    exit_from_options
    ;;
*) fail "unknown case" ;;
esac
