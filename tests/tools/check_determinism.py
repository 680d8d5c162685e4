#!/usr/bin/env python3
"""Running the asset generator again gives byte-identical files: every file it writes has the
same SHA-256 as the one in the build's program folder (which may hold other files too).

usage: check_determinism.py GAME_DIR GENERATOR ARGS..."""
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

GAME = sys.argv[1] if len(sys.argv) > 1 else "."
COMMAND = sys.argv[2:]
del sys.argv[1:]


def digests(root):
    out = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, root)] = hashlib.sha256(f.read()).hexdigest()
    return out


class Determinism(unittest.TestCase):
    def test_a_second_run_writes_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run([COMMAND[0], scratch] + COMMAND[1:], check=True)
            again = digests(scratch)
        built = digests(GAME)
        self.assertGreater(len(again), 50)
        changed = [name for name in again if built.get(name) != again[name]]
        self.assertEqual(changed, [])


if __name__ == "__main__":
    unittest.main()
