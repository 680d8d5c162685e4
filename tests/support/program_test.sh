# Sourced by the scripts that play a game program: the helpers that do not
# depend on the platform. The sourcing script defines fail, keydown, keyup and
# input_read (waits until the program has read its input as it stands now,
# within a minute, and fails when it does not or the program has ended), and
# sets $pid (the program) and $log (the game
# log that expect, count and choose read).

support=$(dirname "${BASH_SOURCE[0]}")

# button_reads FILE: waits until the handheld program ($pid) has read its
# buttons twice from now on (the console stand-in opens the file that
# QVX_BUTTON_FILE names, FILE, at every read), or has ended.
button_reads() { python3 "$support/wait_for_reads.py" "$1" 2 60 "$pid"; }

# link_assets GAME: links to the asset folders of the build's game folder GAME
# in the current folder.
link_assets() {
    local folder
    for folder in Gfx Sound Music Backgrounds Aircraft Fonts; do
        ln -s "$1/$folder" "$folder"
    done
}

# write_settings: the game's settings file in the current folder, with the
# game log ($log) on.
write_settings() {
    printf '%s\r\n' "--- Delete this file to auto-rebuild if issues occur. This File is not error trapped." \
        "--- Enable logging?" 1 "--- Log name:" "$log" "--- Show click boundaries? 0=no" 0 \
        "--- Music Type 0=advanced, 1=basic, 2=none" 0 "--- Disable sound?  0=no, 1=yes" 0 \
        "--- Music Volume [max]" 0.4 "--- Sound Volume [max]" 1 \
        "--- Enable Mouse, 0=disable for older platforms" 1 >Settings.ini
}

# copy_game PROGRAM GAME: makes the current folder the game's: a copy of the
# program beside links to the asset folders of GAME.
copy_game() {
    cp "$1" .
    link_assets "$2"
}

# press KEY [PAUSE]: KEY held until the program has read it, then released;
# then PAUSE seconds (0.15 by default).
press() {
    keydown "$1"
    # A key that ends the program ends the wait too.
    input_read || ! kill -0 "$pid" 2>/dev/null || fail "the program did not read its input with $1 held"
    keyup "$1"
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

# count PATTERN: the number of lines of the program's log matching PATTERN.
# The number is 0 while the log does not exist yet.
count() {
    local n
    n=$(grep -c -- "$1" "$log" 2>/dev/null) || true
    echo "${n:-0}"
}

# until_count PATTERN N [TENTHS]: waits up to TENTHS tenths of a second (100 by
# default) until the log holds more than N lines matching PATTERN.
until_count() {
    local tries
    for ((tries = 0; tries < ${3:-100}; tries++)); do
        (($(count "$1") > $2)) && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for '$1'"
        sleep 0.1
    done
    fail "no new log line '$1'"
}

# waiting N: waits until the game has begun its N-th wait for a press (each
# wait logs its start once its screen is shown) and has read its input since.
waiting() {
    until_count "Checking for a 'press'" $(($1 - 1)) 600
    input_read || fail "the program did not read its input in its wait for a press"
}

# until_taken COMMAND...: runs COMMAND (a press of a key or a click, each
# held until the program has read it) once one of the game's waits has begun
# and read the input without it, then waits until the wait has taken it: a
# wait logs "Checking for a 'press'." as it begins and the key as it ends, on
# its release.
until_taken() {
    local seen wait alive
    seen=$(count "Key Pressed:")
    until_count "Checking for a 'press'" "$seen" 600
    input_read || fail "the program did not read its input before '$*'"
    "$@"
    for ((wait = 0; wait < 12000; wait++)); do
        # Whether it still runs is read first: a program that takes the
        # key and then ends has logged the press.
        alive=1
        kill -0 "$pid" 2>/dev/null || alive=0
        (($(count "Key Pressed:") > seen)) && return 0
        ((alive)) || fail "the program ended while waiting for it to take '$*'"
        sleep 0.005
    done
    fail "the game did not take '$*'"
}

# choose KEY [PAUSE]: a press of KEY that one of the game's waits takes, then
# PAUSE seconds (0.3 by default).
choose() {
    until_taken press "$1" 0
    sleep "${2:-0.3}"
}
