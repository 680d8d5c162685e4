#!/usr/bin/env bash
# The music test program plays its 440 Hz MP3 tone through the media window
# in the shared Wine session, whose ALSA default device writes the mix to a
# file; the tone must come out of it at its pitch. The capture device has no
# clock of its own: Wine's mixer takes its periods faster than the media
# layer fills them, so the capture holds the music in pieces between runs of
# silence; the pieces are measured.
#   music_output_test.sh <root> <music_test_program.exe> <scratch> <tone.mp3>
set -euo pipefail

root=$1 program=$2 scratch=$3 tone=$4
source "$root/scripts/wine-env.sh"
wine_session_environment "${QVX_WINE_DIR:?}"

fail() {
    echo "music_output_test: $*" >&2
    [[ -f program.out ]] && tail -n 20 program.out | sed 's/^/  program: /' >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"
# The program runs for 120 s at most; past that, Wine's debugger prints the
# stack of every thread of every program in the session before it is ended.
QVX_SOUND_CAPTURE=$scratch/mix.raw "$wine64" "$program" "$tone" >program.out 2>&1 &
pid=$!
for ((tenths = 0; tenths < 1200; tenths++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    timeout 60 "$wine64" winedbg --command "bt all" 2>&1 | sed 's/^/  winedbg: /' >&2 || true
    kill -KILL "$pid" 2>/dev/null || true
fi
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit status $status"
[[ -s mix.raw ]] || fail "nothing was captured"

# Wine's mixer hands ALSA 32-bit float stereo at 48 kHz. The runs of 64 or
# more all-zero frames go; what is left is the music that came out.
python3 -I -S - mix.raw music.raw <<'PY' >pitch.txt
import array, sys
mix = array.array('f')
mix.frombytes(open(sys.argv[1], 'rb').read())
frames = len(mix) // 2
music = array.array('f')
i = 0
while i < frames:
    j = i
    while j < frames and mix[2 * j] == 0.0 and mix[2 * j + 1] == 0.0:
        j += 1
    if j - i < 64:
        music.extend(mix[2 * i:2 * max(j, i + 1)])
    i = max(j, i + 1)
open(sys.argv[2], 'wb').write(music.tobytes())
# The distance between rising zero crossings of the left channel that spans
# the most of its time (the pieces' joints make short ones).
left = music[0::2]
rises = [k for k in range(1, len(left)) if left[k - 1] < 0 <= left[k]]
gaps = {}
for a, b in zip(rises, rises[1:]):
    gaps[b - a] = gaps.get(b - a, 0) + b - a
period = max(gaps, key=gaps.get) if gaps else 0
print(period, len(left))
PY
read -r period frames <pitch.txt
seconds=$(awk -v f="$frames" 'BEGIN { printf "%.2f", f / 48000 }')
sox -t raw -r 48000 -e floating-point -b 32 -c 2 music.raw -n stats 2>stats.txt || fail "sox cannot read the music"
rms=$(awk 'index($0, "RMS lev dB") == 1 { print $4 }' stats.txt)
echo "music output: $seconds s of sound, RMS $rms dB, period $period samples"
awk -v s="$seconds" 'BEGIN { exit !(s >= 1) }' || fail "only $seconds s of music came out"
awk -v r="$rms" 'BEGIN { exit !(r > -30) }' || fail "the music is nearly silent: RMS $rms dB"
# 440 Hz at 48 kHz: a period of 109.1 samples.
((period >= 108 && period <= 110)) || fail "the tone came out with a period of $period samples, not 109"
