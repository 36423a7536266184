#!/usr/bin/env python3
"""Writes an input replay (engine/input/InputRecording.h format) that draws a level's trails the
way a player would: press on the crowd, drag through its paint point to its parking, release.

  python3 tools/levels/trail_replay.py LEVEL_INDEX OUT_FILE [--no-release] [--idle=FRAMES]

The pointer is aimed through the GamePlay camera that build_content.py places, on a 720 x 1280
screen. With --no-release the last trail is left held at its parking (for a still of the drawing).
--idle adds frames without input at the end: game time only moves on while the replay has frames.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
from build_content import LEVELS, scene_camera  # noqa: E402

DT = 1.0 / 60
W, H = 720, 1280
FOV = 40.0
STEP = 0.3  # world units between drag frames


def project(cam, p):
    pos, pitch = cam
    d = [p[i] - pos[i] for i in range(3)]
    c, s = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    vx, vy, vz = d[0], c * d[1] + s * d[2], -s * d[1] + c * d[2]
    t = math.tan(math.radians(FOV / 2))
    return (vx / (vz * t * W / H) + 1) * 0.5 * W, (vy / (vz * t) + 1) * 0.5 * H


def frames_for(cam, crowd, release):
    out = []
    start = (crowd["at"][0], 0.3, crowd["at"][1])
    corners = [(crowd["at"][0], 0.01, crowd["at"][1]), (crowd["paint"][0], 0.01, crowd["paint"][1]),
               (crowd["parking"][0], 0.01, crowd["parking"][1])]
    out.append((project(cam, start), "hp"))
    for a, b in zip(corners, corners[1:]):
        n = max(1, int(math.dist(a, b) / STEP))
        for k in range(1, n + 1):
            q = [a[i] + (b[i] - a[i]) * k / n for i in range(3)]
            out.append((project(cam, q), "h"))
    if release:
        out.append((out[-1][0], "r"))
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    release = "--no-release" not in sys.argv
    idle = next((int(a.split("=")[1]) for a in sys.argv if a.startswith("--idle=")), 0)
    level, path = int(args[0]), args[1]
    with open(os.path.join(LEVELS, "levels.json")) as f:
        crowds = json.load(f)["levels"][level]["crowds"]
    cam = scene_camera()
    lines = ["trailtown-input 1"] + ["%r 360 640 -" % DT] * 10
    for i, crowd in enumerate(crowds):
        last = i == len(crowds) - 1
        for (x, y), flags in frames_for(cam, crowd, release or not last):
            lines.append("%r %.2f %.2f %s" % (DT, x, y, flags))
        if not last or release:
            lines += ["%r 360 640 -" % DT] * 3
    lines += ["%r 360 640 -" % DT] * idle
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
