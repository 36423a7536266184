#!/usr/bin/env python3
"""Builds the game's materials, templates and the GamePlay scene from levels.json.

Run from anywhere: python3 tools/levels/build_content.py
The level boards are laid out by hand in levels.json; this script only spells them out as scene
objects and board templates, so the scene, the templates and the colours cannot drift apart.
"""
import glob
import json
import math
import os
import sys

sys.dont_write_bytecode = True
from icons import gate_icons, icons  # noqa: E402
from ui_pictures import ui_pictures  # noqa: E402
import levelsrc  # noqa: E402
from content_error import ContentError  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "content")
LEVELS = os.path.join(CONTENT, "levels")

COLORS = ["Blue", "Red", "Orange", "Pink", "Green"]
MAIN = {"Blue": "#2F80ED", "Red": "#EB5757", "Orange": "#F2994A", "Pink": "#E86FB5", "Green": "#27AE60"}
DARK = {"Blue": "#1B4F9C", "Red": "#A83232", "Orange": "#B86A25", "Pink": "#A8477F", "Green": "#197541"}
NEUTRAL = "#D8DEE6"
BOARD_FOLDER = "boards"  # content/templates/boards: one template a level
LEVEL_SLOTS = 22  # the list wraps to index 21, so it must hold at least 22 entries
ROAD_TOP = 0.01
DISC_SEGMENTS = 24  # pads and rings up to 1.5 across: their edges stay within a third of a pixel of round
CROWD_Y = 0.02


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        # Scenes and templates compact: whitespace was over half of GamePlay.json, and the loader
        # reads every byte of it when the game starts.
        if rel.startswith(("scenes/", "templates/")):
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def hex_to_rgb(h):
    return [int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]


def mix(h, other, t):
    a, b = hex_to_rgb(h), hex_to_rgb(other)
    return "#" + "".join("%02X" % round(255 * (x + (y - x) * t)) for x, y in zip(a, b))


# ---- materials ----
def materials():
    m = {
        "FigureNeutral": {"color": NEUTRAL},
        "Skin": {"color": "#F2D2B6"},
        "Road": {"color": "#C9C1B5"},
        "RoadLine": {"color": "#F4F1EA", "lit": False},
        "BlobShadow": {"color": [0, 0, 0, 0.3], "texture": "glow", "lit": False, "transparent": True,
                       "sortOrder": -1},
        # Roofs draw before the walls, so the walls' tops under them fail the depth test early.
        "Roof2": {"color": "#7D8B96", "sortOrder": -1},
        "Roof3": {"color": "#9C7B62", "sortOrder": -1},
        "TreeLight": {"color": "#58A648"},
        "Window": {"color": "#7FA7C9"},
        "ParkingP": {"color": "#FFFFFF", "texture": "materials/icons/parking-p.png", "lit": False,
                     "transparent": True, "sortOrder": 0},
        "RoadEdge": {"color": "#B9B1A6"},
        "Grass": {"color": "#6FBF5A"},
        "GrassDark": {"color": "#4E9A3E"},
        "Building": {"color": "#F4EDE1"},
        "Roof": {"color": "#B86A58", "sortOrder": -1},
        "Tree": {"color": "#3E8E41"},
        "Trunk": {"color": "#8A5A3C"},
        "Marker": {"color": "#FFFFFF", "texture": "circle", "lit": False, "transparent": True, "sortOrder": -2},
        "Spark": {"color": "#FFF4C2", "lit": False},
        "Coin": {"color": "#F2C94C"},
        "Hint": {"color": "#FFFFFF", "lit": False, "transparent": True},
        # The meadow round the board: drawn first and without depth, since nothing lies under it.
        "Environment0": {"color": "#5FAE4E", "background": True},
        "Environment1": {"color": "#8FBF6A", "background": True},
        "RoadVariant0": {"color": "#B9B1A6"},
        "RoadVariant1": {"color": "#A9A39A"},
        "RoadVariant2": {"color": "#C2B8A3"},
        "RoadVariant3": {"color": "#9FA6AD"},
        "Tyre": {"color": "#2B2F36"},
        "Hub": {"color": "#C9CED6"},
        "Windscreen": {"color": "#A9D4EC", "lit": False},
        "FinishDark": {"color": "#1E2633", "lit": False},
    }
    for c in COLORS:
        m["Figure_" + c] = {"color": MAIN[c]}
        m["Dark_" + c] = {"color": DARK[c]}
        m["Trail_" + c] = {"color": mix(MAIN[c], "#FFFFFF", 0.55), "texture": "trail-arrows", "lit": False,
                           "transparent": True, "sortOrder": -1}
        m["Paint_" + c] = {"color": MAIN[c], "texture": "glow", "lit": False, "transparent": True,
                           "sortOrder": -2}
        m["Parking_" + c] = {"color": mix(MAIN[c], "#FFFFFF", 0.25), "texture": "trail-dashes", "lit": False}
        m["Pad_" + c] = {"color": MAIN[c], "lit": False}
        m["Symbol_" + c] = {"color": "#FFFFFF", "texture": "materials/icons/symbol-%s.png" % c, "lit": False,
                            "transparent": True, "sortOrder": 0}
    for name, body in m.items():
        write("materials/%s.json" % name, body)
    for name, data in icons().items():
        path = os.path.join(CONTENT, "materials", "icons", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


# ---- object helpers ----
def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def visual(name, mesh, material, position=None, scale=None, rotation=None, shadow=False, segments=None):
    mf = {"type": "MeshFilter", "mesh": mesh}
    if segments:
        mf["segments"] = segments  # small round parts need few steps around; see docs/performance.md
    mr = {"type": "MeshRenderer", "material": material}
    if shadow:
        mr["castShadow"] = True
    o = obj(name, components=[mf, mr])
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    if rotation is not None:
        o["rotation"] = rotation
    return o


def ref(i):
    return {"ref": i}


def glow(name, material, position, diameter_x, diameter_z=None):
    """A round glow or shadow: a square, since its texture is clear outside the circle and two
    triangles rasterise faster than a disc's thin ones (a Plane is 10 x 10)."""
    return visual(name, "Plane", material, position, [diameter_x / 10, 1, (diameter_z or diameter_x) / 10])


def top_face(name, material, x0, x1, z0, z1, y):
    """The upward face of a box spanning x0..x1, z0..z1 at height y (a Plane is 10 x 10)."""
    return visual(name, "Plane", material, [(x0 + x1) / 2, y, (z0 + z1) / 2], [(x1 - x0) / 10, 1, (z1 - z0) / 10])


def front_face(name, material, x0, x1, y0, y1, z):
    """The face of a box towards the camera (-z) spanning x0..x1, y0..y1 at z."""
    return visual(name, "Quad", material, [(x0 + x1) / 2, (y0 + y1) / 2, z], [x1 - x0, y1 - y0, 1])


def tpl(name):
    return {"template": name}


# ---- templates ----
FIGURE_SPOTS = [(0, 0.02), (-0.26, 0.16), (0.25, 0.2), (-0.22, -0.22), (0.24, -0.18), (0.02, 0.36),
                (0.0, -0.36)]


def figure(i, x, z):
    return obj("Figure%d" % i, id="figure%d" % i, position=[x, 0, z],
               components=[
                   {"type": "Crowd_Manager", "id": "figman%d" % i, "skinObject": ref("figure%d" % i),
                    "NEW_Matirial": ["Figure_" + c for c in COLORS], "Matirial_POS": 0},
                   {"type": "FigureAnimator"}],
               # Body first: it is the slot the paint point recolours.
               children=[visual("Body", "Capsule", "FigureNeutral", [0, 0.13, 0], [0.15, 0.1, 0.15], shadow=True,
                                segments=6),
                         visual("Head", "Sphere", "Skin", [0, 0.29, 0], [0.13, 0.13, 0.13], segments=6),
                         visual("ArmL", "Capsule", "Skin", [-0.095, 0.14, 0], [0.045, 0.06, 0.045], [0, 0, 12],
                                segments=4),
                         visual("ArmR", "Capsule", "Skin", [0.095, 0.14, 0], [0.045, 0.06, 0.045], [0, 0, -12],
                                segments=4),
                         # A square: the glow texture is round, and two triangles rasterise faster.
                         visual("Shadow", "Plane", "BlobShadow", [0, 0.005, 0], [0.034, 1, 0.034])])


def crowd_template(c):
    figs = [figure(i, x, z) for i, (x, z) in enumerate(FIGURE_SPOTS)]
    return obj("Crowd_" + c, tag="Car", components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.25, 0], "size": [0.9, 0.5, 0.9]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "Crowd", "colorType": c, "color": MAIN[c], "speed": 7, "walk_Animspeed": 5,
         "moveEase": "Linear", "carStartPrefab": tpl("StartMarker"), "trailPrefab": tpl("Trail_" + c),
         "CrowdCollideEffect": tpl("CollisionEffect"), "Ragdall_Prefab": tpl("Ragdoll_" + c),
         "childMan": [ref("figman%d" % i) for i in range(len(figs))]}],
        children=figs)


def trail_template(c):
    return obj("Trail_" + c, components=[
        {"type": "MeshFilter", "id": "mf"},
        {"type": "MeshRenderer", "id": "mr", "material": "Trail_" + c},
        {"type": "Trail", "colorType": c, "width": 0.9, "meshR": ref("mr"), "meshF": ref("mf"),
         "particles": ref("fx")}],
        children=[obj("DrawFx", id="fx", components=[particles(
            MAIN[c], playOnAwake=False, looping=True, burstCount=0, emissionRate=30, startLifetime=0.45,
            startSpeed=1.2, startSize=0.16, spread=70, gravity=0, endColor=[1, 1, 1, 0])])])


def start_marker_template():
    # The crowd turns the marker 90 degrees about x, so its disc is laid the other way up here.
    return obj("StartMarker", components=[
        {"type": "StartMarker", "image": ref("img"), "scaleEase": "OutQuad"},
        {"type": "BoxCollider", "size": [1.2, 1.2, 0.1]}],
        children=[obj("Image", id="img", position=[0, 0, -0.015], rotation=[-90, 0, 0], scale=[1.2, 1, 1.2],
                      components=[{"type": "MeshFilter", "mesh": "Disc"},
                                  {"type": "MeshRenderer", "material": "Marker"}])])


def particles(color, **fields):
    p = {"type": "ParticleSystem", "startColor": color}
    p.update(fields)
    return p


def collision_effect_template():
    # The crowd sets the colours to its own before it plays the burst.
    return obj("CollisionEffect", components=[particles(
        "#FFFFFF", playOnAwake=False, burstCount=36, startLifetime=0.8, startSpeed=4.5, startSize=0.24,
        spread=180, gravity=7)])


