#!/usr/bin/env bash
# Where the keys of the README's key table end a program, checked on the
# program in a real X window with real key events: each case starts the game
# anew, brings it to a screen (the main menu, the options menu, a level in
# play, the pause screen), gives it a key or a close request there
# and checks that the program ended with status 0 and its shutdown, or that it
# stayed, still takes a key and then ends on a close request. The Windows program runs in the Wine session;
# the handheld programs in their SDL windows on an Xvfb of their own.
#   key_table_test.sh <root> <program> <scratch> <game folder> windows|wiz|gp2x CASE...
# CASE is SCREEN:ACTION:ends or SCREEN:ACTION:stays, SCREEN one of menu,
# options, level and pause, ACTION one of escape,
# alt-f4, close (a window manager's close request), exit (the menu's
# "Exit", from the main menu only) and click-exit (a click with the pointer on
# "Exit" of the 320 x 240 main menu).
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4 platform=$5
shift 5
log=Debug.log

fail() {
    echo "key_table_test $platform $case: $*" >&2
    [[ -f ${engine_log:-} ]] && tail -n 10 "$engine_log" | sed 's/^/  engine log: /' >&2
    [[ -f $log ]] && tail -n 10 "$log" | sed 's/^/  game log: /' >&2
    exit 1
}

case $platform in
windows)
    source "$root/tests/win32/wine_program_test.sh" "$root"
    keydown() { focused_keydown "$@"; }
    title='^Talvenor$'
    engine_log=$temp/ErrorLog.txt
    mkdir -p "$temp"
    ;;
wiz | gp2x)
    source "$root/tests/support/program_test.sh"
    source "$root/scripts/xvfb.sh"
    keydown() {
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool keydown "$@"
    }
    keyup() { xdotool keyup "$@"; }
    # The program reads the X keys with its buttons, whose file it opens at
    # every read (it stays 0).
    input_read() { button_reads "$scratch/$case_folder/buttons"; }
    # The GP2X stand-in shows the framebuffer in a window of its own name.
    [[ $platform == wiz ]] && title='^Talvenor$' || title='^talvenor_gp2x$'
    ;;
*)
    echo "key_table_test: unknown platform $platform" >&2
    exit 2
    ;;
esac

rm -rf "$scratch" && mkdir -p "$scratch"
if [[ $platform != windows ]]; then
    mkdir -p "$scratch/xvfb"
    start_xvfb "$scratch/xvfb" 640x480x24 || exit 1
    DISPLAY=$(<"$scratch/xvfb/display")
    export DISPLAY
    xvfb=$(<"$scratch/xvfb/xvfb.pid")
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
fi

# start: the game from a new folder of the case, as $pid, its window as
# $window, once its main menu waits for a press.
start() {
    mkdir -p "$scratch/$case_folder"
    cd "$scratch/$case_folder"
    write_settings
    if [[ $platform == windows ]]; then
        copy_game "$program" "$game"
        rm -f "$engine_log"
        start_program 120 "./$(basename "$program")"
    else
        link_assets "$game"
        mkdir -p console-root
        echo 0 >buttons
        engine_log=$PWD/engine.log
        # libX11 keeps two small strings of its own to the end.
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$root/tests/handheld/x11-leaks.supp \
            QVX_CONSOLE_ROOT=$PWD/console-root QVX_BUTTON_FILE=$PWD/buttons timeout 120 "$program" >"$engine_log" 2>&1 &
        pid=$!
        trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
    fi
    expect "Menu opened" 600
    window=$(xdotool search --name "$title" | head -n 1)
    [[ -n $window ]] || fail "no window"
    waiting 1
}

# screen NAME: from the main menu to the screen NAME.
screen() {
    case $1 in
    menu) ;;
    options)
        choose Down
        choose Down
        choose x
        expect "Options opened"
        ;;
    level)
        choose x
        expect "Done building map" 300
        expect "Drawing Enemies" 300
        input_read || fail "the level did not read its input"
        ;;
    pause)
        screen level
        press Tab 0
        waiting 2
        ;;
    *) fail "unknown screen $1" ;;
    esac
}

# act ACTION: the key or the request, given as a hand would, held until the
# program has read it.
act() {
    case $1 in
    escape) press Escape 0.1 ;;
    alt-f4)
        keydown Alt_L F4
        input_read || ! kill -0 "$pid" 2>/dev/null || fail "the program did not read Alt+F4"
        keyup F4 Alt_L
        ;;
    close) python3 "$root/tests/win32/close_window.py" "$window" ;;
    exit)
        choose Down
        choose Down
        choose Down
        choose x 0
        ;;
    click-exit)
        xdotool mousemove --window "$window" 160 166
        input_read || fail "the program did not read the pointer"
        xdotool mousedown 1
        input_read || ! kill -0 "$pid" 2>/dev/null || fail "the program did not read the click"
        xdotool mouseup 1
        ;;
    *) fail "unknown action $1" ;;
    esac
}

# program_gone: the program has been waited for; the script's end stops only
# the display (of a handheld case).
program_gone() {
    if [[ $platform == windows ]]; then
        trap - EXIT
    else
        trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    fi
}

# ended: the program ended within 10 s with status 0 and shut down.
ended() {
    local tries status=0
    for ((tries = 0; tries < 100; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end"
    wait "$pid" || status=$?
    program_gone
    ((status == 0)) || fail "exit status $status"
    if [[ $platform == windows ]]; then
        # Debug mode reports the end of the program.
        grep -qx -- '-End On Line'$'\r' "$engine_log" || fail "no end-of-program report"
    else
        (($(grep -cx "qvx is shut down" "$engine_log") == 1)) || fail "no shutdown in the engine log"
    fi
}

# stayed: the program runs on once it has read its input again and its
# screen still takes a key; then a close request ends it.
stayed() {
    input_read || fail "the program ended"
    until_taken press Down
    act close
    ended
}

for case in "$@"; do
    IFS=: read -r on action outcome <<<"$case"
    case_folder=${case//:/-}
    start
    screen "$on"
    act "$action"
    case $outcome in
    ends) ended ;;
    stays) stayed ;;
    *) fail "unknown outcome $outcome" ;;
    esac
    echo "key_table_test $platform: $case"
done
