# Sourced by the scripts that need a virtual display of their own.

# start_xvfb DIR SCREEN [detached]: starts an Xvfb with one screen of SCREEN
# (such as 640x480x24) and waits until it accepts clients. Xvfb picks a free
# display number itself and writes it once it is ready, so two displays
# started at once never meet. The server never resets: by default it resets
# when its last client leaves, and turns away a client that connects
# meanwhile (SDL opens the display twice at its start; a Wine program starts
# as the last one ends). Keys do not repeat (-r): a key that a test holds
# until the program has read it stays one press. DIR gets display (":N"), xvfb.pid and xvfb.log. A
# detached Xvfb runs in a session of its own and outlives its starter's
# process group. Returns non-zero when Xvfb does not start.
start_xvfb() {
    local dir=$1 tries session=()
    [[ ${3:-} == detached ]] && session=(setsid)
    rm -f "$dir/display" "$dir/display.new"
    "${session[@]}" Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset -r 3>"$dir/display.new" 9>&- \
        </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for ((tries = 0; tries < 100; tries++)); do
        if grep -q '^[0-9]' "$dir/display.new" 2>/dev/null; then
            echo ":$(head -n 1 "$dir/display.new")" >"$dir/display"
            rm -f "$dir/display.new"
            return 0
        fi
        [[ $(ps -o stat= -p "$(<"$dir/xvfb.pid")" 2>/dev/null) =~ ^[^Z] ]] || break
        sleep 0.1
    done
    echo "Xvfb did not start (see $dir/xvfb.log)" >&2
    return 1
}