def ragdoll_template(c):
    parts = [("Pelvis", "Capsule", [0, 0.12, 0], [0.14, 0.1, 0.14], [0.14, 0.2, 0.14], "Figure_" + c),
             ("Head", "Sphere", [0, 0.28, 0], [0.13, 0.13, 0.13], [0.13, 0.13, 0.13], "Skin"),
             ("ArmL", "Capsule", [-0.1, 0.15, 0], [0.05, 0.06, 0.05], [0.05, 0.12, 0.05], "Figure_" + c),
             ("ArmR", "Capsule", [0.1, 0.15, 0], [0.05, 0.06, 0.05], [0.05, 0.12, 0.05], "Figure_" + c)]
    bones = []
    for name, mesh, pos, scale, size, mat in parts:
        comps = [{"type": "Rigidbody", "id": "rb" + name, "mass": 0.5 if name == "Pelvis" else 0.2},
                 {"type": "BoxCollider", "size": [s / k for s, k in zip(size, scale)]}]
        if name != "Pelvis":
            comps.append({"type": "CharacterJoint", "connectedBody": ref("rbPelvis"),
                          "anchor": [0, -0.5, 0] if name == "Head" else [0, 0.5, 0],
                          "swing1Limit": 30, "swing2Limit": 30})
        o = visual(name, mesh, mat, pos, scale, shadow=name == "Pelvis", segments=6)
        o["components"] = comps + o["components"]
        bones.append(o)
    return obj("Ragdoll_" + c, components=[{"type": "RagdollEnabler", "RagdollRoot": ref("bones")}],
               children=[obj("Bones", id="bones", children=bones)])


def paint_point(c, x, z, name="PaintPoint", oid=None):
    sid = (oid or "paint_" + c) + "_splash"
    o = obj(name, tag="Paint", position=[x, 0, z], components=[
        {"type": "colorPoint_Manager", "colorType": c, "splash": ref(sid)},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0], "size": [1.4, 0.2, 1.4]}],
        children=[glow("Glow", "Paint_" + c, [0, 0.015, 0], 2.4),
                  visual("Rim", "Disc", "Dark_" + c, [0, 0.02, 0], [1.35, 1, 1.35], segments=DISC_SEGMENTS),
                  visual("Pad", "Disc", "Pad_" + c, [0, 0.025, 0], [1.15, 1, 1.15], segments=DISC_SEGMENTS),
                  visual("Symbol", "Plane", "Symbol_" + c, [0, 0.03, 0], [0.06, 1, 0.06]),
                  obj("Splash", id=sid, position=[0, 0.1, 0], components=[particles(
                      MAIN[c], playOnAwake=False, burstCount=40, startLifetime=0.7, startSpeed=3.5,
                      startSize=0.2, spread=60, gravity=8, endColor=mix(MAIN[c], "#FFFFFF", 0.6))])])
    if oid:
        o["id"] = oid
    return o


def parking(c, x, z, name="Parking", oid=None):
    o = obj(name, tag="Parking", position=[x, 0, z], components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0], "size": [1.8, 0.2, 1.6]}],
        children=[obj("Bay", position=[0, 0.015, 0], scale=[0.18, 1, 0.16],
                      components=[{"type": "MeshFilter", "mesh": "Plane"},
                                  {"type": "MeshRenderer", "material": "Parking_" + c},
                                  {"type": "TargetPoint"}]),
                  # Above the road's top (ROAD_TOP), not level with it, or the two fight for each pixel.
                  visual("Border", "Plane", "Dark_" + c, [0, ROAD_TOP + 0.002, 0], [0.2, 1, 0.18]),
                  visual("Letter", "Plane", "ParkingP", [-0.35, 0.025, 0], [0.07, 1, 0.07]),
                  visual("Symbol", "Plane", "Symbol_" + c, [0.4, 0.025, 0], [0.055, 1, 0.055]),
                  visual("Post", "Cylinder", "Dark_" + c, [0.95, 0.25, 0.75], [0.08, 0.25, 0.08], segments=6),
                  visual("Sign", "Cube", "Pad_" + c, [0.95, 0.6, 0.75], [0.36, 0.36, 0.05])])
    if oid:
        o["id"] = oid
    return o


# ---- cars ----
CAR_Y = 0.3  # a car's origin is the middle of its body, so a crash turns it about its centre
CAR_GROUND = ROAD_TOP - CAR_Y  # the road under a car, in the car's own space
CAR_SPEED = 3
PATH_TYPES = ["Linear", "CatmullRom", "CubicBezier"]
SEATS = [(-0.18, 0.04), (0.18, 0.04), (-0.18, -0.34), (0.18, -0.34)]


def passenger(i, c, x, z):
    return obj("Passenger%d" % i, id="pass%d" % i, position=[x, 0.07, z], children=[
        visual("Torso", "Capsule", "Figure_" + c, [0, 0.08, 0], [0.14, 0.07, 0.12], segments=6),
        visual("Head", "Sphere", "Skin", [0, 0.21, 0], [0.13, 0.13, 0.13], segments=6)])


def car_template_name(c, path="Linear", speed=CAR_SPEED):
    name = "Car_" + c
    if path != "Linear":
        name += "_" + path
    if speed != CAR_SPEED:
        name += "_s" + ("%g" % speed).replace(".", "_")
    return name


def car_template(c, path="Linear", speed=CAR_SPEED):
    """An open-top car of colour c: rounded body, windscreen, four wheels, its colour's shape on the
    bonnet and four passengers whose heads show above the sides."""
    g = CAR_GROUND
    wheels = []
    for i, (x, z) in enumerate([(-0.42, 0.48), (0.42, 0.48), (-0.42, -0.48), (0.42, -0.48)]):
        wheels.append(visual("Wheel%d" % i, "Cylinder", "Tyre", [x, g + 0.13, z], [0.26, 0.06, 0.26], [0, 0, 90],
                             segments=10))
        wheels.append(visual("Hub%d" % i, "Cylinder", "Hub", [x * 1.04, g + 0.13, z], [0.12, 0.065, 0.12],
                             [0, 0, 90], segments=8))
    body = [
        glow("Shadow", "BlobShadow", [0, g + 0.004, 0], 1.3, 1.9),
        visual("Body", "RoundedCube", "Figure_" + c, [0, g + 0.23, 0], [0.86, 0.26, 1.5], shadow=True),
        visual("Skirt", "Cube", "Dark_" + c, [0, g + 0.12, 0], [0.88, 0.05, 1.42]),
        visual("Bonnet", "RoundedCube", "Figure_" + c, [0, g + 0.39, 0.5], [0.8, 0.1, 0.42], segments=2),
        visual("Boot", "RoundedCube", "Figure_" + c, [0, g + 0.39, -0.6], [0.8, 0.1, 0.26], segments=2),
        visual("Floor", "Cube", "Dark_" + c, [0, g + 0.37, -0.15], [0.74, 0.02, 0.74]),
        visual("Windscreen", "Cube", "Windscreen", [0, g + 0.5, 0.27], [0.74, 0.2, 0.05], [-25, 0, 0]),
        visual("ScreenFrame", "Cube", "Dark_" + c, [0, g + 0.59, 0.23], [0.78, 0.035, 0.06], [-25, 0, 0]),
        visual("Symbol", "Plane", "Symbol_" + c, [0, g + 0.446, 0.5], [0.032, 1, 0.032]),
        visual("LightL", "Sphere", "Spark", [-0.28, g + 0.28, 0.74], [0.12, 0.08, 0.05], segments=6),
        visual("LightR", "Sphere", "Spark", [0.28, g + 0.28, 0.74], [0.12, 0.08, 0.05], segments=6),
    ]
    passengers = [passenger(i, c, x, z) for i, (x, z) in enumerate(SEATS)]
    # The trigger reports the finish and other cars; the body has no gravity until a crash.
    return obj(car_template_name(c, path, speed), tag="Vehicle", components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0], "size": [0.9, 0.56, 1.54]},
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "isKinematic": False},
        {"type": "Car_Manager", "colorType": c, "Ragdall_Prefab": tpl("Ragdoll_" + c),
         "CrowdsList": [ref("pass%d" % i) for i in range(len(SEATS))], "pathtype": path, "Speed_Duration": speed}],
        children=body + wheels + passengers)


def checks(name, x, z, along_z, length, width):
    """A finish line: one plane of checks `length` long along x or z, its material repeating them."""
    n = max(1, round(length / width))
    repeat = [1, n] if along_z else [n, 1]
    material = "FinishChecks_%dx%d" % tuple(repeat)
    write("materials/%s.json" % material, {"color": "#FFFFFF", "texture": "materials/icons/finish-checks.png",
                                            "textureScale": repeat, "lit": False})
    scale = [width / 10, 1, length / 10] if along_z else [length / 10, 1, width / 10]
    return visual(name, "Plane", material, [x, ROAD_TOP + 0.004, z], scale)


def finish_area(i, x, z, w, d):
    """The end of one or more routes: a "Finish" trigger with a chequered line and two flags."""
    along_z = d >= w
    length = d if along_z else w
    width = w if along_z else d
    flags = []
    for k, t in enumerate((-length / 2 - 0.15, length / 2 + 0.15)):
        fx, fz = (x, z + t) if along_z else (x + t, z)
        flags += [visual("Pole%d" % k, "Cylinder", "Hub", [fx, 0.45, fz], [0.06, 0.45, 0.06], segments=6),
                  visual("Flag%d" % k, "Cube", "FinishDark", [fx, 0.78, fz], [0.02, 0.24, 0.34] if along_z else
                         [0.34, 0.24, 0.02])]
    return obj("Finish%d" % i, tag="Finish", position=[0, 0, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [x, CAR_Y, z], "size": [w, 0.8, d]}],
        children=[checks("Line", x, z, along_z, length, width)] + flags)


EXIT_Z = (9.5, 12.9)  # the road beyond the board's top edge, where the cars wait and leave
EXIT_HALF_WIDTH = 7.4
BOARD_HALF_WIDTH, BOARD_HALF_DEPTH = 6.0, 9.5
BOARD_KERB_HALF_WIDTH, BOARD_KERB_HALF_DEPTH = 6.3, 9.8
KERB_Y = (-0.52, -0.05)  # the kerb's bottom and top, just below the board's top


