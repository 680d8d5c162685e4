#!/usr/bin/env bash
# Plays the end of a game on the real shell with real X keys: the result
# screen, the name "CAA" entered with Up, Up and X, and the table screen.
# Keeps the three screenshots in the scratch folder and checks a few of their
# pixels against the picture they are drawn over, and the saved entry
# against Python's struct.
#   highscore_test.sh <root> <highscore_test_program.exe> <scratch> <game folder>
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4
source "$root/tests/win32/wine_program_test.sh" "$root"

fail() {
    echo "highscore_test: $*" >&2
    [[ -f $scratch/Debug.log ]] && tail -n 20 "$scratch/Debug.log" | sed 's/^/  log: /' >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
# Copies, not links: under Wine the program cannot change into a linked folder.
for folder in Gfx Backgrounds Aircraft Fonts; do cp -r "$game/$folder" "$folder"; done
start_program 120 "$program"

window=$(window_of '^QvxHighscoreTest$')

log=Debug.log
keydown() { focused_keydown "$@"; }
# press_at N KEY: once the program waits for its N-th press, KEY goes to its
# window until the program has taken it.
press_at() {
    until_count "Checking for a 'press'." $(($1 - 1))
    until_taken press "$2" 0
}
n=0
for key in x Up Up x x x x; do press_at $((++n)) "$key"; done
status=0
wait "$pid" || status=$?
trap - EXIT
((status == 0)) || fail "exit status $status"
grep -q "We are high score #3" Debug.log || fail "no place 3"
grep -q "Name: CAA" Debug.log || fail "the name is not CAA"

# pixel FILE X Y: "r g b"
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | xargs; }
# near "r g b" "r g b" D: the first is the second divided by D, within 3 per channel.
near() {
    local -a got want
    read -r -a got <<<"$1"
    read -r -a want <<<"$2"
    local d=$3 k off
    for k in 0 1 2; do
        off=$((got[k] * d - want[k]))
        ((off >= -3 * d && off <= 3 * d)) || return 1
    done
}
picture=Backgrounds/Highscore.png
check() {
    local file=$1 x=$2 y=$3 divisor=$4 what=$5 got want
    got=$(pixel "$file" "$x" "$y")
    want=$(pixel "$picture" "$x" "$y")
    near "$got" "$want" "$divisor" || fail "$what: $file ($x, $y) is $got, the picture $want"
}
# The table: the picture itself left of the rows, half of it under a row's band.
check table.png 5 100 1 "picture"
check table.png 160 51 2 "row band"
# The result screen: the title band half the picture, the picture beside the awards.
check result.png 312 45 2 "title band"
check result.png 312 100 1 "picture"
# The name entry over the result screen: its panel black, the picture beside it.
[[ $(pixel name.png 105 175) == "0 0 0" ]] || fail "the name panel is not black"
check name.png 312 100 1 "picture"

# The saved entry, read by Python's struct: "CAA", 30000 and the awards in file order.
entry=$(python3 -I -S -c "
import struct
fields = struct.unpack_from('<3bi7b', open('Highscores.dat', 'rb').read(), 28)
print(''.join(chr(v - 23) for v in fields[:3]), *[v - 23 for v in fields[3:]])")
[[ $entry == "CAA 30000 0 2 1 0 0 0 3" ]] || fail "entry 3 is '$entry'"
echo "highscore_test: screenshots in $scratch"
