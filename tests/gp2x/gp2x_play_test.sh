#!/usr/bin/env bash
# The GP2X program played headless on the console stand-in with scripted
# buttons: the logos, the menu, New Game, the first seconds of level 1, then
# the console's exit pair (the program's own end at a frame end); exit status
# 0 and the start-up and shutdown lines once. The Wiz program plays the same
# script with the same seed, and every frame that both showed before the exit
# pair is compared, pixel by pixel with ImageMagick: the two show the same
# pictures. The GP2X draws otherwise than the Wiz in these cases, none of
# which these frames meet, so no pixel may differ:
# - a background smaller than 320 x 240 leaves the rest of the frame before
#   last (two pages flip) where the Wiz keeps the last frame; the game's
#   backgrounds fill the screen;
# - the background copy ignores the viewport, which the frame end has reset;
# - unblended fills and copies into an off-screen target are the processor's
#   on both, as is all blended drawing.
#   gp2x_play_test.sh <root> <gp2x program> <wiz program> <scratch> <game folder>
set -euo pipefail

root=$1 gp2x=$2 wiz=$3 scratch=$4 game=$5
log=Debug.log
seed=20260101
# The exit pair: the console's two volume buttons held together.
exit_pair=0x30000

fail() {
    echo "gp2x_play_test: $*" >&2
    exit 1
}

# play NAME PROGRAM: one run in the folder NAME, its frames kept in NAME/frames;
# NAME/shown holds the number of frames shown before the exit pair.
play() (
    local name=$1
    program=$2
    mkdir "$name" && cd "$name"
    source "$root/tests/handheld/wiz_game_driver.sh" "$root"
    fail() {
        echo "gp2x_play_test ($name): $*" >&2
        [[ -f $log ]] && tail -n 20 "$log" | sed 's/^/  game log: /' >&2
        [[ -f ${engine_log:-} ]] && sed 's/^/  engine log: /' "$engine_log" >&2
        exit 1
    }
    game_folder
    write_settings
    export QVX_TEST_SEED=$seed QVX_FRAME_DUMP_STEP=1
    # A loaded 2-processor CI run showed under 2 frames a second here.
    start_game 600
    # Loaded, the logos alone took over 30 s: outer limits of 5 minutes.
    expect "Menu opened" 3000
    choose x 0
    expect "Done building map" 3000
    # The first 150 frames of the level (some 3 s).
    local start tries
    start=$(ls frames | grep -c '^frame-')
    for ((tries = 0; tries < 4800; tries++)); do
        (($(ls frames | grep -c '^frame-') >= start + 150)) && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended in the level"
        sleep 0.1
    done
    ((tries < 4800)) || fail "the level did not show 150 frames in 8 minutes"
    ls frames | grep -c '^frame-' >shown
    held=$exit_pair
    set_buttons
    local status=0
    wait "$pid" || status=$?
    trap - EXIT
    ((status == 0)) || fail "exit status $status"
    local line
    for line in "Init GFX" "Init Finalized" "Shut down QVX" "qvx is shut down"; do
        (($(grep -cx -- "$line" "$engine_log") == 1)) || fail "'$line' is not in the engine log once"
    done
)

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
play gp2x "$gp2x" &
gp2x_pid=$!
play wiz "$wiz" &
wiz_pid=$!
wait "$gp2x_pid" || fail "the GP2X program did not play the script"
wait "$wiz_pid" || fail "the Wiz program did not play the script"

grep -qx "Cleaning up..." wiz/engine.log && fail "the Wiz program cleaned up the GP2X hardware"
grep -qx "Cleaning up..." gp2x/engine.log || fail "the GP2X hardware was not cleaned up"
# The pool reports misuse on the standard error (a block freed after the
# pool's release, say).
[[ ! -s gp2x/stderr.log ]] || fail "the GP2X program wrote to its standard error: $(head -n 3 gp2x/stderr.log)"
# The GP2X asks for a sync after every file channel it closes: the game log
# closes its channel after each line. The Wiz syncs once, at the end.
[[ $(head -n 1 gp2x/console-commands) == "killall -9 gp2xmenu" && $(tail -n 1 gp2x/console-commands) == sync ]] ||
    fail "the GP2X program's console commands were not killall ... sync: $(head -n 3 gp2x/console-commands)"
(($(grep -cx sync gp2x/console-commands) > $(wc -l <gp2x/$log))) ||
    fail "the GP2X program did not sync after each line of its log"
printf '%s\n' "killall -9 gp2xmenu" sync | cmp -s - wiz/console-commands ||
    fail "the Wiz program's console commands were not killall and sync: $(cat wiz/console-commands)"

# The frames that both programs showed before the exit pair; the level's among them.
frames=$(($(<gp2x/shown) < $(<wiz/shown) ? $(<gp2x/shown) : $(<wiz/shown)))
((frames >= 60)) || fail "only $frames frames were shown before the exit pair"
differing=()
for ((frame = 0; frame < frames; frame++)); do
    name=$(printf 'frame-%05d.png' "$frame")
    [[ -f gp2x/frames/$name && -f wiz/frames/$name ]] || fail "frame $frame was not kept by both programs"
    cmp -s "gp2x/frames/$name" "wiz/frames/$name" && continue
    pixels=$(compare -metric AE "wiz/frames/$name" "gp2x/frames/$name" "difference-$name" 2>&1 || true)
    [[ $pixels == 0 ]] || differing+=("$frame ($pixels pixels, difference-$name)")
done
((${#differing[@]} == 0)) || fail "frames that differ from the Wiz's: ${differing[*]}"
last=$(printf 'gp2x/frames/frame-%05d.png' $((frames - 1)))
(($(convert "$last" -colorspace Gray -format "%[fx:int(255*mean)]" info:) > 20)) || fail "the last frame compared is dark"
echo "gp2x_play_test: $frames frames alike"