def exit_road():
    z0, z1 = EXIT_Z
    zc, depth = (z0 + z1) / 2, z1 - z0
    lines = [visual("Line%d" % k, "Cube", "RoadLine", [x, ROAD_TOP + 0.002, zc + 0.1], [0.7, 0.004, 0.08])
             for k, x in enumerate(v * 1.6 for v in range(-4, 5))]
    # Solid so that a wrecked car and its ragdolls land on it; untagged, so trails cannot use it.
    surface = obj("Surface", position=[0, ROAD_TOP - 0.25, zc], scale=[2 * EXIT_HALF_WIDTH, 0.5, depth],
                  components=[{"type": "BoxCollider"}])
    # Only the faces that can show: the board's grass is the frame's clear and hides nothing below it
    # (see scene()), so whatever lies under the board's top is left out.
    w, k = EXIT_HALF_WIDTH, EXIT_HALF_WIDTH + 0.1
    kerb_z0, kerb_z1, kerb_y0, kerb_y1 = z0 - 0.15, z1 + 0.15, -0.55, -0.05
    bx, _ = behind_board_edge(BOARD_HALF_WIDTH, z0, kerb_y1)  # nearer the middle, the board hides it
    faces = [visual("Top", "Cube", "Road", [0, ROAD_TOP / 2, zc], [2 * w, ROAD_TOP, depth])]
    for side in (-1, 1):
        xs = sorted((side * BOARD_KERB_HALF_WIDTH, side * k))
        faces += [top_face("KerbCorner%d" % side, "RoadEdge", xs[0], xs[1], kerb_z0, z0, kerb_y1),
                  front_face("KerbFront%d" % side, "RoadEdge", xs[0], xs[1], kerb_y0, kerb_y1, kerb_z0),
                  top_face("KerbSide%d" % side, "RoadEdge", *sorted((side * w, side * k)), z0, z1, kerb_y1),
                  front_face("Front%d" % side, "Road", *sorted((side * bx, side * w)), kerb_y1, 0, z0)]
    faces.append(top_face("KerbEnd", "RoadEdge", -k, k, z1, kerb_z1, kerb_y1))
    return obj("ExitRoad", children=[surface, obj("Faces", children=faces), obj("Lines", children=lines)])


def _point(p, where):
    if not isinstance(p, list) or len(p) not in (2, 3) or not all(isinstance(v, (int, float)) for v in p):
        sys.exit("levels.json: %s: expected [x, z] or [x, height, z], got %r" % (where, p))
    return [p[0], CAR_Y, p[1]] if len(p) == 2 else [p[0], CAR_Y + p[1], p[2]]


def check_car(level, i, car):
    where = "%s car %d" % (level["name"], i)
    for key in ("color", "spawn", "route", "finish"):
        if key not in car:
            sys.exit("levels.json: %s: missing '%s'" % (where, key))
    if car["color"] not in COLORS:
        sys.exit("levels.json: %s: unknown colour %r (one of %s)" % (where, car["color"], ", ".join(COLORS)))
    path = car.get("path", "Linear")
    if path not in PATH_TYPES:
        sys.exit("levels.json: %s: unknown path %r (one of %s)" % (where, path, ", ".join(PATH_TYPES)))
    speed = car.get("speed", CAR_SPEED)
    if not isinstance(speed, (int, float)) or not speed > 0:
        sys.exit("levels.json: %s: speed must be a number above 0, got %r" % (where, speed))
    if not car["route"]:
        sys.exit("levels.json: %s: the route needs at least one point" % where)
    if path == "CubicBezier" and len(car["route"]) % 3:
        sys.exit("levels.json: %s: a CubicBezier route is (point, control, control) triples" % where)
    f = car["finish"]
    if not isinstance(f, list) or len(f) != 4 or not all(isinstance(v, (int, float)) for v in f) or min(f[2:]) <= 0:
        sys.exit("levels.json: %s: finish must be [x, z, width, depth]" % where)


def level_cars(p, level):
    """Spawn positions with their routes, finish areas and the car layout of one level."""
    cars = level.get("cars", [])
    crowd_colours = sorted(c["color"] for c in level["crowds"])
    if cars and sorted(c.get("color") for c in cars) != crowd_colours:
        sys.exit("levels.json: %s: one car per crowd colour expected (%s)" % (level["name"], ", ".join(crowd_colours)))
    children, positions, templates_, finishes = [], [], [], []
    for i, car in enumerate(cars):
        check_car(level, i, car)
        c, path, speed = car["color"], car.get("path", "Linear"), car.get("speed", CAR_SPEED)
        route = obj("Route%d" % i, id=p + "route%d" % i, children=[
            obj("WayPoint%d" % k, position=_point(q, "%s car %d route" % (level["name"], i)))
            for k, q in enumerate(car["route"])])
        marker = obj("CarPosition%d" % i, id=p + "carpos%d" % i,
                     position=_point(car["spawn"], "%s car %d spawn" % (level["name"], i)),
                     rotation=[0, car.get("facing", 0), 0],
                     components=[{"type": "Car_pathManager", "Path_Parent_Obj": ref(p + "route%d" % i)}])
        children += [route, marker]
        positions.append(ref(p + "carpos%d" % i))
        templates_.append(tpl(car_template_name(c, path, speed)))
        if car["finish"] not in finishes:
            finishes.append(car["finish"])
    if cars:
        children.append(exit_road())
    children += [finish_area(i, *f) for i, f in enumerate(finishes)]
    children.append(obj("Cars", id=p + "cars"))
    layout = {"CAR_POSITION": positions, "CAR_PREFAB": templates_, "SpownOBJ": ref(p + "cars")}
    return children, layout


def car_templates(levels):
    """Every colour's plain car, and a copy for each route shape and speed a level asks for."""
    wanted = {(c, "Linear", CAR_SPEED) for c in COLORS}
    for lv in levels:
        for car in lv.get("cars", []):
            wanted.add((car.get("color"), car.get("path", "Linear"), car.get("speed", CAR_SPEED)))
    for c, path, speed in sorted(wanted, key=str):
        if c in COLORS and path in PATH_TYPES:
            write("templates/%s.json" % car_template_name(c, path, speed), car_template(c, path, speed))


def templates():
    for c in COLORS:
        write("templates/Crowd_%s.json" % c, crowd_template(c))
        write("templates/Trail_%s.json" % c, trail_template(c))
        write("templates/Ragdoll_%s.json" % c, ragdoll_template(c))
        write("templates/PaintPoint_%s.json" % c, paint_point(c, 0, 0))
        write("templates/Parking_%s.json" % c, parking(c, 0, 0))
    write("templates/StartMarker.json", start_marker_template())
    write("templates/CollisionEffect.json", collision_effect_template())
    write("templates/Coin.json", visual("Coin", "Cylinder", "Coin", scale=[0.5, 0.05, 0.5], rotation=[90, 0, 0], segments=12))
    write("templates/BlastEffect.json",
          obj("BlastEffect", components=[particles(
              "#FFD166", playOnAwake=False, burstCount=70, startLifetime=0.9, startSpeed=7, startSize=0.35,
              spread=180, gravity=5, endColor=[0.35, 0.3, 0.3, 0])]))


# ---- obstacles: bulldozer, pole gates, explosives, bridge buttons and tiles ----
# Optional per-level keys of levels.json (tools/levels/README.md): "bulldozer", "gates", "bombs",
# "bridges" and "water".
DOZER_YELLOW = "#F2C94C"
POLE_UP = 80      # degrees about z: the arm points up and clears the road
POLE_LENGTH = 2.9
POLE_Y = 0.55     # the down arm sits at crowd height, so a crowd walking into it touches it
TILE_SIZE = [2.4, 0.06, 0.75]


def obstacle_materials():
    m = {
        "Bulldozer": {"color": DOZER_YELLOW},
        "BulldozerDark": {"color": "#C99A1E"},
        "Steel": {"color": "#4A4F57"},
        "Blade": {"color": "#8A929C"},
        "Trail_Bulldozer": {"color": mix(DOZER_YELLOW, "#FFFFFF", 0.45), "texture": "trail-arrows", "lit": False,
                            "transparent": True, "sortOrder": -1},
        "Hazard": {"color": "#2B2D33", "lit": False},
        "HazardYellow": {"color": DOZER_YELLOW, "lit": False},
        "PoleRed": {"color": "#EB5757"},
        "PoleWhite": {"color": "#F7F7F7"},
        "Post": {"color": "#6B7280"},
        "SignGreen": {"color": "#27AE60", "lit": False},
        "SignRed": {"color": "#D64545", "lit": False},
        "GateOpenIcon": {"color": "#FFFFFF", "texture": "materials/icons/gate-open.png", "lit": False,
                         "transparent": True, "sortOrder": 0},
        "GateClosedIcon": {"color": "#FFFFFF", "texture": "materials/icons/gate-closed.png", "lit": False,
                           "transparent": True, "sortOrder": 0},
        "BombBody": {"color": "#2B2D33"},
        "Fuse": {"color": "#8A5A3C"},
        "WarningRing": {"color": [0.92, 0.34, 0.34, 0.75], "texture": "glow", "lit": False, "transparent": True,
                        "sortOrder": -2},
        "Plank": {"color": "#B07A4A"},
        "PlankDark": {"color": "#7F5530"},
        "Water": {"color": "#4FA3D9", "lit": False},
        "WaterEdge": {"color": "#3C86B8", "lit": False},
        "ButtonTop": {"color": "#F2994A"},
    }
    for name, body in m.items():
        write("materials/%s.json" % name, body)
    for name, data in gate_icons().items():
        path = os.path.join(CONTENT, "materials", "icons", name)
        with open(path, "wb") as f:
            f.write(data)


