"""Interface pictures in colour: the settings switches (sound, music, vibration; on and off), the
settings cog, the undo arrow, the hint's lightbulb and video badge, the daily puzzle's calendar, and the frames of the win panel's twinkling star. Pure Python, no image
library: each picture is a stack of shapes, each shape a test of whether a point lies inside it,
sampled 3 x 3 times a pixel for soft edges."""
import math
import struct
import zlib

from icons import inside_polygon

GREEN = (0x27, 0xAE, 0x60)
GREY = (0x9A, 0xA4, 0xAF)
GREY_DARK = (0x6B, 0x75, 0x80)
WHITE = (255, 255, 255)
GOLD = (0xF2, 0xC9, 0x4C)
GOLD_DARK = (0xE0, 0xA8, 0x2E)
ORANGE = (0xF2, 0x99, 0x4A)


def _rgba(rgb, a=1.0):
    return rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, a


def _render(w, h, layers, samples=3):
    """layers: (inside(x, y), rgba, bbox or None) painted in order; x right, y down, in pixels."""
    px = []
    for row in range(h):
        for col in range(w):
            live = [(f, c) for f, c, b in layers
                    if b is None or (b[0] - 1 <= col <= b[2] + 1 and b[1] - 1 <= row <= b[3] + 1)]
            r = g = bl = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x, y = col + (sx + 0.5) / samples, row + (sy + 0.5) / samples
                    sr = sg = sb = sa = 0.0  # premultiplied
                    for inside, (cr, cg, cb, ca) in live:
                        if inside(x, y):
                            sr, sg, sb = cr * ca + sr * (1 - ca), cg * ca + sg * (1 - ca), cb * ca + sb * (1 - ca)
                            sa = ca + sa * (1 - ca)
                    r, g, bl, a = r + sr, g + sg, bl + sb, a + sa
            n = samples * samples
            r, g, bl, a = r / n, g / n, bl / n, a / n
            if a > 0:
                px += [round(255 * r / a), round(255 * g / a), round(255 * bl / a), round(255 * a)]
            else:
                px += [0, 0, 0, 0]
    return _png_wh(px, w, h)


