"""Checks of the generated GamePlay scene's ground. The board's grass is the frame's clear, so it hides
nothing: anything drawn lower than the board's top must lie where the board does not cover it from the
camera. Run: python3 -m unittest tools/levels/test_content.py (CTest runs it too)."""

import json
import math
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402
import geometry  # noqa: E402
import output  # noqa: E402

SCENE = os.path.join(output.CONTENT, "scenes", "GamePlay.json")
# Local bounds of the primitives, (min corner, max corner).
BOUNDS = {
    "Cube": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "RoundedCube": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "Sphere": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "Plane": ((-5, 0, -5), (5, 0, 5)),
    "Quad": ((-0.5, -0.5, 0), (0.5, 0.5, 0)),
    "Disc": ((-0.5, 0, -0.5), (0.5, 0, 0.5)),
    "Dashes": ((-0.5, 0, -0.5), (0.5, 0, 0.5)),
    "Cylinder": ((-0.5, -1, -0.5), (0.5, 1, 0.5)),
    "Capsule": ((-0.5, -1, -0.5), (0.5, 1, 0.5)),
    "Cone": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
}


def rotate(p, euler):
    """The engine's Euler order: about z, then x, then y (degrees, left-handed)."""
    ax, ay, az = (math.radians(a) for a in euler)
    x, y, z = p
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return x, y, z


def apply(o, p):
    s = o.get("scale", [1, 1, 1])
    p = rotate([p[i] * s[i] for i in range(3)], o.get("rotation", [0, 0, 0]))
    t = o.get("position", [0, 0, 0])
    return tuple(p[i] + t[i] for i in range(3))


def visuals(objects, chain=()):
    """(name, mesh, material, world corners) of every drawn mesh."""
    for o in objects:
        here = chain + (o,)
        comps = {c["type"]: c for c in o.get("components", [])}
        mesh = comps.get("MeshFilter", {}).get("mesh")
        if mesh in BOUNDS and "MeshRenderer" in comps:
            lo, hi = BOUNDS[mesh]
            corners = []
            for cx in (lo[0], hi[0]):
                for cy in (lo[1], hi[1]):
                    for cz in (lo[2], hi[2]):
                        p = (cx, cy, cz)
                        for link in reversed(here):
                            p = apply(link, p)
                        corners.append(p)
            yield o["name"], mesh, comps["MeshRenderer"]["material"], corners
        yield from visuals(o.get("children", []), here)


def hidden_by_board(camera, corners, slack=1e-3):
    """Whether the camera's lines of sight to these points (all at or below the board's top) cross
    the board's top: the part of the board that covers them, as a rectangle, overlaps the board."""
    cx, cy, cz = camera
    xs, zs = [], []
    for x, y, z in corners:
        t = cy / (cy - y)  # where the line of sight crosses the board's top
        xs.append(cx + (x - cx) * t)
        zs.append(cz + (z - cz) * t)
    w, d = geometry.BOARD_HALF_WIDTH, geometry.BOARD_HALF_DEPTH
    return min(xs) < w - slack and max(xs) > -w + slack and min(zs) < d - slack and max(zs) > -d + slack


class GroundUnderTheBoard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(SCENE) as f:
            cls.objects = json.load(f)["objects"]
        # Each level object builds its board from a template when it is played; put them in place.
        for o in cls.objects:
            for c in o.get("components", []):
                # The generated levels' object has no template: its boards are the pipeline's boards of
                # generated .level files (tests/tools/levelgen checks that).
                if c["type"] == "LevelBoard" and not c.get("generated"):
                    with open(os.path.join(output.CONTENT, "templates", c["board"] + ".json")) as f:
                        o.setdefault("children", []).append(json.load(f))
        cam = next(o for o in cls.objects if o.get("tag") == "MainCamera")
        cls.camera = tuple(cam["position"])

    def test_nothing_below_the_board_top_shows_through_the_board(self):
        low = [(n, m, corners) for n, m, _, corners in visuals(self.objects)
               if max(y for _, y, _ in corners) <= 1e-4]
        self.assertTrue(any(n.startswith("Meadow") for n, _, _ in low), "the meadow lies below the top")
        self.assertTrue(any(n.startswith("GrassFront") for n, _, _ in low), "so do the boards' fronts")
        for name, mesh, corners in low:
            self.assertFalse(hidden_by_board(self.camera, corners),
                             "%s (%s) lies under the board, where the grass no longer hides it" % (name, mesh))

    def test_the_check_sees_a_layer_under_the_board(self):
        # The meadow as it once lay: lower and reaching to the kerb's edge, it showed in front of the
        # board's far edge.
        corners = [(x, -0.52, z) for x in (-200, 200) for z in (9.8, 200)]
        self.assertTrue(hidden_by_board(self.camera, corners))
        self.assertFalse(hidden_by_board(self.camera, [(x, -0.05, z) for x in (-200, 200) for z in (9.7, 200)]))


class BoardFront(unittest.TestCase):
    def test_spans_the_roads_leave_free(self):
        cases = [
            ([], [(-6.0, 6.0)]),
            ([(-1, 1)], [(-6.0, -1), (1, 6.0)]),
            ([(4, 6), (-1, 1)], [(-6.0, -1), (1, 4)]),
            ([(-6, -2), (-3, 0)], [(0, 6.0)]),  # overlapping roads
            ([(-7, 7)], []),  # wider than the board
        ]
        for covered, free in cases:
            self.assertEqual(board.board_front(covered), free, covered)


if __name__ == "__main__":
    unittest.main()
