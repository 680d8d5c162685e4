# Sourced by the scripts that run a test program in the shared Wine session
# with real X input, as "source wine_program_test.sh <root>": sets the Wine
# environment and $temp, the prefix's temporary folder (the program's).
# The sourcing script defines fail.

source "$1/scripts/wine-env.sh"
wine_session_environment "${QVX_WINE_DIR:?}"
temp=$WINEPREFIX/drive_c/users/$(id -un)/Temp

# game_folder PROGRAM GAME: makes the current folder the game's: a copy of the
# program beside links to the asset folders of the build's game folder GAME.
game_folder() {
    local folder
    cp "$1" .
    for folder in Gfx Sound Music Backgrounds Aircraft Fonts; do
        ln -s "$2/$folder" "$folder"
    done
}

# start_program SECONDS PROGRAM ARGS...: runs it in the background as $pid,
# killed when the script ends first.
start_program() {
    local limit=$1
    shift
    timeout "$limit" "$wine64" "$@" >/dev/null 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
}

# end_with_escape COMMAND: holds Escape for a few frames, after COMMAND (to
# take the focus), until the program has ended; fails unless its status is 0.
end_with_escape() {
    local focus=$1 tries status=0
    for ((tries = 0; tries < 5; tries++)); do
        $focus
        xdotool keydown Escape
        sleep 0.3
        xdotool keyup Escape
        sleep 1
        kill -0 "$pid" 2>/dev/null || break
    done
    wait "$pid" || status=$?
    trap - EXIT
    ((status == 0)) || fail "exit status $status"
}

# window_of TITLE: prints the id of the window whose name matches TITLE once
# it shows; fails when the program ($pid) ends first or after 30 s.
window_of() {
    local id tries
    for ((tries = 0; tries < 300; tries++)); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && { echo "$id"; return; }
        kill -0 "$pid" 2>/dev/null || fail "ended before its window showed"
        sleep 0.1
    done
    fail "no window"
}

# press KEY [PAUSE]: a key held for a few frames, as a hand gives it, then
# PAUSE seconds (0.15 by default) for the program to act on it.
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep "${2:-0.15}"
}

# expect PATTERN [TENTHS]: waits up to TENTHS tenths of a second (50 by
# default) for a line of the program's log ($log) matching PATTERN.
expect() {
    local tries
    for ((tries = 0; tries < ${2:-50}; tries++)); do
        grep -qE -- "$1" "$log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before '$1'"
        sleep 0.1
    done
    fail "no log line matching '$1'"
}
