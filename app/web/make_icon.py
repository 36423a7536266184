#!/usr/bin/env python3
"""Draws the home-screen icon as a PNG of the size asked for: a crossing of the town's roads on its
grass with a blue paint pad and a crowd on it, in the game's own colours. Standard library only.

    make_icon.py SIZE OUT.png
"""
import math
import struct
import sys
import zlib

GRASS = (0x27, 0xAE, 0x60)
ROAD = (0xE4, 0xDD, 0xD0)
PAD = (0x2F, 0x80, 0xED)
PAD_DARK = (0x1B, 0x4F, 0x9C)
FIGURE = (0xFF, 0xFF, 0xFF)
LINE = (0xB8, 0xB0, 0xA2)


def colour_at(x, y):
    """The colour at a point of the unit square (y down). Layers are painted back to front."""
    c = GRASS
    # Roads: one across, one down, wide enough to read at 48 px.
    if abs(y - 0.5) < 0.17 or abs(x - 0.5) < 0.17:
        c = ROAD
        # Dashed centre lines, away from the crossing.
        if (abs(y - 0.5) < 0.012 and abs(x - 0.5) > 0.2 and (x * 10) % 1 < 0.5) or (
            abs(x - 0.5) < 0.012 and abs(y - 0.5) > 0.2 and (y * 10) % 1 < 0.5
        ):
            c = LINE
    r = math.hypot(x - 0.5, y - 0.5)
    if r < 0.3:
        c = PAD_DARK
    if r < 0.26:
        c = PAD
    # A crowd of three: each a head over a capsule body.
    for fx, fy in ((0.39, 0.54), (0.61, 0.54), (0.5, 0.47)):
        if math.hypot(x - fx, y - (fy - 0.11)) < 0.042:
            c = FIGURE
        by = min(max(y, fy - 0.03), fy + 0.05)
        if math.hypot(x - fx, y - by) < 0.045:
            c = FIGURE
    return c


def render(size, samples=3):
    rows = []
    for j in range(size):
        row = bytearray([0])  # filter: none
        for i in range(size):
            acc = [0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    c = colour_at((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = samples * samples
            row += bytes((acc[0] // n, acc[1] // n, acc[2] // n))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(pixels, 9))
        + chunk(b"IEND", b"")
    )


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_icon.py SIZE OUT.png")
    try:
        size = int(sys.argv[1])
    except ValueError:
        sys.exit(f"make_icon.py: the size must be a whole number, not {sys.argv[1]!r}")
    if not 16 <= size <= 1024:
        sys.exit(f"make_icon.py: the size must be 16 to 1024, not {size}")
    with open(sys.argv[2], "wb") as out:
        out.write(png(size, render(size)))


if __name__ == "__main__":
    main()
