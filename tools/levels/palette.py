"""The crowd colours and the colour arithmetic the materials use."""

COLORS = ["Blue", "Red", "Orange", "Pink", "Green"]
MAIN = {"Blue": "#2F80ED", "Red": "#EB5757", "Orange": "#F2994A", "Pink": "#E86FB5", "Green": "#27AE60"}
DARK = {"Blue": "#1B4F9C", "Red": "#A83232", "Orange": "#B86A25", "Pink": "#A8477F", "Green": "#197541"}
NEUTRAL = "#D8DEE6"


def hex_to_rgb(h):
    return [int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]


def mix(h, other, t):
    a, b = hex_to_rgb(h), hex_to_rgb(other)
    return "#" + "".join("%02X" % round(255 * (x + (y - x) * t)) for x, y in zip(a, b))
