#!/usr/bin/env bash
# Plays a generated 1.5 s, 160 x 100 AVI in the movie test program in the
# shared Wine session with real X input and checks what it recorded: the
# movie's window scaled and centred in the 320 x 240 window with the picture
# filling it, played to its end, not stopped by a key held from before it
# started, looping until a key or a mouse button ends it, and its window
# closed afterwards. A movie whose position stops moving (frames of 100 s)
# ends by itself once it has not moved for 10 s.
#   movie_test.sh <root> <movie_test_program.exe> <scratch>
set -euo pipefail

root=$1 program=$2 scratch=$3
source "$root/tests/win32/wine_program_test.sh" "$root"
stage_file=$temp/movie_stage.txt playing=$temp/movie_playing.txt report=$temp/movie.txt

fail() {
    echo "movie_test: $*" >&2
    [[ -f $report ]] && sed 's/^/  report: /' "$report" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch" "$temp"
cd "$scratch"
rm -f "$stage_file" "$playing" "$report" "$temp/held_ready.txt"
python3 "$root/tests/win32/make_test_avi.py" movie.avi 15
python3 "$root/tests/win32/make_test_avi.py" stalled.avi 15 100
# The program runs in its own folder: the movie goes by its path on Wine's drive Z:, the Unix root.
start_program 180 "$program" "Z:${PWD//\//\\}\\movie.avi"

# Waits up to 60 s for the file to hold the text.
wait_for() {
    local tries
    for ((tries = 0; tries < 600; tries++)); do
        [[ -f $1 && $(<"$1") == "$2" ]] && return 0
        kill -0 "$pid" 2>/dev/null || fail "ended while waiting for $2 in ${1##*/}"
        sleep 0.1
    done
    fail "no $2 in ${1##*/}"
}

wait_for "$stage_file" once
window=$(xdotool search --name '^QvxMovieTest$' | head -n 1)
[[ -n $window ]] || fail "no window"
focus_window

# A key held before the movie starts does not stop it.
wait_for "$stage_file" held
xdotool keydown a
sleep 0.3
echo ready >"$temp/held_ready.txt"
wait_for "$playing" held
sleep 0.4
xdotool keyup a

# Presses a key or a button (down "key space", say) until the next stage has
# started: the movie loop reads held state, not presses, and another
# program's window may have taken the focus meanwhile.
press_until() {
    local next=$1 down=$2 up=$3 tries
    for ((tries = 0; tries < 10; tries++)); do
        focus_window
        xdotool $down
        sleep 0.3
        xdotool $up
        sleep 1
        [[ $(<"$playing") == "$next" || $(tail -n 1 "$report" 2>/dev/null) == "$next"* ]] && return 0
    done
    fail "the movie did not end on $down"
}

# Looping until a key press, then until a mouse button.
wait_for "$playing" loop
sleep 3.5
press_until click "keydown space" "keyup space"
wait_for "$playing" click
sleep 1
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1] + 160, p[2] + 120 }')
xdotool mousemove "$wx" "$wy"
press_until click_closed "mousedown 1" "mouseup 1"

status=0
wait "$pid" || status=$?
trap - EXIT
((status == 0)) || fail "exit status $status"
[[ -f $report ]] || fail "no report"

value() { awk -v n="$1" '$1 == n { print $2 }' "$report"; }
check() {
    awk -v v="$(value "$1")" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "" && v >= lo && v <= hi) }' ||
        fail "$1 is $(value "$1"), not within $2 .. $3"
}

for stage in stalled once held loop click; do
    check "${stage}_result" 0 0
    check "${stage}_seen" 1 1
    check "${stage}_closed" 1 1
    # 160 x 100 scaled by 2 into 320 x 240: 320 x 200, 20 pixels from the
    # top, which the window covers with the picture filling it.
    check "${stage}_left" 0 0
    check "${stage}_top" 20 20
    check "${stage}_width" 320 320
    check "${stage}_height" 200 200
    check "${stage}_dest_left" 0 0
    check "${stage}_dest_top" 0 0
    check "${stage}_dest_right" 320 320
    check "${stage}_dest_bottom" 200 200
done
# The stalled movie: its first frames shown, then 10 s without a move.
check stalled_ms 10000 60000
check stalled_furthest 0 1
check stalled_restarts 0 0
# Played once to the end: about its length, no restart, its last frame reached.
check once_ms 1200 6000
check once_restarts 0 0
check once_furthest 14 15
check held_ms 1200 6000
check held_restarts 0 0
# Looping: restarted at least twice before the key ended it after 3.5 s.
check loop_ms 3400 30000
check loop_restarts 2 1000
check click_ms 900 30000
