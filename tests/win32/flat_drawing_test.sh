#!/usr/bin/env bash
# Runs the flat drawing test program in the shared Wine session on PNG
# fixtures that ImageMagick makes, then checks what it recorded, the pixels it
# read back and the images it saved (decoded by ImageMagick) with
# flat_drawing_check.py.
#   flat_drawing_test.sh <root> <flat_drawing_test_program.exe> <scratch>
set -euo pipefail

root=$1 program=$2 scratch=$3
dir=${QVX_WINE_DIR:?}
source "$root/scripts/wine-env.sh"
wine_session_environment "$dir"
here=$(dirname "$0")
convert=$(command -v convert-im6.q16 || command -v convert)

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
python3 "$here/flat_drawing_check.py" fixtures "$convert"
status=0
timeout 120 "$wine64" "$program" "Z:$scratch" >/dev/null 2>&1 || status=$?
((status == 0)) || { echo "flat_drawing_test: exit status $status" >&2; exit 1; }
python3 "$here/flat_drawing_check.py" check "$convert"
