# The game scripts' driver for the Windows program, sourced as
# "source wine_game_driver.sh <root>": the program under Wine on the test
# session's display, real X keys, screenshots of its window. Its engine log
# is "ErrorLog.txt" in the prefix's temporary folder.
source "$(dirname "${BASH_SOURCE[0]}")/wine_program_test.sh" "$1"
engine_log=$temp/ErrorLog.txt
mkdir -p "$temp"

# game_folder: the current folder becomes the game's: a copy of the program
# ($program) beside the asset folders of the build's game folder ($game).
game_folder() { copy_game "$program" "$game"; }

# start_game SECONDS: starts the program in the game folder as $pid and waits
# for its window.
start_game() {
    start_program "$1" "./$(basename "$program")"
    window=$(window_of '^Talvenor$')
}

# focus_game: the keys go to the game's window.
focus_game() { focus_window; }

keydown() { focused_keydown "$@"; }

shoot() { import -window "$window" "$1"; }

# check_end: the program's settings keep debug mode on, so the end of program
# reported itself.
check_end() {
    grep -qx -- '-End On Line'$'\r' "$engine_log" || fail "no end-of-program report"
}
