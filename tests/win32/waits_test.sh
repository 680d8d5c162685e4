#!/usr/bin/env bash
# Drives the wait test program with real X input in the shared Wine session
# and checks its log: the polls of WaitForInputChange, a one-pixel pointer
# move, WaitForKey with a key held from before, WaitForMouseButton, the line
# editor on texts and numbers, the file dialog cancelled, with an over-long
# filter and with a chosen file, and Escape ending the program inside a wait.
#   waits_test.sh <root> <wait_test_program.exe> <scratch>
set -euo pipefail

root=$1 program=$2 scratch=$3
source "$root/tests/win32/wine_program_test.sh" "$root"
log=$temp/waits_log.txt

fail() {
    echo "waits_test: $*" >&2
    # The mouse's buttons reach the program only while its window is active.
    echo "  focus: $(xdotool getwindowfocus 2>/dev/null) (the program's window: ${window:-none})," \
        "pointer: $(xdotool getmouselocation 2>/dev/null)" >&2
    [[ -f $log ]] && sed 's/^/  log: /' "$log" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch" "$temp"
cd "$scratch"
rm -f "$log"
start_program 300 "$program"

absent() { ! grep -qE -- "$1" "$log"; }

window=$(window_of '^QvxWaitTest$')
for ((tries = 0; tries < 20; tries++)); do
    grep -q '^ready$' "$log" 2>/dev/null && break
    focus_window
    sleep 0.5
done
expect '^ready$'

# Without input every wait ends after its 15 polls; at least one count is
# whole (a poll in which the other thread was not scheduled goes uncounted).
expect '^done still ' 200
read -r -a counts <<<"$(grep '^done still ' "$log" | cut -d' ' -f3-)"
whole=0
for count in "${counts[@]}"; do
    ((count >= 12 && count <= 15)) || fail "a still wait took $count polls"
    ((count == 15)) && whole=1
done
((whole)) || fail "no still wait took 15 polls"

# A one-pixel move ends the wait in the poll that sees it: the wait that
# notices it ends early unless the move fell into its last poll.
early=0
for move in 0 1 2; do
    expect "^step move $move from="
    from=$(grep "^step move $move from=" "$log" | sed 's/.*from=//')
    sleep 0.2
    xdotool mousemove_relative -- 1 0
    expect "^done move $move "
    line=$(grep "^done move $move " "$log")
    want="$((${from%,*} + 1)),${from#*,}"
    [[ $line == *" to=$want" ]] || fail "move $move: pointer not one pixel right of $from: $line"
    passes=${line#* passes=} passes=${passes%% *}
    ((passes < 15)) && early=1
done
((early)) || fail "the one-pixel moves never ended a wait early"

# WaitForKey on a key held from before: its release, a new press of the same
# key and that key's release. That a wait did not return is checked once the
# program has read the input since (input_read).
read_then_absent() {
    input_read || fail "the program did not read its input"
    absent "$1" || fail "$2"
}
expect '^step keyheld$'
xdotool keydown a
expect '^held keyheld$'
read_then_absent '^done keyheld' "WaitForKey returned while the earlier key was held"
xdotool keyup a
read_then_absent '^done keyheld' "WaitForKey returned on the release of the earlier key"
xdotool keydown a
read_then_absent '^done keyheld' "WaitForKey returned while the new key was held"
xdotool keyup a
expect '^done keyheld a=0$'

expect '^step key$'
xdotool keydown b
read_then_absent '^done key$' "WaitForKey returned while the key was held"
xdotool keyup b
expect '^done key$'

expect '^step button$'
xdotool mousedown 1
read_then_absent '^done button$' "WaitForMouseButton returned while the button was held"
xdotool mouseup 1
expect '^done button$'

# The line editor: each case's keys (as xdotool names them; "+" joins a key
# held with Shift) and the text or number that comes back.
text_cases=(
    "text-edit|shift+c BackSpace BackSpace Return|A"
    "text-empty|BackSpace z Return|z"
    "number|3 period 5 x Return|3.5"
    "integer|1 2 a b c Return|12"
    "number-empty|Return|0"
    "integer-empty|Return|0"
)
focus_window
for case in "${text_cases[@]}"; do
    IFS='|' read -r step keys want <<<"$case"
    expect "^step $step$"
    sleep 0.3
    for key in $keys; do
        if [[ $key == shift+* ]]; then
            xdotool keydown Shift_L
            press "${key#shift+}"
            xdotool keyup Shift_L
        else
            press "$key"
        fi
    done
    expect "^done $step result="
    grep -qx "done $step result=$want" "$log" || fail "$step: wanted $want"
done

# The dialog of a step, once it is shown: its window id.
dialog() {
    local tries id
    for ((tries = 0; tries < 100; tries++)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && echo "$id" && return 0
        sleep 0.1
    done
    fail "no dialog named '$1'"
}
# Checks the step's result and that the working directory stayed.
check_step() {
    local step=$1 want=$2 before line
    expect "^done $step result="
    before=$(grep "^step $step cwd=" "$log" | sed 's/.* cwd=//')
    line=$(grep "^done $step result=" "$log")
    [[ $line == "done $step result=$want cwd=$before" ]] ||
        fail "$step: wanted result $want and cwd $before: $line"
}

for step in cancel cancel-long-filter; do
    expect "^step $step cwd="
    id=$(dialog Open)
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    sleep 0.3
    press Escape
    check_step "$step" NO_FILE
done

# A name typed into the dialog comes back as a path with "/". The open dialog
# first moves into another folder, which must not stay the working directory.
pick=$scratch/pick
mkdir -p "$pick"
pick_windows=$(echo "Z:$pick" | tr / '\\')
for case in "open|Open|$pick_windows|Z:$pick/chosen.txt" "save|Save As||/saved.txt"; do
    IFS='|' read -r step title folder want <<<"$case"
    expect "^step $step cwd="
    [[ -n $folder ]] || want=$(grep "^step $step cwd=" "$log" | sed 's/.* cwd=//' | tr '\\' /)$want
    id=$(dialog "$title")
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    sleep 0.3
    if [[ -n $folder ]]; then
        xdotool type --delay 50 "$folder"
        sleep 0.2
        press Return
        sleep 0.5
    fi
    xdotool type --delay 50 "${want##*/}"
    sleep 0.2
    press Return
    check_step "$step" "$want"
done

# Escape while a wait runs ends the program as EndProgram does.
expect '^step escape$'
end_with_escape focus_window
absent '^done escape$' || fail "the wait returned on Escape"