# ---- board coins, settings, undo and interface effects ----
def pickup_materials():
    write("materials/CoinFace.json", {"color": "#E0A82E"})
    for name, data in ui_pictures().items():
        path = os.path.join(CONTENT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def bad_level(level, what):
    sys.exit("levels.json: level '%s': %s" % (level.get("name", "?"), what))


def xz(level, value, what):
    if not (isinstance(value, list) and len(value) == 2 and all(isinstance(v, (int, float)) for v in value)):
        bad_level(level, "%s must be [x, z], not %r" % (what, value))
    return value


def bulldozer_object(oid, x, z, facing, plane, route):
    """The bulldozer, facing +z before `facing` (degrees about y): tracks, body, cabin and a blade in front."""
    dozer = obj("Bulldozer", tag="Bulldozer", position=[x, CROWD_Y, z], rotation=[0, facing, 0],
                components=[
                    {"type": "BoxCollider", "center": [0, 0.36, 0.05], "size": [1.15, 0.7, 1.7]},
                    {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                    {"type": "ObstacleController", "speed": 7, "moveEase": "Linear", "color": DOZER_YELLOW,
                     "colorType": "Orange", "trailPrefab": tpl("Trail_Bulldozer"), "plane": plane,
                     "Path_Parent_Obj": route, "pathtype": "Linear", "Speed_Duration": 2}],
                children=[
                    visual("TrackL", "RoundedCube", "Steel", [-0.46, 0.15, -0.05], [0.24, 0.3, 1.3], shadow=True,
                           segments=2),
                    visual("TrackR", "RoundedCube", "Steel", [0.46, 0.15, -0.05], [0.24, 0.3, 1.3], shadow=True,
                           segments=2),
                    visual("Body", "RoundedCube", "Bulldozer", [0, 0.4, -0.1], [0.74, 0.34, 1.05], shadow=True),
                    visual("Cabin", "RoundedCube", "Bulldozer", [0, 0.72, -0.3], [0.62, 0.36, 0.5], segments=2),
                    visual("Roof", "Cube", "BulldozerDark", [0, 0.92, -0.3], [0.68, 0.05, 0.56]),
                    visual("Window", "Cube", "Window", [0, 0.74, -0.04], [0.52, 0.2, 0.02]),
                    visual("ArmL", "Cube", "BulldozerDark", [-0.32, 0.32, 0.56], [0.07, 0.07, 0.42]),
                    visual("ArmR", "Cube", "BulldozerDark", [0.32, 0.32, 0.56], [0.07, 0.07, 0.42]),
                    visual("Blade", "Cube", "Blade", [0, 0.24, 0.8], [1.2, 0.4, 0.08], shadow=True),
                    visual("BladeEdge", "Cube", "Steel", [0, 0.05, 0.83], [1.2, 0.06, 0.1]),
                    visual("Exhaust", "Cylinder", "Steel", [0.24, 0.86, -0.52], [0.07, 0.14, 0.07], segments=6),
                    glow("Shadow", "BlobShadow", [0, 0.005, 0], 1.6, 2.0)])
    if oid:
        dozer["id"] = oid
    return dozer


def bulldozer_trail_template():
    return obj("Trail_Bulldozer", components=[
        {"type": "MeshFilter", "id": "mf"},
        {"type": "MeshRenderer", "id": "mr", "material": "Trail_Bulldozer"},
        {"type": "Trail", "width": 1.0, "meshR": ref("mr"), "meshF": ref("mf"), "particles": ref("fx")}],
        children=[obj("DrawFx", id="fx", components=[particles(
            DOZER_YELLOW, playOnAwake=False, looping=True, burstCount=0, emissionRate=30, startLifetime=0.45,
            startSpeed=1.2, startSize=0.16, spread=70, gravity=0, endColor=[1, 1, 1, 0])])])


def arm_pad(x, z, facing):
    """A "Plane" trigger: a bulldozer that drives over it goes on along its route. Chevrons point that way."""
    return obj("RouteStart", tag="Plane", position=[x, 0, z], rotation=[0, facing, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0], "size": [1.6, 0.2, 1.6]}],
        children=[visual("Rim", "Plane", "HazardYellow", [0, 0.021, 0], [0.17, 1, 0.17]),
                  visual("Plate", "Plane", "Hazard", [0, 0.023, 0], [0.15, 1, 0.15]),
                  visual("ChevronL", "Cube", "HazardYellow", [-0.19, 0.03, 0.05], [0.13, 0.02, 0.62], [0, 45, 0]),
                  visual("ChevronR", "Cube", "HazardYellow", [0.19, 0.03, 0.05], [0.13, 0.02, 0.62], [0, -45, 0])])


def facing_towards(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def level_bulldozer(p, level):
    """(objects, bulldozer ref) for the level's optional "bulldozer"."""
    d = level.get("bulldozer")
    if d is None:
        return [], None
    if not isinstance(d, dict) or "at" not in d:
        bad_level(level, "bulldozer needs at least \"at\": [x, z]")
    x, z = xz(level, d["at"], "bulldozer at")
    route = [xz(level, w, "bulldozer route point") for w in d.get("route", [])]
    if d.get("pathtype", "Linear") not in ("Linear", "CatmullRom", "CubicBezier"):
        bad_level(level, "bulldozer pathtype must be Linear, CatmullRom or CubicBezier")
    out = [obj("BulldozerRoute", id=p + "route", children=[
        obj("WayPoint%d" % i, position=[w[0], CROWD_Y, w[1]]) for i, w in enumerate(route)])]
    dozer = bulldozer_object(p + "dozer", x, z, d.get("facing", 0), ref(p + "ground"), ref(p + "route"))
    dozer["components"][2]["pathtype"] = d.get("pathtype", "Linear")
    out.append(dozer)
    if "arm" in d:
        ax, az = xz(level, d["arm"], "bulldozer arm")
        out.append(arm_pad(ax, az, facing_towards((ax, az), route[0]) if route else d.get("facing", 0)))
    return out, ref(p + "dozer")


def gate_sign(name, oid, material, icon, active, position):
    # Tilted to face the camera, so the sign reads from above the board.
    return obj(name, id=oid, active=active, position=position, rotation=[-33, 0, 0], children=[
        visual("Rim", "Disc", "Post", [0, -0.005, 0], [0.86, 1, 0.86], segments=DISC_SEGMENTS),
        visual("Face", "Disc", material, [0, 0, 0], [0.76, 1, 0.76], segments=DISC_SEGMENTS),
        visual("Icon", "Plane", icon, [0, 0.006, 0], [0.058, 1, 0.058])])


def pole_gate(pid, post, down, flip=False):
    """The post, the striped arm that turns about the post (ids "1" lower, "2" raise) and the two signs.
    The arm runs towards +x from the post, or -x when flipped."""
    x, z = post
    sx = -1 if flip else 1
    up = [0, 0, sx * POLE_UP]
    stripes = [visual("Stripe%d" % i, "Cube", "PoleRed" if i % 2 == 0 else "PoleWhite",
                      [sx * (-POLE_LENGTH / 2 + (i + 0.5) * POLE_LENGTH / 6), 0, 0], [POLE_LENGTH / 6, 0.17, 0.17])
               for i in range(6)]
    arm = obj("Bar", tag="Obsticle", position=[sx * (0.12 + POLE_LENGTH / 2), 0, 0], components=[
        {"type": "BoxCollider", "size": [POLE_LENGTH, 0.25, 0.3]}], children=stripes)
    pole = obj("Pole", id=pid + "pole", position=[x, POLE_Y, z], rotation=[0, 0, 0] if down else up, components=[
        {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, 0], "duration": 0.4,
         "easeType": "OutBounce", "animationId": "1", "autoPlay": False, "autoKill": False},
        {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": up, "duration": 0.4,
         "easeType": "OutQuad", "animationId": "2", "autoPlay": False, "autoKill": False}], children=[arm])
    return [visual("Post", "Cylinder", "Post", [x, 0.5, z], [0.14, 0.5, 0.14], shadow=True, segments=8),
            visual("PostCap", "Sphere", "PoleRed", [x, 1.02, z], [0.18, 0.18, 0.18], segments=8),
            visual("Weight", "Cube", "Steel", [x - sx * 0.3, POLE_Y, z], [0.36, 0.18, 0.2]),
            pole,
            gate_sign("SignOpen", pid + "on", "SignGreen", "GateOpenIcon", not down, [x - sx * 0.1, 1.5, z - 0.3]),
            gate_sign("SignClosed", pid + "off", "SignRed", "GateClosedIcon", down, [x - sx * 0.1, 1.5, z - 0.3])]


def gate_switch(pid, x, z, down):
    """The trigger area that turns the gate: every crowd or bulldozer stepping on it flips the pole.
    It wears the pole's red and white, with a little striped bar on its button, to tie the two together."""
    return obj("GateSwitch", position=[x, 0, z], components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.15, 0], "size": [1.8, 0.3, 1.2]},
        {"type": "Obstacle_Manager", "pole": ref(pid + "pole"), "TextON": ref(pid + "on"),
         "TextOFF": ref(pid + "off"), "IsPoleDown": down}],
        children=[visual("Ring", "Disc", "PoleRed", [0, 0.022, 0], [1.35, 1, 1.35], segments=DISC_SEGMENTS),
                  visual("Pad", "Disc", "PoleWhite", [0, 0.024, 0], [1.12, 1, 1.12], segments=DISC_SEGMENTS),
                  visual("Button", "Cylinder", "PoleRed", [0, 0.06, 0], [0.6, 0.04, 0.6], shadow=True,
                         segments=16)] +
                 [visual("Bar%d" % i, "Cube", "PoleWhite" if i % 2 else "PoleRed", [-0.3 + 0.2 * i, 0.13, 0],
                         [0.2, 0.06, 0.08]) for i in range(4)])


def level_gates(p, level):
    out = []
    for i, g in enumerate(level.get("gates", [])):
        if not isinstance(g, dict) or "pole" not in g or "switch" not in g:
            bad_level(level, "gate %d needs \"pole\": [x, z] and \"switch\": [x, z]" % i)
        pid = p + "gate%d_" % i
        down = bool(g.get("down", False))
        sx, sz = xz(level, g["switch"], "gate switch")
        out.append(obj("Gate%d" % i, children=pole_gate(pid, xz(level, g["pole"], "gate pole"), down,
                                                      bool(g.get("flip", False))) +
                       [gate_switch(pid, sx, sz, down)]))
    return out


def bomb_object(name, x, z, blast):
    return obj(name, tag="Bomb", position=[x, 0, z], components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.3, 0], "size": [1.4, 0.6, 1.4]},
        {"type": "Obstacle_Manager", "Explosion": blast}],
        children=[glow("Glow", "WarningRing", [0, 0.02, 0], 2.2),
                  visual("Ring", "Disc", "SignRed", [0, 0.022, 0], [1.45, 1, 1.45], segments=DISC_SEGMENTS),
                  visual("Base", "Disc", "Hazard", [0, 0.024, 0], [1.2, 1, 1.2], segments=DISC_SEGMENTS),
                  visual("Body", "Sphere", "BombBody", [0, 0.38, 0], [0.72, 0.72, 0.72], shadow=True, segments=14),
                  visual("Band", "Cylinder", "SignRed", [0, 0.38, 0], [0.74, 0.05, 0.74], segments=16),
                  visual("Neck", "Cylinder", "Steel", [0, 0.76, 0], [0.18, 0.06, 0.18], segments=8),
                  visual("Fuse", "Cylinder", "Fuse", [0.08, 0.88, 0], [0.04, 0.12, 0.04], [0, 0, -28], segments=6),
                  obj("Spark", position=[0.15, 1.0, 0], components=[particles(
                      "#FFD166", looping=True, burstCount=0, emissionRate=14, startLifetime=0.35, startSpeed=0.9,
                      startSize=0.1, spread=60, gravity=1, endColor=[1, 0.4, 0.1, 0])])])


def blast_effect(name, oid, x, z):
    # Beside the bomb, not inside it: the bomb vanishes as it goes off and the blast must stay.
    o = obj(name, position=[x, 0.35, z], components=[particles(
        "#FFB347", playOnAwake=False, burstCount=90, startLifetime=1.0, startSpeed=6.5, startSize=0.38,
        spread=180, gravity=3, endColor=[0.3, 0.28, 0.28, 0])])
    if oid:
        o["id"] = oid
    return o


