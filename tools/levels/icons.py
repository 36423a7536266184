"""Small white-on-transparent icons for the board: the parking "P" and one shape per crowd colour,
so that colour is never the only thing telling two crowds apart. Pure Python, no image library."""
import math
import struct
import zlib

SIZE = 64


def _png(pixels, size):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def _render(inside, size=SIZE, samples=4):
    """inside(x, y) with x, y in [-1, 1], y up; 4x4 supersampling keeps the edges soft."""
    px = []
    for row in range(size):
        for col in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (col + (sx + 0.5) / samples) / size * 2 - 1
                    y = 1 - (row + (sy + 0.5) / samples) / size * 2
                    hits += inside(x, y)
            a = round(255 * hits / samples ** 2)
            px += [255, 255, 255, a]
    return _png(px, size)


def inside_polygon(points):
    """A test of whether (x, y) lies inside the polygon (even-odd rule)."""
    def inside(x, y):
        n, hit = len(points), False
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def _star(r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + i * math.pi / n
        pts.append((r * math.cos(a), r * math.sin(a)))
    return inside_polygon(pts)


def _letter_p(x, y):
    stem = -0.55 <= x <= -0.2 and -0.8 <= y <= 0.8
    d = math.hypot(x + 0.05, y - 0.3)
    bowl = x >= -0.2 and 0.22 <= d <= 0.52 or (-0.2 <= x <= -0.05 and (0.58 <= y <= 0.8 or -0.2 <= y <= 0.02))
    return stem or bowl


SHAPES = {
    "Blue": lambda x, y: x * x + y * y <= 0.7 ** 2,
    "Red": inside_polygon([(0, 0.8), (0.75, -0.6), (-0.75, -0.6)]),
    "Orange": lambda x, y: abs(x) <= 0.62 and abs(y) <= 0.62,
    "Pink": lambda x, y: abs(x) + abs(y) <= 0.82,
    "Green": _star(0.85, 0.36),
}


def icons():
    """{file name: PNG bytes}"""
    out = {"parking-p.png": _render(_letter_p)}
    for colour, inside in SHAPES.items():
        out["symbol-%s.png" % colour] = _render(inside)
    out["finish-checks.png"] = _checks()
    return out


def gate_icons():
    """The pole gate's signs: a tick while the pole is up, a bar (no entry) while it is down."""
    tick = inside_polygon([(-0.72, 0.02), (-0.46, 0.28), (-0.16, -0.02), (0.5, 0.64), (0.76, 0.38), (-0.16, -0.54)])
    return {"gate-open.png": _render(tick),
            "gate-closed.png": _render(lambda x, y: abs(x) <= 0.66 and abs(y) <= 0.2)}


def _checks(size=SIZE, dark=(30, 38, 51)):
    """Two by two opaque checks, white and dark: repeated, the finish line at the end of a car's route."""
    px = []
    for row in range(size):
        for col in range(size):
            px += [255, 255, 255, 255] if (row < size // 2) == (col < size // 2) else list(dark) + [255]
    return _png(px, size)
