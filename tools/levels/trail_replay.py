#!/usr/bin/env python3
"""Writes an input replay (engine/input/InputRecording.h format) that draws a level's trails the
way a player would: press on the crowd, drag through its paint point to its parking, release.

  python3 tools/levels/trail_replay.py LEVEL_INDEX OUT_FILE [--no-release] [--idle FRAMES]

The level and the camera are read from the generated GamePlay scene and the level's board, so the
pointer is aimed through the camera the game uses, on a 720 x 1280 screen. With --no-release the last
trail is left held at its parking (for a still of the drawing). --idle adds frames without input at the
end: game time only moves on while the replay has frames.
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_error import ContentError  # noqa: E402
from output import CONTENT  # noqa: E402

DT = 1.0 / 60
W, H = 720, 1280
STEP = 0.3  # world units between drag frames
SCENE = os.path.join(CONTENT, "scenes", "GamePlay.json")


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise ContentError(path, getattr(e, "lineno", 0), "cannot read: %s" % e)


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def component(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def scene_camera(objects, path=SCENE):
    """(position, pitch, vertical field of view) of the scene's main camera."""
    cam = next((o for o in walk(objects) if o.get("tag") == "MainCamera" and component(o, "Camera")), None)
    if cam is None:
        raise ContentError(path, 1, "no object tagged MainCamera with a Camera")
    rotation = cam.get("rotation", [0, 0, 0])
    if rotation[1:] != [0, 0]:
        raise ContentError(path, 1, "the camera turns about y or z (%r); only a pitch is aimed through" % rotation)
    return cam.get("position", [0, 0, 0]), rotation[0], component(cam, "Camera").get("fieldOfView", 60)


def level_crowds(objects, index, path=SCENE):
    """[{at, paint, parking}] of the level in slot `index`, from its board template."""
    boards = [component(o, "LevelBoard") for o in objects if component(o, "LevelBoard")]
    board = next((b for b in boards if b.get("levelIndex") == index), None)
    if board is None:
        raise ContentError(path, 1, "no level in slot %d (the scene has %d)" % (index, len(boards)))
    board_path = os.path.join(os.path.dirname(os.path.dirname(path)), "templates", board["board"] + ".json")
    template = load(board_path)
    named = {o.get("name"): o for o in walk([template])}
    layout = component(template, "LevelLayout")["crowd"]
    crowds = []
    for i, prefab in enumerate(layout["CROWD_PREFAB"]):
        color = prefab["template"].split("_", 1)[1]
        spots = [named.get(n) for n in ("CrowdPosition%d" % i, "Paint_" + color, "Parking_" + color)]
        if None in spots:
            raise ContentError(board_path, 1, "crowd %d (%s) lacks its start, paint point or parking" % (i, color))
        at, paint, park = ([o["position"][0], o["position"][2]] for o in spots)
        crowds.append({"at": at, "paint": paint, "parking": park})
    return crowds


def project(cam, p):
    pos, pitch, fov = cam
    d = [p[i] - pos[i] for i in range(3)]
    c, s = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    vx, vy, vz = d[0], c * d[1] + s * d[2], -s * d[1] + c * d[2]
    t = math.tan(math.radians(fov / 2))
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


def replay_lines(cam, crowds, release=True, idle=0):
    lines = ["trailtown-input 1"] + ["%r 360 640 -" % DT] * 10
    for i, crowd in enumerate(crowds):
        last = i == len(crowds) - 1
        for (x, y), flags in frames_for(cam, crowd, release or not last):
            lines.append("%r %.2f %.2f %s" % (DT, x, y, flags))
        if not last or release:
            lines += ["%r 360 640 -" % DT] * 3
    lines += ["%r 360 640 -" % DT] * idle
    return lines


def main(argv=None):
    ap = argparse.ArgumentParser(description="Writes an input replay that draws every trail of one level.")
    ap.add_argument("level", type=int, help="slot of the level in the play order, from 0")
    ap.add_argument("out", help="replay file to write")
    ap.add_argument("--no-release", dest="release", action="store_false",
                    help="hold the last trail at its parking instead of letting go")
    ap.add_argument("--idle", type=int, default=0, metavar="FRAMES", help="frames without input at the end")
    ap.add_argument("--scene", default=SCENE, help="the GamePlay scene (default: content/scenes/GamePlay.json)")
    args = ap.parse_args(argv)
    try:
        objects = load(args.scene)["objects"]
        lines = replay_lines(scene_camera(objects, args.scene), level_crowds(objects, args.level, args.scene),
                             args.release, args.idle)
    except ContentError as e:
        print(e, file=sys.stderr)
        return 1
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
