# The game scripts' driver for the handheld program, sourced as
# "source wiz_game_driver.sh <root>": the program headless on the console
# stand-in (SDL's dummy video and audio), started from a folder other than its
# own, its buttons pressed through the stand-in's button file, screenshots
# from the frames it dumps. Its engine log is its standard output.

source "$(dirname "${BASH_SOURCE[0]}")/../support/program_test.sh"

# The console's buttons of the keys the scripts name.
declare -A button_bits=([Up]=0x1 [Left]=0x4 [Down]=0x10 [Right]=0x40 [z]=0x1000 [x]=0x2000 [space]=0x40000)
held=0

# game_folder: the current folder becomes the player's: the settings, logs
# and high scores are kept here, beside links to the asset folders of the
# build's game folder ($game). The program ($program) is copied into a folder
# of its own below, beside the default font, as it stands in its game folder.
game_folder() {
    link_assets "$game"
    mkdir program
    cp "$program" program/
    ln -s "$game/smalfont.png" program/smalfont.png
    program=$PWD/program/$(basename "$program")
}

# start_game SECONDS: runs the program of the build's game folder in the
# background as $pid, from the current folder, killed when the script ends first.
start_game() {
    engine_log=$PWD/engine.log
    buttons=$PWD/buttons
    frames=$PWD/frames
    mkdir -p console-root "$frames"
    set_buttons
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QVX_CONSOLE_ROOT=$PWD/console-root QVX_BUTTON_FILE=$buttons \
        QVX_FRAME_DUMP=$frames QVX_CONSOLE_COMMAND_LOG=$PWD/console-commands timeout "$1" "$program" >"$engine_log" 2>stderr.log &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
}

# focus_game: the buttons need no focus.
focus_game() { :; }

# The held buttons' word, replaced whole so that a read never sees half of it.
set_buttons() {
    printf '%d\n' "$held" >"$buttons.new"
    mv "$buttons.new" "$buttons"
}
# keydown KEY..., keyup KEY...: the buttons of the keys change together.
keydown() {
    local key
    for key; do held=$((held | ${button_bits[$key]:?no button for key $key})); done
    set_buttons
}
keyup() {
    local key
    for key; do held=$((held & ~${button_bits[$key]:?no button for key $key})); done
    set_buttons
}

# input_read: waits until the program has read its buttons twice since the
# last change (the stand-in opens the button file at every read), or has ended.
input_read() { button_reads "$buttons"; }

# shoot FILE: the last frame the program showed.
shoot() { cp "$frames/latest.png" "$1"; }

# check_end: the start-up and shutdown lines, the shutdown once, and the
# console's commands asked for but not run.
check_end() {
    local line
    for line in "Init GFX" "Init Finalized" "Shut down QVX" "qvx is shut down"; do
        (($(grep -cx -- "$line" "$engine_log") == 1)) || fail "'$line' is not in the engine log once"
    done
    printf '%s\n' "killall -9 gp2xmenu" sync | cmp -s - console-commands ||
        fail "the console's commands were not killall and sync: $(cat console-commands)"
}
