#!/usr/bin/env bash
# Sends real X key and pointer events into the input test program's window in
# the shared Wine session and checks what the input commands recorded: keys
# by scan code, the key text with Shift, the pointer kept on the screen, three
# buttons, the wheel's direction and no joysticks, whose hats read centred.
#   input_test.sh <root> <input_test_program.exe> <scratch>
set -euo pipefail

root=$1 program=$2 scratch=$3
source "$root/tests/win32/wine_program_test.sh" "$root"
frames=$temp/input_frames.txt origin=$temp/input_origin.txt

fail() {
    echo "input_test: $*" >&2
    [[ -f $frames ]] && tail -n 40 "$frames" | sed 's/^/  frame: /' >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch" "$temp"
cd "$scratch"
rm -f "$frames" "$origin"
start_program 120 "$program"
for ((tries = 0; tries < 600; tries++)); do
    [[ -s $origin ]] && break
    kill -0 "$pid" 2>/dev/null || fail "ended during start-up"
    sleep 0.1
done
[[ -s $origin ]] || fail "no frames"
read -r ox oy <"$origin" || true
window=$(xdotool search --name '^QvxInputTest$' | head -n 1)
[[ -n $window ]] || fail "no window"

last_line() { tail -n 1 "$frames"; }
for ((tries = 0; tries < 20; tries++)); do
    [[ $(last_line) == *" focus=1 "* ]] && break
    focus_window
    sleep 0.5
done
[[ $(last_line) == *" focus=1 "* ]] || fail "the window never took the focus"

# Lines written since the last mark.
mark=0
set_mark() { mark=$(wc -l <"$frames"); }
since_mark() { tail -n +$((mark + 1)) "$frames"; }
# Waits up to 30 s for a line since the mark that matches the pattern.
expect() {
    for ((tries = 0; tries < 300; tries++)); do
        since_mark | grep -qE -- "$1" && return 0
        sleep 0.1
    done
    fail "$2: no line matching '$1'"
}
count_since_mark() { since_mark | grep -cE -- "$1" || true; }

# A letter, held for many frames: down by its scan code, its text once.
set_mark
xdotool keydown a
expect ' A=1 LS=0 .* A2=1 text=a pos=' "key a"
sleep 0.5
xdotool keyup a
expect ' A=0 .* A2=0 text= pos=' "key a released"
(($(count_since_mark ' text=a ') == 1)) || fail "the text a came more than once per press"

# Shift with the letter gives the capital.
set_mark
xdotool keydown Shift_L
expect ' A=0 LS=1 ' "left shift"
xdotool keydown a
expect ' A=1 LS=1 .*text=A pos=' "shift a"
sleep 0.5
xdotool keyup a
xdotool keyup Shift_L
expect ' A=0 LS=0 ' "shift a released"
(($(count_since_mark ' text=A ') == 1)) || fail "the text A came more than once per press"

# The arrows by their extended scan codes; they give no text.
for arrow in Up:U Left:L Right:R Down:D; do
    set_mark
    xdotool keydown "${arrow%%:*}"
    expect " ${arrow##*:}=1 .*text= pos=" "arrow ${arrow%%:*}"
    xdotool keyup "${arrow%%:*}"
    expect " ${arrow##*:}=0 " "arrow ${arrow%%:*} released"
    (($(count_since_mark ' text=[^ ]') == 0)) || fail "arrow ${arrow%%:*} gave a text"
done

# The pointer in client coordinates, kept on the 320 x 240 screen.
clamp() { local v=$1 size=$2; ((v > size - 1)) && v=$((size - 1)); ((v < 0)) && v=0; echo "$v"; }
for target in 50,60 400,300 -20,-30 319,0 100,100; do
    tx=$((ox + ${target%,*})) ty=$((oy + ${target#*,}))
    ((tx < 0)) && tx=0
    ((ty < 0)) && ty=0
    want=$(clamp $((tx - ox)) 320),$(clamp $((ty - oy)) 240)
    set_mark
    xdotool mousemove "$tx" "$ty"
    expect " pos=$want npos=$want " "pointer at $target"
done

# Three buttons, each alone: X numbers the middle button 2 and the right one 3.
for button in 1:1,0,0:1,0 2:0,0,1:0,0 3:0,1,0:0,1; do
    IFS=: read -r x want wantNumbers <<<"$button"
    set_mark
    xdotool mousedown "$x"
    expect " b=$want nb=$wantNumbers " "button $x"
    xdotool mouseup "$x"
    expect ' b=0,0,0 ' "button $x released"
done

# The wheel's direction: X buttons 4 (away from the user) and 5.
for wheel in 4:1 5:-1; do
    set_mark
    for ((clicks = 0; clicks < 5; clicks++)); do
        xdotool click "${wheel%%:*}"
        sleep 0.1
    done
    expect " wheel=${wheel##*:} " "wheel button ${wheel%%:*}"
done

grep -qv ' joy=0 ' "$frames" && fail "a joystick was counted"
# A joystick that cannot be read has its hat centred, not pointing up.
grep -qv ' hats=0,0;0,0;0,0$' "$frames" && fail "a missing joystick's hat was not centred"

# Escape, held for a few frames, ends the program normally.
end_with_escape true