COIN_Y = 0.55


def board_coin(x, z, name="BoardCoin", oid=None, turn=0):
    # The trigger is wider than the coin, so a crowd walking the middle of the road collects it.
    o = obj(name, position=[x, COIN_Y, z], rotation=[0, turn, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.0, 1.2]},
        {"type": "Coin", "rotateSpeed": 60, "particlesPrefab": tpl("CoinBurst")}],
        children=[visual("Disc", "Cylinder", "Coin", [0, 0, 0], [0.9, 0.05, 0.9], [90, 0, 0], shadow=True,
                         segments=16),
                  visual("Face", "Cylinder", "CoinFace", [0, 0, 0], [0.62, 0.06, 0.62], [90, 0, 0], segments=16),
                  glow("Shadow", "BlobShadow", [0, 0.01 - COIN_Y, 0], 0.6)])
    if oid:
        o["id"] = oid
    return o


def level_bombs(p, level):
    out = []
    for i, b in enumerate(level.get("bombs", [])):
        x, z = xz(level, b, "bomb %d" % i)
        out.append(blast_effect("BombBlast%d" % i, p + "blast%d" % i, x, z))
        out.append(bomb_object("Bomb%d" % i, x, z, ref(p + "blast%d" % i)))
    return out


def bridge_tile(name, oid, x, z, active=False):
    """A plank of ground ("Plane"); hidden until its button is used, then it pops in."""
    o = obj(name, tag="Plane", position=[x, 0, z], components=[
        {"type": "BoxCollider", "size": TILE_SIZE},
        {"type": "TweenAnimation", "animationType": "Scale", "endValue": [0.05, 0.05, 0.05], "isFrom": True,
         "duration": 0.25, "easeType": "OutBack"}],
        children=[visual("Plank", "Cube", "Plank", [0, 0, 0], [TILE_SIZE[0] - 0.1, TILE_SIZE[1], TILE_SIZE[2] - 0.06],
                         shadow=True),
                  visual("EdgeL", "Cube", "PlankDark", [-TILE_SIZE[0] / 2 + 0.05, 0.01, 0], [0.1, 0.07, TILE_SIZE[2]]),
                  visual("EdgeR", "Cube", "PlankDark", [TILE_SIZE[0] / 2 - 0.05, 0.01, 0], [0.1, 0.07, TILE_SIZE[2]])])
    if oid:
        o["id"] = oid
    o["active"] = active
    return o


def bridge_button(name, x, z, tiles):
    return obj(name, tag="TileBTN", position=[x, 0, z], components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0], "size": [1.3, 0.2, 1.3]},
        {"type": "Obstacle_Manager", "Tile": tiles}],
        children=[visual("Ring", "Disc", "PlankDark", [0, 0.022, 0], [1.3, 1, 1.3], segments=DISC_SEGMENTS),
                  visual("Pad", "Disc", "Plank", [0, 0.024, 0], [1.1, 1, 1.1], segments=DISC_SEGMENTS),
                  visual("Button", "Cylinder", "ButtonTop", [0, 0.06, 0], [0.55, 0.04, 0.55], shadow=True,
                         segments=16)] +
                 [visual("Mark%d" % i, "Cube", "PlankDark", [0, 0.105, -0.12 + 0.12 * i], [0.36, 0.01, 0.06])
                  for i in range(3)])


def level_bridges(p, level):
    out = []
    for i, b in enumerate(level.get("bridges", [])):
        if not isinstance(b, dict) or "button" not in b or not b.get("tiles"):
            bad_level(level, "bridge %d needs \"button\": [x, z] and a list of \"tiles\"" % i)
        bx, bz = xz(level, b["button"], "bridge button")
        tiles = []
        for k, t in enumerate(b["tiles"]):
            tx, tz = xz(level, t, "bridge tile")
            tiles.append(bridge_tile("Tile%d_%d" % (i, k), p + "tile%d_%d" % (i, k), tx, tz))
        out += tiles
        out.append(bridge_button("BridgeButton%d" % i, bx, bz, [ref(t["id"]) for t in tiles]))
    return out


def level_water(level):
    out = []
    for i, w in enumerate(level.get("water", [])):
        if not (isinstance(w, list) and len(w) == 4):
            bad_level(level, "water %d must be [x, z, width, depth]" % i)
        x, z, wd, d = w
        out.append(obj("Water%d" % i, position=[x, 0, z], children=[
            visual("Bank", "Plane", "WaterEdge", [0, 0.003, 0], [wd / 10, 1, (d + 0.3) / 10]),
            visual("Surface", "Plane", "Water", [0, 0.005, 0], [wd / 10, 1, d / 10])]))
    return out


def level_obstacles(p, level):
    """(objects, bulldozer ref or None) for the obstacle keys of one level."""
    objects, dozer = level_bulldozer(p, level)
    objects = level_water(level) + objects + level_gates(p, level) + level_bombs(p, level) + \
        level_bridges(p, level)
    return objects, dozer


def keep_clear(level):
    """Ground that decorations stay off besides the roads: the water."""
    return [list(w) for w in level.get("water", [])]


def obstacle_templates():
    write("templates/Trail_Bulldozer.json", bulldozer_trail_template())
    write("templates/Bulldozer.json", bulldozer_object(None, 0, 0, 0, None, None))
    write("templates/PoleGate.json", obj("PoleGate", children=pole_gate("", (-1.6, 2), False) +
                                         [gate_switch("", 0, 0, False)]))
    bomb = bomb_object("Bomb", 0, 0, None)
    write("templates/Bomb.json", bomb)
    write("templates/BombBlast.json", blast_effect("BombBlast", None, 0, 0))
    write("templates/BridgeTile.json", bridge_tile("BridgeTile", None, 0, 0, active=True))
    write("templates/BridgeButton.json", bridge_button("BridgeButton", 0, 0, []))


def coin_burst_template():
    return obj("CoinBurst", components=[particles(
        "#F2C94C", burstCount=26, startLifetime=0.6, startSpeed=3.2, startSize=0.18, spread=180, gravity=5,
        endColor=[1, 0.95, 0.6, 0])])


def pickup_templates():
    write("templates/BoardCoin.json", board_coin(0, 0))
    write("templates/CoinBurst.json", coin_burst_template())


def level_coins(p, level):
    """The level's board coins and, only where there are some, the count of those picked up."""
    coins = level.get("coins", [])
    if not coins:
        return []
    # Each coin starts at its own turn, so they never all stand edge-on at once.
    out = [board_coin(x, z, "BoardCoin%d" % i, p + "coin%d" % i, round(137.5 * i) % 180)
           for i, (x, z) in enumerate(coins)]
    icon = image("CoinIcon", at((0, 0.5), (6, 0), (44, 44), (0, 0.5)), "#F2C94C", 22,
                 [image("Inner", at((0.5, 0.5), (0, 0), (28, 28)), "#E0A82E", 14)])
    counter = pill("Picked", at((0.5, 1), (0, -120), (150, 56), (0.5, 1)), [
        icon, label("Count", p + "coinCount", "0", rect((0, 0), (1, 1), (0.5, 0.5), (24, 0), (-60, 0)), 36)])
    counter["components"].append({"type": "CoinContainer", "cointCountText": ref(p + "coinCount")})
    out.append(obj("CoinCounter", transform={"type": "RectTransform"},
                   components=[{"type": "Canvas", "sortingOrder": 1}], children=[counter]))
    return out


def lives_shine():
    shine = image("Shine", at((0.5, 0.5), (-60, 0), (18, 54)), "#FFFFFF40", 9)
    shine["components"].append({"type": "ShineingEffect", "Left": -60, "right": 60, "timer": 0.5,
                                "setdeley": 2.5})
    return shine


def sprite_image(name, transform, sprite, oid=None):
    o = obj(name, transform=transform, components=[{"type": "Image", "sprite": sprite, "color": "#FFFFFF"}])
    if oid:
        o["id"] = oid
    return o


def settings_cog():
    o = image("SettingsButton", at((1, 1), (-24, -116), (72, 72), (1, 1)), "#1E263366", 36,
              [sprite_image("Cog", at((0.5, 0.5), (0, 0), (52, 52)), "ui/cog.png")], oid="settingsBtn")
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    return o


def undo_control():
    flash = image("Flash", at((0.5, 0.5), (0, 0), (72, 72)), "#FFFFFF00", 36, oid="undoFlash")
    # Beside the cog, above the board: calm, it covers no start marker or parking of any level.
    o = image("UndoButton", at((1, 1), (-160, -152), (72, 72), (0.5, 0.5)), "#F2994A", 36,
              [sprite_image("Arrow", at((0.5, 0.5), (0, 0), (48, 48)), "ui/undo.png"), flash], oid="undoBtn")
    o["components"] += [{"type": "Button", "pressedColor": "#C8C8C8"},
                        {"type": "UndoButton", "whiteImage": ref("undoFlash"), "flickEase": "InOutBack",
                         "canvasUnitsPerWorldUnit": 100}]
    return o


STAR_FRAMES = ["ui/star-%d.png" % i for i in range(4)]


# The win panel's title ribbon: the stars sit on its ends, and the title keeps to the span between
# them (shrinking to fit), so no star covers a letter.
RIBBON_WIDTH = 520
STAR_SIZE = 110
STAR_X = 290  # star centres from the card's middle
TITLE_GAP = 12  # between a star and the title on each side


def ribbon_stars():
    out = []
    for side, first in ((-1, 0), (1, 2)):
        star = sprite_image("Star%s" % ("L" if side < 0 else "R"),
                            at((0.5, 1), (side * STAR_X, 32), (STAR_SIZE, STAR_SIZE)), STAR_FRAMES[first])
        star["components"].append({"type": "GIF_Animation", "All_Img": STAR_FRAMES, "index": (first + 1) % 4,
                                   "pipe": 0.3})
        out.append(star)
    return out


SETTING_ROWS = [("Sound", "SOUND", "sound"), ("Music", "MUSIC", "music"), ("Vibration", "VIBRATE", "vibrate")]


