#!/usr/bin/env bash
# Ctrl-C to scripts/play-run without $DISPLAY, as a terminal gives it (SIGINT
# to the script alone, which runs in the foreground): its first line names the
# virtual display, and the game, started from a copy of its folder, ends
# with status 0 and its shutdown's log lines while its main menu waits, the
# display (and for the Windows program the Wine session) with it.
#   play_interrupt_test.sh <root> <program> <scratch> <game folder>
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4
source "$root/tests/support/program_test.sh"
log=Debug.log

fail() {
    echo "play_interrupt_test $(basename "$program"): $*" >&2
    [[ -f play.out ]] && sed 's/^/  play-run: /' play.out >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch/game"
cd "$scratch/game"
copy_game "$program" "$game"
write_settings
session=$scratch/session
# A background job of a script ignores SIGINT unless job control is on.
set -m
env -u DISPLAY QVX_PLAY_SESSION="$session" QVX_CONSOLE_ROOT="$scratch/console" SDL_AUDIODRIVER=dummy \
    "$root/scripts/play-run" "./$(basename "$program")" >play.out 2>&1 &
pid=$!
set +m
trap 'kill -TERM "$pid" 2>/dev/null || true' EXIT
expect "Checking for a 'press'" 600
sleep 1
head -n 1 play.out | grep -q "^play: $(basename "$program") runs on the virtual display :[0-9]*;.* import -display :[0-9]" ||
    fail "the first line does not name the display"
display=$(<"$session/display")
xvfb=$(<"$session/xvfb.pid")

kill -INT "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
((status == 0)) || fail "exit status $status"
if [[ $program == *.exe ]]; then
    engine_log=$session/prefix/drive_c/users/$(id -un)/Temp/ErrorLog.txt
    grep -q '^qvx is shut down'$'\r' "$engine_log" || fail "no shutdown in the engine log"
    WINEPREFIX=$session/prefix wineserver -k0 2>/dev/null && fail "the Wine session runs on"
else
    grep -qx "Shut down QVX" play.out && grep -qx "qvx is shut down" play.out || fail "no shutdown in the engine log"
fi
[[ $(ps -o stat= -p "$xvfb" 2>/dev/null) =~ ^[^Z] ]] && fail "the display $display runs on"
echo "play_interrupt_test $(basename "$program"): ended on SIGINT with its shutdown"
