#!/usr/bin/env python3
"""Writes an uncompressed AVI: 160 x 100 RGB frames, by default 10 a second.

Frame i is one solid colour that changes every frame, so a player that shows
the movie shows it changing.
    make_test_avi.py OUTPUT FRAMES [SECONDS-PER-FRAME]
"""
import struct
import sys

WIDTH, HEIGHT = 160, 100


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, parts):
    data = fourcc + b"".join(parts)
    return kind + struct.pack("<I", len(data)) + data


def frame_bytes(i):
    row = bytes((40 * i % 256, 255 - 30 * i % 256, 90)) * WIDTH  # blue, green, red
    row += b"\0" * (-len(row) % 4)
    return row * HEIGHT


def main():
    output, frames = sys.argv[1], int(sys.argv[2])
    seconds = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    # A frame rate of rate / scale frames a second.
    rate, scale = (1, seconds) if seconds else (10, 1)
    size = len(frame_bytes(0))
    avih = struct.pack("<10I4I", 1000000 * scale // rate, size * rate // scale, 0, 0x10, frames, 0, 1, size, WIDTH, HEIGHT, 0, 0, 0, 0)
    strh = b"vids" + b"DIB " + struct.pack("<IHHIIIIIIiI4h", 0, 0, 0, 0, scale, rate, 0, frames, size, -1, 0,
                                           0, 0, WIDTH, HEIGHT)
    strf = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, size, 0, 0, 0, 0)
    header = riff_list(b"LIST", b"hdrl",
                       [chunk(b"avih", avih), riff_list(b"LIST", b"strl", [chunk(b"strh", strh), chunk(b"strf", strf)])])
    chunks = [chunk(b"00db", frame_bytes(i)) for i in range(frames)]
    index, offset = [], 4
    for c in chunks:
        index.append(b"00db" + struct.pack("<III", 0x10, offset, size))
        offset += len(c)
    movie = riff_list(b"LIST", b"movi", chunks)
    with open(output, "wb") as out:
        out.write(riff_list(b"RIFF", b"AVI ", [header, movie, chunk(b"idx1", b"".join(index))]))


main()