def settings_panel():
    """The settings panel (toggled by the game controller) under an always-active holder, so that the
    switches are applied when the level starts, not first when the panel opens."""
    rows = []
    for i, (title, _, key) in enumerate(SETTING_ROWS):
        switch = obj("Switch", id="switch_" + key, transform=at((1, 0.5), (-24, 0), (160, 80), (1, 0.5)),
                     components=[{"type": "RawImage", "color": "#FFFFFF"},
                                 {"type": "Button", "pressedColor": "#C8C8C8"}])
        rows.append(image(title + "Row", at((0.5, 0.5), (0, 150 - 130 * i), (520, 110)), "#1E263318", 28, [
            label("Label", None, title, at((0, 0.5), (36, 0), (300, 70), (0, 0.5)), 44, "MiddleLeft"),
            switch]))
    close = button("CloseButton", "settingsCloseBtn", "X", at((1, 1), (10, 10), (84, 84), (0.5, 0.5)), "#EB5757")
    body = rows + [label("Hint", None, "Tap a switch to change it", at((0.5, 0), (0, 60), (520, 60), (0.5, 0)), 30),
                   close]
    return obj("Settings", components=[
        {"type": "Sound_Music_Vibrate_Manager", "R_sound_Img": ref("switch_sound"),
         "R_music_Img": ref("switch_music"), "R_Vibrate_Img": ref("switch_vibrate"),
         "S_ON_Img": "ui/sound-on.png", "S_Off_Img": "ui/sound-off.png",
         "M_ON_Img": "ui/music-on.png", "M_Off_Img": "ui/music-off.png",
         "V_ON_Img": "ui/vibrate-on.png", "V_Off_Img": "ui/vibrate-off.png",
         "soundButton": ref("switch_sound"), "musicButton": ref("switch_music"),
         "vibrateButton": ref("switch_vibrate")},
        {"type": "SettingButton", "openButton": ref("settingsBtn"), "closeButton": ref("settingsCloseBtn")}],
        children=[panel("SettingPanel", "settingPanel", "Settings", "#2F80ED", body)])


# ---- scene ----
def inside_road(x, z, roads, margin=0.0):
    for rx, rz, w, d in roads:
        if abs(x - rx) <= w / 2 + margin and abs(z - rz) <= d / 2 + margin:
            return True
    return False


def decorations(lv, roads):
    out = []
    n = 0
    for gx in range(-5, 6, 2):
        for gz in range(-9, 10, 2):
            x, z = gx + 0.0, gz + 0.0
            if inside_road(x, z, roads, 0.9):
                continue
            n += 1
            k = gx * 7 + gz * 3 + lv
            if k % 3 == 0:
                h = 0.5 + ((gx + gz + lv) % 3) * 0.2
                roof = ["Roof", "Roof2", "Roof3"][(gx + 2 * gz + lv) % 3]
                out.append(obj("House%d" % n, position=[x, 0, z], rotation=[0, 45 * (k % 2), 0], children=[
                    # No blob shadow: the walls stand on all but a sliver of it.
                    visual("Walls", "Cube", "Building", [0, h / 2, 0], [0.9, h, 0.9]),
                    visual("Door", "Quad", "Trunk", [0, 0.15, -0.451], [0.2, 0.3, 1]),
                    visual("Window", "Quad", "Window", [0.25, h * 0.65, -0.451], [0.18, 0.16, 1]),
                    visual("Roof", "Cone", roof, [0, h + 0.22, 0], [1.1, 0.45, 1.1], segments=12)]))
            elif k % 3 == 1:
                out.append(obj("Tree%d" % n, position=[x + 0.2, 0, z - 0.2], children=[
                    visual("Trunk", "Cylinder", "Trunk", [0, 0.2, 0], [0.12, 0.2, 0.12], segments=6),
                    visual("Crown", "Cone", "Tree", [0, 0.7, 0], [0.7, 0.8, 0.7], shadow=True, segments=10)]))
            else:
                out.append(obj("Bush%d" % n, position=[x - 0.2, 0, z + 0.2], children=[
                    visual("Trunk", "Cylinder", "Trunk", [0, 0.15, 0], [0.1, 0.15, 0.1], segments=6),
                    visual("Crown", "Sphere", "TreeLight", [0, 0.5, 0], [0.65, 0.6, 0.65], shadow=True, segments=8),
                    visual("Crown2", "Sphere", "TreeLight", [0.3, 0.3, 0.25], [0.4, 0.35, 0.4], segments=8)]))
    return out


def start_base(c, x, z, name):
    # Under the pulsing marker: a rim in the crowd's colour and its shape in front of the figures.
    return obj(name, position=[x, 0, z], children=[
        visual("Rim", "Disc", "Dark_" + c, [0, 0.012, 0], [1.55, 1, 1.55], segments=DISC_SEGMENTS),
        visual("Fill", "Disc", "Pad_" + c, [0, 0.014, 0], [1.4, 1, 1.4], segments=DISC_SEGMENTS),
        visual("Badge", "Disc", "Dark_" + c, [0, 0.016, -0.95], [0.5, 1, 0.5], segments=16),
        visual("Symbol", "Plane", "Symbol_" + c, [0, 0.02, -0.95], [0.035, 1, 0.035])])


def road_lines(roads):
    # One object per road: its dashes (0.7 long, every 1.6 from the road's start) are one mesh.
    out = []
    for i, (x, z, w, d) in enumerate(roads):
        along_z = d >= w
        length = d if along_z else w
        n = int(length // 1.6)
        if n == 0:
            continue
        t = -length / 2 + n * 1.6 / 2  # the middle of the dashed stretch
        px, pz = (x, z + t) if along_z else (x + t, z)
        out.append(visual("Line%d" % i, "Dashes", "RoadLine", [px, ROAD_TOP + 0.004, pz], [0.08, 1, n * 1.6],
                          None if along_z else [0, 90, 0], segments=n))
    return out


def board_front(covered):
    """(x0, x1) spans of the board's front edge that the given (x0, x1) spans leave free."""
    free, x = [], -BOARD_HALF_WIDTH
    for a, b in sorted(covered):
        if a > x + 1e-6:
            free.append((x, min(a, BOARD_HALF_WIDTH)))
        x = max(x, b)
    if x < BOARD_HALF_WIDTH - 1e-6:
        free.append((x, BOARD_HALF_WIDTH))
    return [(round(a, 4), round(b, 4)) for a, b in free if b - a > 1e-6]


def level_board(index, level):
    p = "L%d_" % index
    roads = level["roads"]
    # The grass collider is the whole board. Its top is the frame's clear (the scene's Backdrop), so
    # only the board's front face is drawn, between the roads that reach it; a road shows its top.
    children = [
        obj("Ground", id=p + "ground"),
        obj("Base", tag="Base", position=[0, -0.25, 0], scale=[12, 0.5, 19], components=[{"type": "BoxCollider"}]),
    ]
    front = [(x - w / 2, x + w / 2) for x, z, w, d in roads if z - d / 2 <= -BOARD_HALF_DEPTH + 1e-6]
    for i, (x0, x1) in enumerate(board_front(front)):
        children.append(front_face("GrassFront%d" % i, "Grass", x0, x1, -0.1, 0, -BOARD_HALF_DEPTH))
    y0, h = ROAD_TOP - 0.25, 0.5  # the road's slab, whose scale its children inherit
    for i, (x, z, w, d) in enumerate(roads):
        # The collider keeps the road's whole slab; the visible part is its top above the grass.
        top = visual("Top", "Cube", "Road", [0, (ROAD_TOP / 2 - y0) / h, 0], [1, ROAD_TOP / h, 1])
        r = obj("Road%d" % i, tag="Plane", position=[x, y0, z], scale=[w, h, d],
                components=[{"type": "BoxCollider"}], children=[top])
        if z - d / 2 <= -BOARD_HALF_DEPTH + 1e-6:
            r["children"].append(visual("Front", "Quad", "Road", [0, (-0.05 - y0) / h, -0.5], [1, 0.1 / h, 1]))
        children.append(r)
    children.append(obj("RoadLines", children=road_lines(roads)))
    crowd_positions, crowd_templates, targets = [], [], []
    for i, c in enumerate(level["crowds"]):
        color = c["color"]
        children.append(paint_point(color, c["paint"][0], c["paint"][1], "Paint_%s" % color, p + "paint%d" % i))
        children.append(start_base(color, c["at"][0], c["at"][1], "StartBase%d" % i))
        children.append(parking(color, c["parking"][0], c["parking"][1], "Parking_%s" % color, p + "park%d" % i))
        children.append(obj("CrowdPosition%d" % i, id=p + "pos%d" % i,
                            position=[c["at"][0], CROWD_Y, c["at"][1]]))
        crowd_positions.append(ref(p + "pos%d" % i))
        crowd_templates.append(tpl("Crowd_" + color))
        targets.append(ref(p + "park%d" % i))
    children.append(obj("Crowds", id=p + "crowds"))
    obstacles, bulldozer = level_obstacles(p, level)
    children += obstacles
    children += level_coins(p, level)
    children.append(obj("Decor", children=decorations(index, roads + keep_clear(level))))
    car_children, car_layout = level_cars(p, level)
    children += car_children
    layout = {"CROWD_POSITION": crowd_positions, "CROWD_PREFAB": crowd_templates, "TARGET_POINT": targets,
              "SpownOBJ": ref(p + "crowds"), "MainBase": ref(p + "ground"), "Bulldozer": bulldozer}
    return obj("Board", components=[{"type": "LevelLayout", "crowd": layout, "car": car_layout}],
               children=children)


def hint(i, position):
    return obj("Instruction%d" % i, id="hint%d" % i, active=False, position=position,
               components=[{"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 0.4, 0],
                            "isRelative": True, "duration": 0.5, "loops": -1, "loopType": "Yoyo",
                            "isIndependentUpdate": True}],
               children=[visual("Arrow", "Cone", "Hint", [0, 0.9, 0], [0.5, 0.6, 0.5], [180, 0, 0], segments=12)])


def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or anchor, pos, size)


FILL = rect((0, 0), (1, 1))


def label(name, oid, text, transform, size=44, align="MiddleCenter", active=True):
    o = obj(name, transform=transform, components=[
        {"type": "Text", "text": text, "fontSize": size, "alignment": align, "outline": True}])
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def image(name, transform, color, radius=0, children=None, oid=None, softness=0):
    o = obj(name, transform=transform,
            components=[{"type": "Image", "color": color, "cornerRadius": radius, "softness": softness}])
    if children:
        o["children"] = children
    if oid:
        o["id"] = oid
    return o


def button(name, oid, text, transform, color):
    o = image(name, transform, color, 36, [label("Label", None, text, FILL, 46)], oid)
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    return o


def pill(name, transform, children):
    return image(name, transform, "#1E263366", 32, children)


def hud():
    coin_icon = image("CoinIcon", at((0, 0.5), (6, 0), (52, 52), (0, 0.5)), "#F2C94C", 26,
                      [image("Inner", at((0.5, 0.5), (0, 0), (34, 34)), "#E0A82E", 17)])
    return obj("Hud", transform={"type": "RectTransform"}, components=[{"type": "Canvas", "sortingOrder": 1}],
               children=[
                   label("LevelDisplay", "levelText", "Level-01", at((0.5, 1), (0, -34), (360, 80), (0.5, 1)), 58),
                   pill("Coins", at((1, 1), (-24, -38), (190, 64), (1, 1)), [
                       coin_icon,
                       label("CoinDisplay", "coinText", "00", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)),
                             40)]),
                   lives_counter(),
                   settings_cog(),
                   undo_control()])


