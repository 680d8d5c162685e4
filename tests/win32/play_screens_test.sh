#!/usr/bin/env bash
# Runs the play screens test program over the game's assets in the shared Wine
# session: one frame of play with its HUD, the rotor sound over five seconds,
# then the pause and the awards screens, each left only by a real key press
# from xdotool. The frames it saved are checked by play_screens_check.py.
#   play_screens_test.sh <root> <program.exe> <scratch> <game folder>
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4
source "$root/tests/win32/wine_program_test.sh" "$root"
log=$temp/play_log.txt
images=(play_hud.png play_pause.png play_awards.png)

fail() {
    echo "play_screens_test: $*" >&2
    [[ -f $log ]] && sed 's/^/  log: /' "$log" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch" "$temp"
cd "$scratch"
for folder in Gfx Sound Backgrounds Aircraft Fonts; do cp -r "$game/$folder" .; done
rm -f "$log" "${images[@]/#/$temp/}"
start_program 300 "$program"

window=$(window_of '^Talvenor$')
focus_window

expect '^rotor channel ' 300
grep -qx 'rotor channel 1792' "$log" || fail "the rotor sound did not start on its channel"
# take_space: a press of space that the screen's wait takes, as the game's
# log shows.
take_space() {
    log=game_log.txt until_taken press space 0
}
expect '^pausing$' 300
log=game_log.txt until_count "Checking for a 'press'" 0 300
input_read || fail "the program did not read its input while paused"
grep -q '^pause ended$' "$log" && fail "the pause ended without a press"
focus_window
take_space
expect '^pause ended$'
expect '^awards$'
log=game_log.txt until_count "Checking for a 'press'" 1 300
input_read || fail "the program did not read its input on the awards screen"
grep -q '^awards ended' "$log" && fail "the awards screen ended without a press"
take_space
expect '^awards ended score 11234 level 3$'
status=0
wait "$pid" || status=$?
trap - EXIT
((status == 0)) || fail "exit status $status"

restarts=$(sed -n 's/^rotor restarts //p' "$log")
((restarts >= 3)) || fail "the 1.2 s rotor sound started again $restarts times in 5 s"
for image in "${images[@]}"; do
    [[ -f $temp/$image ]] || fail "no $image"
    cp "$temp/$image" .
done
python3 "$root/tests/win32/play_screens_check.py" "$(command -v convert)" "$game" || fail "pixels differ"
