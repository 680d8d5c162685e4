#!/usr/bin/env bash
# The whole game played by a script: the menu, New Game, level 1 (firing and
# turning on the spot), its awards screen, level 2 (firing and flying in a
# circle until the lives are gone), the high-score result, the name entry, the
# table and Exit. The generator's seed is fixed and the keys of a level are
# held from before its first frame until it ends, so the seed decides the
# game: level 1 is won, and a game lost there fails the test.
# Each screen is kept as a PNG; the game log and "Highscores.dat" are checked.
# The driver script runs the program and gives it keys and screenshots: the
# Windows program under Wine with real X keys, or the handheld program on the
# console stand-in with scripted buttons.
#   whole_game_test.sh <root> <program> <scratch> <game folder> <driver> <seed>
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4 driver=$5
# The program is a test copy whose generator takes the seed QVX_TEST_SEED in
# place of the clock's. The game steps per frame, so with keys that do not
# change during a level the seed decides the game.
export QVX_TEST_SEED=$6
source "$driver" "$root"
log=Debug.log

fail() {
    echo "whole_game_test: $*" >&2
    [[ -f $log ]] && tail -n 20 "$log" | sed 's/^/  game log: /' >&2
    [[ -f $engine_log ]] && sed 's/^/  engine log: /' "$engine_log" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
game_folder
write_settings

brightness() { convert "$1" -colorspace Gray -format "%[fx:int(255*mean)]" info:; }

# until_after FIRST THEN [TENTHS]: waits until a line matching THEN follows the
# last line matching FIRST.
until_after() {
    local tries
    for ((tries = 0; tries < ${3:-100}; tries++)); do
        awk -v first="$1" -v then="$2" 'index($0, first) { n = NR; seen = 0 } n && index($0, then) { seen = 1 }
            END { exit !(n && seen) }' "$log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for '$2' after '$1'"
        sleep 0.1
    done
    fail "no log line '$2' after '$1'"
}

# start_level KEY...: a press of x that the wait before a level takes (as
# until_taken gives it), then the KEYs held together at once: the game reads
# no key from the wait's end until the level's first frame, a few frames
# later. The wait has to take the x, not a key held for the last level.
start_level() {
    until_taken press x 0
    keydown "$@"
    grep "Key Pressed:" "$log" | tail -n 1 | grep -q "Key Pressed:45" ||
        fail "the wait before the level took $(grep "Key Pressed:" "$log" | tail -n 1), not the press of x"
}

# play KEY...: the level started with start_level KEY... runs until the game
# waits for a press (the awards screen or the end of the game); the KEYs are
# released then, while the wait sees them held and does not take them.
play() {
    local tries
    for ((tries = 0; tries < 6000; tries++)); do
        (($(count "Checking for a 'press'") > waits)) && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended during play"
        sleep 0.1
    done
    ((tries < 6000)) || fail "a level did not end"
    keyup "$@"
    input_read || fail "the program did not read its input with the keys released"
}

# enter_level KEY...: start_level KEY..., then the level's first frames (they
# follow the log of its script); notes the waits for a press so far for play.
enter_level() {
    local levels
    levels=$(count "Done building map")
    waits=$(count "Checking for a 'press'")
    start_level "$@"
    until_count "Done building map" "$levels" 300
    until_after "Done building map" "Drawing Enemies" 300
    input_read || fail "the level did not read its input"
}

start_game 600
expect "Menu opened" 600
focus_game
waiting 1
shoot 01-menu.png
(($(brightness 01-menu.png) > 20)) || fail "the main menu is not shown"

# Level 1: firing and turning on the spot; the next levels: firing and flying
# in a circle.
level_keys=(space Left)
enter_level "${level_keys[@]}"
shoot 02-level-1.png
while :; do
    play "${level_keys[@]}"
    (($(count "Checking high score") > 0)) && break
    # The awards screen, then the next level.
    [[ -f 03-awards.png ]] || shoot 03-awards.png
    level_keys=(space Up Left)
    enter_level "${level_keys[@]}"
    [[ -f 04-next-level.png ]] || shoot 04-next-level.png
done
[[ -f 03-awards.png ]] ||
    fail "the game was lost in level 1 with seed $QVX_TEST_SEED; a change to the game's play needs another seed"
# The end of the game: the result, a name for the place, the table.
shoot 05-result.png
grep -q "We are high score #" "$log" || fail "the score earned no place"
prompts=$(count "Prompting for Name")
choose x 0.5
until_count "Prompting for Name" "$prompts"
shoot 06-name-entry.png
names=$(count "Name: ")
choose Up 0.3
choose x 0.3
choose x 0.3
choose x 0.5
until_count "Name: " "$names"
# The table waits for a press once the file is saved; the menu after it.
until_after "Saving Highscores.dat" "Checking for a 'press'"
input_read || fail "the program did not read its input in the table"
shoot 07-table.png
choose x 0.5
until_after "Showing high score" "Checking for a 'press'"
input_read || fail "the program did not read its input in the menu"
shoot 08-menu-after.png

# Exit: three entries down.
choose Down 0.3
choose Down 0.3
choose Down 0.3
choose x 0.3
status=0
wait "$pid" || status=$?
trap - EXIT
((status == 0)) || fail "exit status $status"
check_end

# The log tells the game; the file holds the new entry.
for line in "Menu opened" "Starting music: .* - Mode: 0" "Killing " "Checking high score..." "Name: BAA" \
    "Saving Highscores.dat"; do
    grep -q -- "$line" "$log" || fail "no log line '$line'"
done
score=$(grep -o '\.\.\. score: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
python3 -I -S - Highscores.dat "$score" <<'PY' || fail "Highscores.dat has no entry BAA with score $score"
import struct, sys
data = open(sys.argv[1], 'rb').read()
entries = [struct.unpack_from('<3Bi7B', data, 14 * k) for k in range(20)]
names = [(''.join(chr((c - 23) & 0xFF) for c in e[:3]), e[3] - 23) for e in entries]
sys.exit(0 if ('BAA', int(sys.argv[2])) in names else 1)
PY