def lives_counter():
    """The HUD lives pill: the count, then "Full" or the countdown; pressing it opens the refill popup."""
    heart = image("Heart", at((0, 0.5), (6, 0), (52, 52), (0, 0.5)), "#EB5757", 26,
                  [label("Count", "livesCount", "5", FILL, 34)])
    plus = image("Plus", at((1, 0.5), (-8, 0), (36, 36), (1, 0.5)), "#27AE60", 18,
                 [label("Sign", None, "+", FILL, 32)], oid="livesPlus")
    plus["active"] = False
    full = label("LivesFull", "livesFull", "Full", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)), 30)
    timer = obj("LivesTimer", id="livesTimer", active=False, transform=rect((0, 0), (1, 1)),
                children=[label("Time", "timeText", "10:00", rect((0, 0), (1, 1), (0.5, 0.5), (6, 0), (-110, 0)),
                                26)])
    o = pill("Lives", at((0, 1), (24, -38), (190, 64), (0, 1)), [lives_shine(), heart, full, timer, plus])
    o["id"] = "livesBtn"
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    o["components"].append({"type": "CoinView", "lifeCountTxt": ref("livesCount"), "lifeFulltxt": ref("timeText"),
                            "addLiveBtn": ref("livesBtn"), "showFullText": ref("livesFull"),
                            "Levelcounter": ref("livesTimer"), "Plus_BTN_Obj": ref("livesPlus")})
    return o


def panel(name, oid, title, title_color, body, title_width=None):
    """title_width: the title's own span inside the ribbon (centred), for a ribbon with decorations on
    its ends; the title then shrinks to fit it."""
    if title_width is None:
        title = label("Title", None, title, FILL, 56)
    else:
        title = label("Title", None, title, rect((0, 0), (1, 1), size=(title_width - RIBBON_WIDTH, 0)), 56)
        title["components"][0].update({"bestFit": True, "minFontSize": 30})
    card = image("Card", at((0.5, 0.5), (0, 0), (600, 640)), "#FFFFFF", 40, [
        image("Ribbon", at((0.5, 1), (0, 40), (RIBBON_WIDTH, 110), (0.5, 1)), title_color, 30, [title])] + body)
    shadow = image("Shadow", at((0.5, 0.5), (0, -12), (620, 660)), "#00000055", 48, softness=24)
    return obj(name, id=oid, active=False, transform=FILL, components=[{"type": "Canvas", "sortingOrder": 2}],
               children=[image("Dim", FILL, "#00000066"), shadow, card])


# The needle's bands in degrees (from, to), positive to the left; the gaps on the right pay nothing.
NEEDLE_BANDS = [((20, 14), "#F2994A", "2x"), ((14, 5), "#27AE60", "2.5x"), ((5, -4), "#2F80ED", "3x"),
                ((-5, -13), "#27AE60", "2.5x"), ((-14, -20), "#F2994A", "2x")]
# Card units. The needle turns about a point far below it, like a long gauge arm. Interface layout
# keeps every rect upright, so the bands step down towards the ends and the needle slides along its
# arc: its tip reaches into the lower part of each band and the multiplier sits in the upper part,
# out of the needle's reach at every angle.
GAUGE_TOP_Y = 180  # middle of the middle band
NEEDLE_RADIUS = 440  # from the turning point to the middle of the bands
NEEDLE_PIVOT_Y = GAUGE_TOP_Y - NEEDLE_RADIUS
BAND_HEIGHT = 64
MULT_HEIGHT = 28  # the multiplier's strip along the top of its band
NEEDLE_LENGTH = 50
NEEDLE_TIP = NEEDLE_RADIUS - 10  # the tip's distance from the turning point
NEEDLE_ARM = NEEDLE_TIP - NEEDLE_LENGTH / 2  # to the needle's middle, which GaugeNeedle places


def meter_band(i, angles, colour, text):
    a, b = angles
    mid = math.radians((a + b) / 2)
    width = NEEDLE_RADIUS * math.radians(a - b) - 2
    pos = (round(-NEEDLE_RADIUS * math.sin(mid), 2), round(NEEDLE_PIVOT_Y + NEEDLE_RADIUS * math.cos(mid), 2))
    mult = label("Mult", None, text, at((0.5, 1), (0, -3), (round(width - 6, 2), MULT_HEIGHT)), 22)
    mult["components"][0].update({"bestFit": True, "minFontSize": 12})
    o = image("Band%d" % i, at((0.5, 0.5), pos, (round(width, 2), BAND_HEIGHT)), colour, 8, [mult])
    o["rotation"] = [0, 0, (a + b) / 2]
    return o


def win_panel():
    gauge = image("Gauge", at((0.5, 0.5), (0, GAUGE_TOP_Y - 22), (350, 136)), "#1E263318", 24)
    bands = [meter_band(i, *band) for i, band in enumerate(NEEDLE_BANDS)]
    needle = obj("Needle", id="needle", transform=at((0.5, 0.5), (0, NEEDLE_PIVOT_Y + NEEDLE_ARM), (10, NEEDLE_LENGTH)),
                 rotation=[0, 0, -20], components=[
                     {"type": "Image", "color": "#1E2633", "cornerRadius": 5},
                     {"type": "GaugeNeedle", "turningPoint": [0, NEEDLE_PIVOT_Y], "radius": NEEDLE_ARM},
                     {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, 20],
                      "duration": 0.8, "loops": -1, "loopType": "Yoyo", "easeType": "InOutSine"}])
    title_width = 2 * (STAR_X - STAR_SIZE / 2 - TITLE_GAP)
    return panel("WinPanel", "winPanel", "Level Complete!", "#27AE60", [gauge] + bands + [
        needle,
        label("CoinTXT", "coinTxt", "100", at((0.5, 0.5), (0, 66), (300, 56)), 40),
        image("Reward", at((0.5, 0.5), (0, -6), (260, 80)), "#1E263322", 30, [
            image("CoinIcon", at((0, 0.5), (14, 0), (54, 54), (0, 0.5)), "#F2C94C", 27),
            label("CoinTXT1", "coinTxt1", "50", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)), 50)]),
        button("CollectButton", "collectBtn", "Collect", at((0.5, 0), (0, 150), (400, 100), (0.5, 0)), "#F2994A"),
        button("NoThanksButton", "noThanksBtn", "No thanks", at((0.5, 0), (0, 40), (300, 86), (0.5, 0)),
               "#9AA4AF")] + ribbon_stars(), title_width)


def fail_panel():
    return panel("FailPanel", "failPanel", "Level Failed", "#EB5757", [
        label("Message", None, "Watch out for the traffic!", at((0.5, 0.5), (0, 110), (540, 140)), 34),
        button("RetryButton", "retryBtn", "Retry", at((0.5, 0), (0, 170), (400, 110), (0.5, 0)), "#27AE60"),
        button("SkipButton", "skipBtn", "Skip", at((0.5, 0), (0, 40), (300, 96), (0.5, 0)), "#F2994A")])


SOUNDS = [("Playarea_BG", "music.wav", {"loop": True, "music": True, "volume": 0.5}),
          ("BTN_Sound", "click.wav", {}), ("Win_Dialog", "win.wav", {}), ("Fail_dialog", "fail.wav", {}),
          ("Horn", "horn.wav", {}), ("Car_Move", "engine.wav", {}),
          ("Walking", "footsteps.wav", {"loop": True, "volume": 0.7}), ("ColorBTN", "paint.wav", {}),
          ("BridgeCreate", "bridge.wav", {}), ("BombBlast", "blast.wav", {})]


