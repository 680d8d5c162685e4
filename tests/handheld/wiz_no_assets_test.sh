#!/usr/bin/env bash
# The handheld program, headless, copied into a folder without the asset
# folders and started there: the game goes on to its menu, the escape pair of
# buttons ends it with status 0, and its engine log (the standard output)
# names each asset folder once with the folder it was looked for in.
#   wiz_no_assets_test.sh <root> <program> <scratch>
set -euo pipefail

root=$1 program=$2 scratch=$3
source "$root/tests/support/program_test.sh"
log=Debug.log

fail() {
    echo "wiz_no_assets_test: $*" >&2
    [[ -f engine.log ]] && sed 's/^/  engine log: /' engine.log >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch/game" "$scratch/console-root"
cd "$scratch/game"
cp "$program" .
echo 0 >../buttons
printf '%s\r\n' "--- Delete this file to auto-rebuild if issues occur. This File is not error trapped." \
    "--- Enable logging?" 1 "--- Log name:" "$log" >Settings.ini
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QVX_CONSOLE_ROOT=$scratch/console-root QVX_BUTTON_FILE=$scratch/buttons \
    QVX_CONSOLE_COMMAND_LOG=$scratch/console-commands timeout 100 "./$(basename "$program")" >engine.log 2>../stderr.log &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

expect "Menu opened" 600
printf '%d\n' $((0x30000)) >../buttons
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit status $status"
for folder in Gfx Sound Music Backgrounds Aircraft Fonts; do
    line="Asset folder \"$folder\" not found in \"$PWD/\""
    (($(grep -cxF -- "$line" engine.log) == 1)) || fail "'$line' is not in the engine log once"
done
