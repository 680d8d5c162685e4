#!/usr/bin/env python3
"""The generated sound effects are what the WAV loader reads: RIFF/WAVE with exactly a 16-byte
"fmt " chunk and a "data" chunk (no pad bytes), 16-bit PCM, mono, 22050 Hz, audible, with the
lengths the game's uses need; the rotor loop restarts without a seam.

usage: check_sounds.py GAME_DIR"""
import array
import os
import struct
import sys
import unittest
import wave

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "."

# File: (shortest, longest) in seconds.
EFFECTS = {
    "Click.wav": (0.01, 0.08),
    "ClickLoud.wav": (0.02, 0.15),
    "Music_Level_Done.wav": (2.0, 3.0),
    "Fire1.wav": (0.05, 0.4),
    "Missle.wav": (0.05, 3.0),
    "Siren.wav": (0.5, 1.5),
    "Vornex.wav": (1.0, 2.0),
    "NewLife.wav": (0.05, 3.0),
    "Explosion.wav": (0.5, 1.0),
}


def chunks(data):
    """The (id, size, offset of the body) of every chunk after the RIFF header."""
    out, at = [], 12
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        out.append((cid, size, at + 8))
        at += 8 + size
    return out, at


def samples(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
    values = array.array("h")
    values.frombytes(frames)
    if sys.byteorder == "big":
        values.byteswap()
    return values


class Sounds(unittest.TestCase):
    def test_every_effect_has_the_loaders_format(self):
        for name, (shortest, longest) in EFFECTS.items():
            with self.subTest(name=name):
                path = os.path.join(GAME, "Sound", name)
                data = open(path, "rb").read()
                self.assertEqual(data[0:4], b"RIFF")
                self.assertEqual(data[8:12], b"WAVE")
                self.assertEqual(struct.unpack("<I", data[4:8])[0], len(data) - 8)
                found, end = chunks(data)
                self.assertEqual([c[0] for c in found], [b"fmt ", b"data"])
                self.assertEqual(end, len(data))
                (_, fmt_size, fmt_at), (_, data_size, _) = found
                self.assertEqual(fmt_size, 16)
                self.assertEqual(data_size % 2, 0)
                tag, channels, rate, per_second, align, bits = struct.unpack("<HHIIHH", data[fmt_at:fmt_at + 16])
                self.assertEqual((tag, channels, rate, bits), (1, 1, 22050, 16))
                self.assertEqual((align, per_second), (2, 44100))
                with wave.open(path, "rb") as w:
                    seconds = w.getnframes() / w.getframerate()
                self.assertGreaterEqual(seconds, shortest)
                self.assertLessEqual(seconds, longest)
                peak = max(abs(v) for v in samples(path))
                self.assertGreater(peak, 0.05 * 32767, "nearly silent")

    def test_rotor_loop_has_no_seam(self):
        values = samples(os.path.join(GAME, "Sound", "Vornex.wav"))
        steps = sorted(abs(values[i + 1] - values[i]) for i in range(len(values) - 1))
        seam = abs(values[0] - values[-1])
        self.assertLessEqual(seam, steps[int(len(steps) * 0.99)])


if __name__ == "__main__":
    unittest.main()
