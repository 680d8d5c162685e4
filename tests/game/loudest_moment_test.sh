#!/usr/bin/env bash
# The game's loudest moment (LoudestMomentProgram.cpp) on a real sound output,
# its mix captured and measured with sox: the handheld program's SDL output
# through SDL's disk audio driver (written at about the speed it plays), or the
# Windows program's DirectSound mix through the Wine session's ALSA capture.
# Every sample stays below full scale: the mixers clip what goes beyond it.
#   loudest_moment_test.sh <root> <program> <scratch> <game folder> handheld|windows
set -euo pipefail

root=$1 program=$2 scratch=$3 game=$4 platform=$5
source "$root/tests/support/program_test.sh"

fail() {
    echo "loudest_moment_test $platform: $*" >&2
    exit 1
}

# Without sox the test is skipped (status 77), but not where QVX_TEST_NO_SKIP
# is set (CI, whose set-up installs it).
if ! command -v sox >/dev/null; then
    [[ -n ${QVX_TEST_NO_SKIP:-} ]] && fail "sox is not installed"
    echo "loudest_moment_test $platform: skipped: sox is not installed"
    exit 77
fi

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
capture=$scratch/mix.raw
case $platform in
handheld)
    link_assets "$game"
    mkdir -p console-root
    # 256 frames a chunk, 11.6 ms of sound: the driver waits 11 ms after each.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$capture SDL_DISKAUDIODELAY=11 \
        QVX_CONSOLE_ROOT=$PWD/console-root timeout 120 "$program" >engine.log 2>&1 ||
        fail "exit status $? ($(tail -n 5 engine.log))"
    format=(-t raw -r 22050 -e signed -b 16 -c 2)
    ;;
windows)
    source "$root/scripts/wine-env.sh"
    wine_session_environment "${QVX_WINE_DIR:?}"
    copy_game "$program" "$game"
    QVX_SOUND_CAPTURE=$capture timeout 120 "$wine64" "./$(basename "$program")" >/dev/null 2>&1 ||
        fail "exit status $?"
    # Wine's mixer hands ALSA 32-bit floats: a mix beyond full scale is kept as it is.
    format=(-t raw -r 48000 -e floating-point -b 32 -c 2)
    ;;
*) fail "unknown platform" ;;
esac

[[ -s $capture ]] || fail "nothing was captured"
sox "${format[@]}" "$capture" -n stats 2>stats.txt || fail "sox cannot read the capture"
# The overall value of a line of sox's table.
level() { awk -v name="$1" 'index($0, name) == 1 { $0 = substr($0, length(name) + 1); print $1 }' stats.txt; }
seconds=$(level "Length s")
low=$(level "Min level")
high=$(level "Max level")
rms=$(level "RMS lev dB")
echo "loudest moment on $platform: $seconds s, levels $low to $high, RMS $rms dB"
awk -v s="$seconds" 'BEGIN { exit !(s >= 4) }' || fail "only $seconds s captured"
awk -v r="$rms" 'BEGIN { exit !(r > -40) }' || fail "nearly silent: RMS $rms dB"
awk -v l="$low" -v h="$high" 'BEGIN { exit !(-l < 0.99 && h < 0.99) }' ||
    fail "the mix reaches full scale: levels $low to $high"
