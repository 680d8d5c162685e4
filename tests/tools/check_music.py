#!/usr/bin/env python3
"""The generated music tracks are constant-bit-rate MP3s at 44.1 or 22.05 kHz that decode (with
mpg123, in a child process) to 20-40 s of sound, whose peaks leave the sound effects room: at the
default music volume (0.4) they stay below 0.32 of full scale.

usage: check_music.py GAME_DIR MPG123"""
import array
import os
import subprocess
import sys
import tempfile
import unittest
import wave

MPG123 = sys.argv.pop(2) if len(sys.argv) > 2 else "mpg123"
GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "."

TRACKS = ["aMusic-Some_Techno.mp3", "aMusic-Raven.mp3", "aMusic-Gaia.mp3",
          "bMusic_Loop1.mp3", "bMusic_Boss.mp3", "bMusic_Loop2.mp3"]

BITRATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]  # MPEG-1 layer III
RATES = [44100, 48000, 32000]


def frames(data):
    """(bit rate in kbit/s, sample rate) of every MPEG-1 layer III frame, walking the headers."""
    at, out = 0, []
    if data[:3] == b"ID3":
        at = 10 + ((data[6] & 127) << 21 | (data[7] & 127) << 14 | (data[8] & 127) << 7 | (data[9] & 127))
    while at + 4 <= len(data):
        h = int.from_bytes(data[at:at + 4], "big")
        if h >> 21 != 0x7FF or (h >> 19) & 3 != 3 or (h >> 17) & 3 != 1:
            break
        bitrate, rate, padding = BITRATES[(h >> 12) & 15], RATES[(h >> 10) & 3], (h >> 9) & 1
        out.append((bitrate, rate))
        at += 144000 * bitrate // rate + padding
    return out, at


class Music(unittest.TestCase):
    def test_tracks_are_cbr_mp3_that_decode_to_a_loop(self):
        for name in TRACKS:
            with self.subTest(name=name):
                path = os.path.join(GAME, "Music", name)
                data = open(path, "rb").read()
                found, end = frames(data)
                self.assertGreater(len(found), 100)
                self.assertGreaterEqual(end, len(data) - 128, "bytes after the last frame")
                self.assertEqual(len(set(found)), 1, "bit rate or sample rate changes")
                self.assertIn(found[0][1], (44100, 22050))
                with tempfile.TemporaryDirectory() as scratch:
                    out = os.path.join(scratch, "decoded.wav")
                    subprocess.run([MPG123, "-q", "-w", out, path], check=True)
                    with wave.open(out, "rb") as w:
                        seconds = w.getnframes() / w.getframerate()
                        pcm = array.array("h")
                        pcm.frombytes(w.readframes(w.getnframes()))
                self.assertGreaterEqual(seconds, 20)
                self.assertLessEqual(seconds, 40)
                rms = (sum(v * v for v in pcm[::50]) / len(pcm[::50])) ** 0.5
                self.assertGreater(rms, 0.05 * 32767, "nearly silent")
                self.assertLess(max(map(abs, pcm)), 0.8 * 32767, "no room left for the sound effects")


if __name__ == "__main__":
    unittest.main()
