#!/usr/bin/env bash
# Runs the sound test program in the shared Wine session with its DirectSound
# mix captured as raw 16-bit samples, on WAV files that Python's wave module
# writes, and checks what it recorded and what came out:
#   checks  - slots, channel ids, volume, pan, formats, failed loads and the
#             refill of a packed sound
#   mix     - a played tone makes non-silent samples, an all-zero WAV none
#   nodevice - with no audio device (an ALSA device that does not exist, and
#              Wine's audio driver switched off) the program runs on and ends with 0
#   sound_test.sh <root> <program.exe> <scratch> checks|mix|nodevice <qvx_pack.exe>
set -euo pipefail

root=$1 program=$2 scratch=$3 case=$4 pack_tool=$5
dir=${QVX_WINE_DIR:?}
source "$root/scripts/wine-env.sh"
wine_session_environment "$dir"

fail() {
    echo "sound_test $case: $*" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch"

python3 - <<'PY'
import math, struct, wave

def write(name, channels, width, rate, seconds, loud=True):
    frames = int(rate * seconds)
    with wave.open(name, "wb") as f:
        f.setnchannels(channels)
        f.setsampwidth(width)
        f.setframerate(rate)
        out = bytearray()
        for i in range(frames):
            v = math.sin(2 * math.pi * 440 * i / rate) if loud else 0.0
            for _ in range(channels):
                out += bytes([int(128 + 100 * v)]) if width == 1 else struct.pack("<h", int(20000 * v))
        f.writeframes(bytes(out))

write("tone.wav", 2, 2, 22050, 0.5)
write("long.wav", 2, 2, 22050, 3.0)
write("mono8.wav", 1, 1, 11025, 0.3)
write("six.wav", 6, 2, 22050, 0.1)
write("silent.wav", 2, 2, 22050, 0.5, loud=False)

# Odd-sized chunks with their pad bytes before "fmt " and before "data".
data = open("tone.wav", "rb").read()
fmt_at = data.index(b"fmt ")
data_at = data.index(b"data")
odd = b"junk" + struct.pack("<I", 3) + b"abc" + b"\0"
body = b"WAVE" + odd + data[fmt_at:data_at] + odd + data[data_at:]
open("odd.wav", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
# The samples cut short of the size that "data" gives.
open("damaged.wav", "wb").write(data[:len(data) // 2])
PY

folder="Z:$scratch"

run() {  # <capture file> <mode>
    local status=0
    QVX_SOUND_CAPTURE=$1 timeout 120 "$wine64" "$program" "$2" "$folder" >/dev/null 2>&1 || status=$?
    ((status == 0)) || fail "$2: exit status $status"
    grep -qx 'done 1' results.txt || fail "$2: the game did not run to its end"
}

expect() {  # <name> <value>
    grep -qx "$1 $2" results.txt || fail "expected \"$1 $2\", got \"$(grep "^$1 " results.txt)\""
}

# Largest absolute 16-bit sample of a raw capture.
peak() {
    python3 -c "import array, sys
raw = open(sys.argv[1], 'rb').read()
print(max(map(abs, array.array('h', raw[: len(raw) // 2 * 2])), default=0))" "$1"
}

case $case in
checks)
    # The program's copy with "packed.wav" only in its pack.
    cp tone.wav packed.wav
    "$wine64" "$pack_tool" "$program" sound_test_packed.exe packed.wav >/dev/null 2>&1 || fail "packing failed"
    rm packed.wav
    program=$scratch/sound_test_packed.exe
    run /dev/null checks
    while read -r name value; do expect "$name" "$value"; done <<'EOF_EXPECT'
device 1
free_at_start 0
channels_asked_0 1
channels_asked_9 4
free_after_two 2
channels_asked_4 4
rotation_0 768
rotation_1 769
rotation_2 770
rotation_3 771
rotation_4 768
rotation_playing_1 1
stopped_one_2 0
stopped_one_3 1
single_first 0
single_busy -1
single_after_stop 0
half_quarter_volume -5000
half_quarter_pan 2500
loud_left_volume 0
loud_left_pan -10000
quiet_right_volume -10000
quiet_right_pan 10000
nan_levels_volume -10000
nan_levels_pan 0
two_playing_0 1
two_playing_1 1
two_stopped_0 0
two_stopped_1 0
negative_slot_play -1
above_table_playing 0
negative_id_playing 0
slot_above_table_play 1048320
last_slot_loaded 1
odd_chunks_loaded 1
damaged_loaded 0
missing_loaded 0
empty_play -1
mono8_channels 1
mono8_rate 11025
mono8_align 1
mono8_bits 8
six_loaded 0
six_detached 1
packed_loaded 1
packed_refilled 1
packed_refill_channels 2
packed_refill_play 2816
playing_after_stop_all 0
EOF_EXPECT
    ;;
mix)
    cp tone.wav sound.wav
    run "$scratch/tone.raw" play
    expect ended 1
    [[ -s tone.raw ]] || fail "nothing captured"
    loud=$(peak tone.raw)
    ((loud > 2000)) || fail "the tone came out as peak $loud"
    cp silent.wav sound.wav
    run "$scratch/silent.raw" play
    expect channel 0
    [[ -s silent.raw ]] || fail "nothing captured"
    quiet=$(peak silent.raw)
    ((quiet == 0)) || fail "the silent sound came out as peak $quiet"
    ;;
nodevice)
    # The ALSA default device names a sound card that does not exist.
    mkdir -p home
    printf 'pcm.!default { type hw card 97 }\nctl.!default { type hw card 97 }\n' >home/.asoundrc
    HOME=$scratch/home run /dev/null silent
    for line in "device 0" "loaded 0" "play -1" "playing 0" "frames 30"; do expect ${line% *} ${line#* }; done
    # No audio driver at all.
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv=d" run /dev/null silent
    for line in "device 0" "loaded 0" "play -1" "playing 0" "frames 30"; do expect ${line% *} ${line#* }; done
    ;;
*) fail "unknown case" ;;
esac
