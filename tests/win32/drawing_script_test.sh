#!/usr/bin/env bash
# Draws the shared drawing script on the Windows program in the shared Wine
# session and on the handheld display device (the host build's test of it),
# and checks with ImageMagick that the two pictures agree but for the few
# pixels that the programs' own line, polygon-edge and stretch rules set
# apart. Both pictures and their difference stay in the scratch folder.
#   drawing_script_test.sh <root> <drawing_script_program.exe> <scratch> <handheld test program>
set -euo pipefail

root=$1 program=$2 scratch=$3 handheld=$4
dir=${QVX_WINE_DIR:?}
source "$root/scripts/wine-env.sh"
wine_session_environment "$dir"
compare=$(command -v compare-im6.q16 || command -v compare)
# Pixels whose colours lie further apart than the fuzz, at most 3 % of the screen.
limit=2304

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
status=0
timeout 120 "$wine64" "$program" "Z:$scratch" >/dev/null 2>&1 || status=$?
((status == 0)) || { echo "drawing_script_test: Windows program exit status $status" >&2; exit 1; }
QVX_SCRATCH_ROOT=$scratch/handheld SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$handheld" --gtest_filter='*TheDrawingScriptSceneIsWrittenAsDrawn' >handheld.log 2>&1 ||
    { cat handheld.log >&2; exit 1; }
cp "$(find "$scratch/handheld" -name handheld-scene.png | head -n 1)" handheld-scene.png
differing=$("$compare" -metric AE -fuzz 6% windows-scene.png handheld-scene.png difference.png 2>&1) || true
echo "drawing_script_test: $differing pixels differ"
[[ $differing =~ ^[0-9]+$ ]] && ((differing <= limit))