def refill_popup():
    """The refill-lives popup: one heart per life left, a life for 100 coins, all lives for an ad."""
    hearts = [image("Heart%d" % i, at((0.5, 0.5), (-200 + 100 * i, 130), (84, 84)), "#EB5757", 42,
                    [image("Shine", at((0.5, 0.5), (-14, 14), (22, 22)), "#FFFFFF88", 11)], oid="heart%d" % i)
              for i in range(5)]
    slots = [image("Slot%d" % i, at((0.5, 0.5), (-200 + 100 * i, 130), (84, 84)), "#1E263322", 42) for i in range(5)]
    buy = image("BuyLifeButton", at((0.5, 0), (0, 170), (420, 104), (0.5, 0)), "#27AE60", 36, [
        label("Label", None, "+1 Life", rect((0, 0), (1, 1), (0.5, 0.5), (-50, 0), (-120, 0)), 44),
        image("CoinIcon", at((1, 0.5), (-110, 0), (44, 44), (1, 0.5)), "#F2C94C", 22),
        label("Price", None, "100", at((1, 0.5), (-20, 0), (90, 60), (1, 0.5)), 40)], oid="buyLifeBtn")
    buy["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    ad = image("AdLivesButton", at((0.5, 0), (0, 44), (420, 104), (0.5, 0)), "#F2994A", 36, [
        image("AdBadge", at((0, 0.5), (24, 0), (60, 48), (0, 0.5)), "#1E2633", 14, [label("Ad", None, "AD", FILL, 26)]),
        label("RVLifeBtnTxt", "rvLifeText", "5 MORE", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-90, 0)), 44)],
        oid="adLivesBtn")
    ad["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    close = button("CloseButton", "refillCloseBtn", "X", at((1, 1), (10, 10), (84, 84), (0.5, 0.5)), "#EB5757")
    body = slots + hearts + [
        label("Message", None, "Get back in the game!", at((0.5, 0.5), (0, 30), (540, 80)), 38),
        buy, ad, close]
    popup = panel("RefillLives", "refillLives", "More Lives", "#EB5757", body)
    popup["components"] = [{"type": "Canvas", "sortingOrder": 3}]
    return popup


def sound_manager():
    sources = []
    for field, clip, extra in SOUNDS:
        src = {"type": "AudioSource", "clip": clip}
        src.update(extra)
        sources.append(obj(field, id="snd_" + field, components=[src]))
    return obj("SoundManager", components=[
        {"type": "Sound_Manager", **{field: ref("snd_" + field) for field, _, _ in SOUNDS}}], children=sources)


def ad_glue():
    # Each keeps its first copy and survives the reloads of this scene, so one serves the whole run.
    return [obj(name, components=[{"type": name}])
            for name in ("ADS_Manager", "Halcyra_ADS_Manager", "FB_init_SDK")]


def confetti():
    colours = [MAIN[c] for c in COLORS] + ["#F2C94C"]
    # The root's burst is the one the controller knows; the children add the other colours.
    return obj("WinParticle", id="winFx", active=False, position=[0, 1, -2], components=[particles(
        "#FFFFFF", burstCount=30, startLifetime=1.8, startSpeed=9, startSize=0.18, spread=35, gravity=9)],
        children=[
        obj("Confetti%d" % i, position=[-3 + 1.2 * i, 0, 0], components=[particles(
            col, burstCount=30, startLifetime=1.8, startSpeed=9, startSize=0.22, spread=35, gravity=9,
            endColor=mix(col, "#FFFFFF", 0.3))]) for i, col in enumerate(colours)])


def frame(inner_w, inner_d, outer_w, outer_d):
    """(x, z, width, depth) of the four strips between a centred inner and outer rectangle."""
    side, end = (outer_w - inner_w) / 2, (outer_d - inner_d) / 2
    xs, zs = (outer_w - side) / 2, (outer_d - end) / 2
    return [(-xs, 0, side, outer_d), (xs, 0, side, outer_d), (0, -zs, inner_w, end), (0, zs, inner_w, end)]


MEADOW_SIZE = 400  # square, centred on the board: past every edge of the view
# Drawn without depth, the meadow lies level with the kerb's top and a little under its outer edge:
# lower, or nearer the board, it would show in front of the board's far edge, where the grass is only
# the clear and hides nothing.
MEADOW_INNER = (2 * BOARD_KERB_HALF_WIDTH - 0.2, 2 * BOARD_KERB_HALF_DEPTH - 0.2)


def behind_board_edge(x, z, y):
    """Where the camera's line of sight past the board's top edge at (x, 0, z) meets height y below
    it: lower ground nearer the board than that is hidden by the board."""
    (cx, cy, cz), _ = scene_camera()
    t = (cy - y) / cy
    return cx + (x - cx) * t, cz + (z - cz) * t


def kerb_faces(material):
    """The kerb round the board (a frame of slabs) as the faces the camera can see: the tops, from
    where the board's edge stops hiding them, and the front. The inner sides stand against the board
    and the outer ones face away."""
    kx, kz, bz = BOARD_KERB_HALF_WIDTH, BOARD_KERB_HALF_DEPTH, BOARD_HALF_DEPTH
    y0, y1 = KERB_Y
    # The grass is the frame's clear and hides nothing, so the kerb must not reach under the board.
    sx, _ = behind_board_edge(BOARD_HALF_WIDTH, 0, y1)
    _, sz = behind_board_edge(0, BOARD_HALF_DEPTH, y1)
    return [top_face("KerbLeft", material, -kx, -sx, -kz, kz, y1),
            top_face("KerbRight", material, sx, kx, -kz, kz, y1),
            top_face("KerbNear", material, -sx, sx, -kz, -bz, y1),
            top_face("KerbFar", material, -sx, sx, sz, kz, y1),
            front_face("KerbFront", material, -kx, kx, y0, y1, -kz)]


def scene_camera():
    """(position, pitch) of the game camera."""
    # 35 units from the board centre, pitched down 57 degrees: the whole 12 x 19 board and the road out
    # fit a 720 x 1280 portrait frame at a 40 degree vertical field of view, with room for the HUD and
    # the banner.
    pitch = 57.0
    dist = 35.0
    fwd = (0.0, -math.sin(math.radians(pitch)), math.cos(math.radians(pitch)))
    centre = (0.0, 0.0, 0.4)
    return [round(centre[i] - fwd[i] * dist, 3) for i in range(3)], pitch


def scene(levels):
    cam_pos, pitch = scene_camera()
    objects = [
        obj("Main Camera", id="camera", tag="MainCamera", position=cam_pos, rotation=[pitch, 0, 0],
            components=[{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 200,
                         "backgroundColor": "#BFE3F2"},
                        {"type": "TweenAnimation", "animationType": "ShakePosition", "duration": 0.45,
                         "shakeStrength": 0.35, "autoPlay": False, "autoKill": False, "id": "shake"}]),
    ]
    # The board's grass, the largest level surface in view, is painted by the frame's clear (a
    # Backdrop). The meadow round it is a frame of strips drawn first and without depth, and of the
    # kerb only the faces that can show are drawn: on a software rasteriser every hidden layer still
    # costs about as much as a visible one.
    objects.append(obj("BoardGrass", components=[{"type": "Backdrop", "material": "Grass"}]))
    envs = [obj("Environment%d" % i, id="env%d" % i, active=(i == 0),
                children=[top_face("Meadow%d" % k, "Environment%d" % i, x - sx / 2, x + sx / 2, z - sz / 2,
                                   z + sz / 2, KERB_Y[1])
                          for k, (x, z, sx, sz) in enumerate(frame(*MEADOW_INNER, MEADOW_SIZE, MEADOW_SIZE))])
            for i in range(2)]
    # Every level turns exactly one kerb on; one left on from the scene would lie under another.
    roads = [obj("Road%d" % i, id="road%d" % i, active=False, children=kerb_faces("RoadVariant%d" % i))
             for i in range(4)]
    objects += envs + roads
    # Each board is a template of its own, built only when its level is played: a scene that built all
    # forty boards took longer to load than a frame lasts. The spawner's layouts start empty and the
    # board fills its own in when it is built.
    boards = os.path.join(CONTENT, "templates", BOARD_FOLDER)
    for stale in glob.glob(os.path.join(boards, "*.json")):
        os.remove(stale)
    for i, lv in enumerate(levels):
        write("templates/%s/%s.json" % (BOARD_FOLDER, lv["name"]), level_board(i, lv))
    # Fewer boards than 22 fill the slots in turn, so the wrap to index 21 always lands on a real board.
    slots = [i % len(levels) for i in range(max(LEVEL_SLOTS, len(levels)))]
    objects += [obj(levels[s]["name"], id="L%d_level" % i, active=False, components=[
        {"type": "LevelBoard", "board": "%s/%s" % (BOARD_FOLDER, levels[s]["name"]), "levelIndex": i,
         "levelManager": ref("levelManager")}]) for i, s in enumerate(slots)]
    level_list = [ref("L%d_level" % i) for i in range(len(slots))]
    crowd_layouts = [{} for _ in slots]
    car_layouts = [{} for _ in slots]
    first = levels[0]["crowds"][0]
    # The hints belong to level numbers 1, 3, 12 and 29; each points where its level says.
    def hint_at(number):
        lv = levels[slots[number - 1]] if number <= len(slots) else {}
        x, z = lv.get("hint", [0, 0])
        return [x, 0, z]
    objects += [hint(0, [first["at"][0], 0, first["at"][1]]), hint(1, hint_at(3)), hint(2, hint_at(12)),
                hint(3, hint_at(29))]
    objects += [
        obj("LevelSpawner", id="spawner", components=[
            {"type": "LevelManager", "id": "levelManager", "camera": ref("camera"),
             "_crowdManager": crowd_layouts, "_carManager": car_layouts}]),
        obj("InputController", components=[{"type": "MouseController", "cam": ref("camera"), "RayLimit": 60}]),
        sound_manager(),
        *ad_glue(),
        hud(),
        win_panel(),
        fail_panel(),
        settings_panel(),
        refill_popup(),
        obj("RefillPopup", components=[{"type": "PopupRefillLives", "coinBtn": ref("buyLifeBtn"),
            "closeBtn": ref("refillCloseBtn"), "adBtn": ref("adLivesBtn"),
            "hearts": [ref("heart%d" % i) for i in range(5)]}]),
        confetti(),
        obj("GiveOneLife", id="lifeFx", position=[-4, 2, 8], components=[particles(
            "#EB5757", playOnAwake=False, burstCount=20, startLifetime=0.8, startSpeed=2.5, startSize=0.25,
            spread=180, gravity=0)]),
        obj("Coins", id="coinParent"),
        obj("CoinStart", id="coinStart", position=[0, 2, 0]),
        obj("CoinEnd", id="coinEnd", position=[5, 2, 9]),
        obj("GameController", components=[
            {"type": "LivesManager"},
            {"type": "Analytics_Init"},
            {"type": "GameController", "Environment": [ref("env0"), ref("env1")],
             "Road": [ref("road%d" % i) for i in range(4)], "levelManager": ref("levelManager"),
             "camera": ref("camera"), "WinParticle": ref("winFx"), "BlastEffect_Prefeb": tpl("BlastEffect"),
             "Instruction": [ref("hint%d" % i) for i in range(4)], "GiveOneLife": ref("lifeFx"),
             "coinPrefab": tpl("Coin"), "coinParent": ref("coinParent"), "coinStart": ref("coinStart"),
             "coinEnd": ref("coinEnd"), "moveDuration": 0.8, "moveEase": "InOutQuad", "coinAmount": 10,
             "totalDelay": 1, "levelList": level_list, "LevelDisplay": ref("levelText"),
             "CoinDisplay": ref("coinText"), "CoinTXT": ref("coinTxt"), "CoinTXT1": ref("coinTxt1"),
             "textTime": ref("timeText"), "RVLifeBtnTxt": ref("rvLifeText"), "FailPanel": ref("failPanel"),
             "WinPanel": ref("winPanel"), "SettingPanel": ref("settingPanel"), "RefillLives": ref("refillLives"),
             "collectButton": ref("collectBtn"), "NoThnxButton": ref("noThanksBtn"),
             "RetryButton": ref("retryBtn"), "SkipButton": ref("skipBtn"), "CoinPointer": ref("needle")}]),
    ]
    write("scenes/GamePlay.json", {"objects": objects})


def read_all_levels():
    """The boards of src/*.level in the play order that order.txt names (one level name a line)."""
    by_name = {lv["name"]: lv for lv in levelsrc.read_levels(os.path.join(LEVELS, "src"))}
    order_path = os.path.join(LEVELS, "order.txt")
    order = []
    with open(order_path) as f:
        for n, line in enumerate(f, 1):
            name = line.split("#", 1)[0].strip()
            if not name:
                continue
            if name not in by_name:
                raise ContentError(order_path, n, "no level is named %s" % name)
            if name in order:
                raise ContentError(order_path, n, "%s is listed twice" % name)
            order.append(name)
    unused = sorted(set(by_name) - set(order))
    if unused:
        raise ContentError(order_path, n, "levels not in the play order: %s" % ", ".join(unused))
    levels = []
    for name in order:
        lv = dict(by_name[name])
        lv.pop("source", None)
        levels.append(lv)
    return levels


def main():
    levels = read_all_levels()
    materials()
    obstacle_materials()
    pickup_materials()
    templates()
    obstacle_templates()
    pickup_templates()
    car_templates(levels)
    scene(levels)


if __name__ == "__main__":
    main()
