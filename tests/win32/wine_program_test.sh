# Sourced by the scripts that run a test program in the shared Wine session
# with real X input, as "source wine_program_test.sh <root>": sets the Wine
# environment and $temp, the prefix's temporary folder (the program's).
# The sourcing script defines fail. Keys go to the focused window as real X
# key events; keydown and keyup take one key or several at once.

source "$1/scripts/wine-env.sh"
wine_session_environment "${QVX_WINE_DIR:?}"
temp=$WINEPREFIX/drive_c/users/$(id -un)/Temp
source "$(dirname "${BASH_SOURCE[0]}")/../support/program_test.sh"

keydown() { xdotool keydown "$@"; }
keyup() { xdotool keyup "$@"; }

# input_read: waits until the program ($pid) has read the X input sent so far,
# or has ended: three
# answers to a window manager's ping of $window, each given when the
# program's thread next takes its X events (Wine hands a key to DirectInput as
# it takes it), so that its input polls between them have read that input.
ping_window=$(dirname "${BASH_SOURCE[0]}")/ping_window.py
input_read() { python3 "$ping_window" "$window" 3 60 "$pid"; }

# focus_window: the keyboard's focus goes to the window $window: asked for
# until the display has given it (within 10 s).
focus_window() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]] && return 0
        sleep 0.1
    done
    fail "the window did not take the focus"
}

# focused_keydown KEY...: the keys go to the window $window, focused first,
# whatever took the focus meanwhile (a program of another test starting, say),
# once the program has taken the focus (it reads keys only while active).
focused_keydown() {
    focus_window
    input_read || fail "the program did not take the focus"
    xdotool keydown "$@"
}

# start_program SECONDS PROGRAM ARGS...: runs it in the background as $pid,
# killed when the script ends first; Wine's output goes to program.out and
# the exit status to program.status in the current folder.
start_program() {
    local limit=$1
    shift
    program_out=$PWD/program.out program_status=$PWD/program.status
    rm -f "$program_status"
    {
        timeout "$limit" "$wine64" "$@"
        status=$?
        echo "$status" >"$program_status"
        exit "$status"
    } >"$program_out" 2>&1 &
    pid=$!
    trap 'pkill -P "$pid" 2>/dev/null; kill "$pid" 2>/dev/null || true' EXIT
}

# ended_program: the exit status of the ended program and the end of Wine's
# output.
ended_program() {
    sleep 0.2
    echo "exit status $(cat "$program_status" 2>/dev/null || echo unknown)"
    tail -n 20 "$program_out" 2>/dev/null || true
}

# end_with_escape COMMAND: holds Escape, after COMMAND (to take the focus),
# until the program has read it, and waits up to a minute for its end; fails
# unless its status is 0.
end_with_escape() {
    local focus=$1 tries status=0
    $focus
    xdotool keydown Escape
    input_read || true
    xdotool keyup Escape
    for ((tries = 0; tries < 600; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end on Escape"
    wait "$pid" || status=$?
    trap - EXIT
    ((status == 0)) || fail "exit status $status"
}

# ended_program: the exit status of the ended program ($pid) and the end of
# Wine's output.
ended_program() {
    local status=0
    wait "$pid" || status=$?
    echo "exit status $status"
    tail -n 20 "$program_out" 2>/dev/null || true
}

# window_of TITLE: prints the id of the window whose name matches TITLE once
# it shows; fails when the program ($pid) ends first or after 30 s.
window_of() {
    local id tries
    for ((tries = 0; tries < 300; tries++)); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && { echo "$id"; return; }
        kill -0 "$pid" 2>/dev/null || fail "ended before its window showed: $(ended_program)"
        sleep 0.1
    done
    fail "no window"
}

