#!/usr/bin/env bash
# Runs the Windows game program in the shared Wine session from a folder that
# is not its own and holds no asset folders, and ends it one way: "escape"
# and "altf4" are real key events from xdotool into the session's display,
# "close" a window manager's close request, "nodisplay" starts it on a
# display that does not exist. Checks the exit status 0 and the engine log
# (among it the asset folders named as not found), which lies in the
# prefix's temporary folder (tests of this script share it: they run under
# one resource lock).
#   game_program_test.sh <root> <program.exe> <scratch> escape|altf4|close|nodisplay
set -euo pipefail

root=$1 program=$2 scratch=$3 case=$4
dir=${QVX_WINE_DIR:?}
source "$root/scripts/wine-env.sh"
wine_session_environment "$dir"
log=$WINEPREFIX/drive_c/users/$(id -un)/Temp/ErrorLog.txt

fail() {
    echo "game_program_test $case: $*" >&2
    [[ -f $log ]] && sed 's/^/  log: /' "$log" >&2
    exit 1
}

expect_log_line() {
    grep -qx -- "$1"$'\r' "$log" || fail "no log line \"$1\""
}

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
mkdir -p "$(dirname "$log")"
printf 'stale line\r\n' >"$log"

if [[ $case == nodisplay ]]; then
    status=0
    DISPLAY=:9999 timeout 120 "$wine64" "$program" >/dev/null 2>&1 || status=$?
    ((status == 0)) || fail "exit status $status"
    grep -q '^OpenDisplay failed: ' "$log" || fail "no display failure line"
    grep -q 'Init Finalized' "$log" && fail "start-up went on"
    expect_log_line "Shut down QVX"
    expect_log_line "qvx is shut down"
    exit 0
fi

timeout 120 "$wine64" "$program" >/dev/null 2>&1 &
pid=$!
for ((tries = 0; tries < 600; tries++)); do
    grep -q 'Init Finalized' "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "ended during start-up"
    sleep 0.1
done
window=$(xdotool search --name '^Talvenor$' | head -n 1)
[[ -n $window ]] || fail "no window"
if [[ $case == close ]]; then
    # A close request while the game waits in its menu for a press (its
    # opening pictures take some 10 s): the wait keeps the window answering,
    # so the program ends.
    sleep 10
    for ((tries = 0; tries < 5; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        # A window that has just gone makes the request fail; the loop ends then.
        python3 "$(dirname "$0")/close_window.py" "$window" 2>/dev/null || true
        sleep 3
    done
    keys=()
fi
case $case in
close) ;;
escape) keys=(Escape) ;;
altf4) keys=(Alt_L F4) ;;
*) fail "unknown case" ;;
esac
# Pressed one after the other and held for a few frames, as a hand would;
# again while the window had not taken the focus yet. The options menu shows
# its next frame only after a press: Down, tapped while the keys are held,
# makes it present one.
for ((tries = 0; tries < 5 && ${#keys[@]} > 0; tries++)); do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
    for key in "${keys[@]}"; do
        xdotool keydown "$key"
        sleep 0.2
    done
    xdotool keydown Down
    sleep 0.15
    xdotool keyup Down
    sleep 0.3
    xdotool keyup "${keys[@]}"
    sleep 1
    kill -0 "$pid" 2>/dev/null || break
done
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit status $status"
grep -q 'stale line' "$log" && fail "the old log was not removed"
for line in "Init GFX" "Init Finalized" "-End On Line" "Shut down QVX" "qvx is shut down"; do
    expect_log_line "$line"
done
# The scratch folder that the program starts from has no asset folders: each
# is named once, with the start folder as Windows names it.
for folder in Gfx Sound Music Backgrounds Aircraft Fonts; do
    (($(grep -cx "Asset folder \"$folder\" not found in \".*/$case/\""$'\r' "$log") == 1)) ||
        fail "the missing folder $folder is not named once"
done