def _png_wh(px, w, h):
    rows = b"".join(b"\x00" + bytes(px[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


# ---- shapes: (inside, bbox) ----
def circle(cx, cy, r):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r_in, r_out):
    return (lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out), \
        (cx - r_out, cy - r_out, cx + r_out, cy + r_out)


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return inside, (x0, y0, x1, y1)


def polygon(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return inside_polygon(points), (min(xs), min(ys), max(xs), max(ys))


def stroke(ax, ay, bx, by, width):
    """A line with round ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9
    half = width / 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half * half
    return inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)


def arc(cx, cy, r, width, a0, a1):
    """A band of the given width along a circle, between angles a0 and a1 (degrees, 0 = right, y up)."""
    r_in, r_out = r - width / 2, r + width / 2

    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r_in * r_in <= d2 <= r_out * r_out):
            return False
        a = math.degrees(math.atan2(cy - y, x - cx))
        return a0 <= a <= a1 or a0 <= a + 360 <= a1
    return inside, (cx - r_out, cy - r_out, cx + r_out, cy + r_out)


def star(cx, cy, r_out, r_in, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def layer(shape, rgba):
    return shape[0], rgba, shape[1]


# ---- glyphs, drawn into a knob of radius k at (cx, cy) ----
def speaker(cx, cy, k, on, colour):
    s = k / 30.0
    body = polygon([(cx - 17 * s, cy - 7 * s), (cx - 9 * s, cy - 7 * s), (cx + 2 * s, cy - 16 * s),
                    (cx + 2 * s, cy + 16 * s), (cx - 9 * s, cy + 7 * s), (cx - 17 * s, cy + 7 * s)])
    out = [layer(body, colour)]
    if on:
        out += [layer(arc(cx + 3 * s, cy, 9 * s, 3.6 * s, -45, 45), colour),
                layer(arc(cx + 3 * s, cy, 16 * s, 3.6 * s, -45, 45), colour)]
    else:
        out += [layer(stroke(cx + 8 * s, cy - 7 * s, cx + 20 * s, cy + 7 * s, 4 * s), colour),
                layer(stroke(cx + 8 * s, cy + 7 * s, cx + 20 * s, cy - 7 * s, 4 * s), colour)]
    return out


def note(cx, cy, k, on, colour):
    s = k / 30.0
    out = [layer(circle(cx - 5 * s, cy + 11 * s, 7 * s), colour),
           layer(rounded(cx - 0 * s, cy - 17 * s, cx + 3.5 * s, cy + 11 * s, 1.5 * s), colour),
           layer(polygon([(cx + 1 * s, cy - 17 * s), (cx + 14 * s, cy - 9 * s), (cx + 14 * s, cy - 3 * s),
                          (cx + 1 * s, cy - 10 * s)]), colour)]
    if not on:
        out.append(layer(stroke(cx - 17 * s, cy - 17 * s, cx + 17 * s, cy + 17 * s, 4 * s), colour))
    return out


def phone(cx, cy, k, on, colour):
    s = k / 30.0
    out = [layer(rounded(cx - 8 * s, cy - 15 * s, cx + 8 * s, cy + 15 * s, 3 * s), colour),
           layer(rounded(cx - 5 * s, cy - 11 * s, cx + 5 * s, cy + 9 * s, 1 * s), _rgba(WHITE))]
    if on:
        for side in (-1, 1):
            out += [layer(stroke(cx + side * 13 * s, cy - 8 * s, cx + side * 13 * s, cy + 8 * s, 3 * s), colour),
                    layer(stroke(cx + side * 18 * s, cy - 5 * s, cx + side * 18 * s, cy + 5 * s, 3 * s), colour)]
    else:
        out.append(layer(stroke(cx - 17 * s, cy - 17 * s, cx + 17 * s, cy + 17 * s, 4 * s), colour))
    return out


GLYPHS = {"sound": speaker, "music": note, "vibrate": phone}


def switch(glyph, on, w=192, h=96):
    """A toggle: green with the knob right when on, grey with the knob left when off."""
    track = _rgba(GREEN if on else GREY)
    k = h / 2 - 7
    kx = w - h / 2 if on else h / 2
    layers = [layer(rounded(0, 0, w, h, h / 2), track),
              layer(circle(kx, h / 2 + 3, k), (0, 0, 0, 0.18)),
              layer(circle(kx, h / 2, k), _rgba(WHITE))]
    layers += GLYPHS[glyph](kx, h / 2, k, on, _rgba(GREEN if on else GREY_DARK))
    return _render(w, h, layers)


def cog(size=96):
    c = size / 2

    def gear(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        if d <= size * 0.14:
            return False
        if d <= size * 0.32:
            return True
        a = math.atan2(dy, dx) % (2 * math.pi / 8)
        return d <= size * 0.44 and abs(a - math.pi / 8) <= math.pi / 8 * 0.55
    return _render(size, size, [(gear, _rgba(WHITE), None)])


def undo(size=96):
    """The usual undo arrow: over the top from the right, and down into a head on the left."""
    c = size / 2
    r = size * 0.24
    w = size * 0.11
    tail = stroke(c + r * math.cos(math.radians(-60)), c - r * math.sin(math.radians(-60)),
                  c + r * math.cos(math.radians(-60)) - size * 0.08, c - r * math.sin(math.radians(-60)) + size * 0.06, w)
    hx, hy = c - r, c + size * 0.02
    head = polygon([(hx - size * 0.16, hy - size * 0.02), (hx + size * 0.16, hy - size * 0.02), (hx, hy + size * 0.18)])
    return _render(size, size, [layer(arc(c, c, r, w, -60, 180), _rgba(WHITE)), layer(tail, _rgba(WHITE)),
                                layer(head, _rgba(WHITE))])


def bulb(size=96):
    """The hint's lightbulb: a glowing glass on a neck, a ridged metal base, and rays above."""
    c = size / 2
    gy, gr = size * 0.42, size * 0.23  # the glass
    neck = polygon([(c - gr * 0.62, gy + gr * 0.72), (c + gr * 0.62, gy + gr * 0.72),
                    (c + size * 0.1, size * 0.72), (c - size * 0.1, size * 0.72)])
    layers = [layer(circle(c, gy, gr * 1.35), _rgba(GOLD, 0.28)),  # the glow
              layer(circle(c, gy, gr), _rgba(GOLD)), layer(neck, _rgba(GOLD)),
              layer(circle(c - gr * 0.35, gy - gr * 0.35, gr * 0.26), _rgba(WHITE, 0.85)),  # a shine
              layer(rounded(c - size * 0.12, size * 0.71, c + size * 0.12, size * 0.87, size * 0.04),
                    _rgba(WHITE)),
              layer(stroke(c - size * 0.11, size * 0.775, c + size * 0.11, size * 0.775, size * 0.025),
                    _rgba(GREY_DARK)),
              layer(rounded(c - size * 0.05, size * 0.86, c + size * 0.05, size * 0.92, size * 0.03),
                    _rgba(GREY))]
    for a in (90, 35, 145, -10, 190):
        ax, ay = math.cos(math.radians(a)), -math.sin(math.radians(a))
        layers.append(layer(stroke(c + ax * gr * 1.55, gy + ay * gr * 1.55, c + ax * gr * 1.95, gy + ay * gr * 1.95,
                                   size * 0.055), _rgba(WHITE)))
    return _render(size, size, layers)


def calendar(size=96):
    """The daily puzzle's calendar page: a white sheet under a red band with two rings, and a grid of
    days with today's in gold."""
    RED = (0xEB, 0x57, 0x57)
    x0, x1, y0, y1 = size * 0.16, size * 0.84, size * 0.2, size * 0.86
    layers = [layer(rounded(x0, y0, x1, y1, size * 0.08), _rgba(WHITE)),
              layer(rounded(x0, y0, x1, y0 + size * 0.18, size * 0.08), _rgba(RED)),
              layer(rounded(x0, y0 + size * 0.1, x1, y0 + size * 0.18, 0), _rgba(RED))]
    for rx in (0.34, 0.66):
        layers.append(layer(stroke(size * rx, size * 0.13, size * rx, size * 0.27, size * 0.07), _rgba(GREY_DARK)))
    cell = (x1 - x0 - size * 0.12) / 4
    for row in range(3):
        for col in range(4):
            cx = x0 + size * 0.06 + cell * (col + 0.5)
            cy = y0 + size * 0.28 + cell * (row + 0.5) * 0.9
            colour = GOLD if (row, col) == (1, 2) else GREY
            layers.append(layer(rounded(cx - cell * 0.32, cy - cell * 0.3, cx + cell * 0.32, cy + cell * 0.3,
                                        cell * 0.1), _rgba(colour)))
    return _render(size, size, layers)


def video_badge(size=48):
    """The small sign of an ad-backed choice: a play triangle on an orange disc."""
    c = size / 2
    play = polygon([(c - size * 0.12, c - size * 0.18), (c + size * 0.2, c), (c - size * 0.12, c + size * 0.18)])
    return _render(size, size, [layer(circle(c, c, size * 0.48), _rgba(WHITE)),
                                layer(circle(c, c, size * 0.4), _rgba(ORANGE)), layer(play, _rgba(WHITE))])


def star_frame(i, size=128):
    """Frame i of 4: the star breathes and a glint moves round it."""
    c = size / 2
    pulse = [1.0, 0.95, 0.92, 0.96][i]
    layers = [layer(star(c, c + 3, size * 0.44 * pulse, size * 0.2 * pulse), (0, 0, 0, 0.18)),
              layer(star(c, c, size * 0.44 * pulse, size * 0.2 * pulse), _rgba(GOLD_DARK)),
              layer(star(c, c, size * 0.36 * pulse, size * 0.16 * pulse), _rgba(GOLD))]
    for k, (gx, gy, gr) in enumerate([(0.78, 0.2, 0.1), (0.2, 0.32, 0.07), (0.84, 0.72, 0.08), (0.3, 0.82, 0.06)]):
        r = size * gr * (1.0 if k == i else 0.45)
        layers.append(layer(star(size * gx, size * gy, r, r * 0.28, 4), _rgba(WHITE, 0.95)))
    return _render(size, size, layers)


def ui_pictures():
    """{path under content/: PNG bytes}"""
    out = {}
    for glyph in GLYPHS:
        out["ui/%s-on.png" % glyph] = switch(glyph, True)
        out["ui/%s-off.png" % glyph] = switch(glyph, False)
    out["ui/cog.png"] = cog()
    out["ui/undo.png"] = undo()
    out["ui/bulb.png"] = bulb()
    out["ui/video-badge.png"] = video_badge()
    out["ui/calendar.png"] = calendar()
    for i in range(4):
        out["ui/star-%d.png" % i] = star_frame(i)
    return out
