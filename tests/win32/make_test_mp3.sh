#!/usr/bin/env bash
# Writes a 1.5 s 440 Hz tone as a WAV and encodes it with lame: make_test_mp3.sh OUT.mp3
set -euo pipefail
out=$1
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
python3 - "$wav" <<'PY'
import math, struct, sys, wave
rate = 22050
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                           for i in range(rate * 3 // 2)))
PY
lame --quiet -b 64 "$wav" "$out"
