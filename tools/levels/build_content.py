#!/usr/bin/env python3
"""Builds the game's materials, templates and the GamePlay scene from levels.json.

Run from anywhere: python3 tools/levels/build_content.py
The level boards are laid out by hand in levels.json; this script only spells them out as scene
objects, so the scene, the templates and the colours cannot drift apart.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
from icons import icons  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "content")
LEVELS = os.path.join(CONTENT, "levels")

COLORS = ["Blue", "Red", "Orange", "Pink", "Green"]
MAIN = {"Blue": "#2F80ED", "Red": "#EB5757", "Orange": "#F2994A", "Pink": "#E86FB5", "Green": "#27AE60"}
DARK = {"Blue": "#1B4F9C", "Red": "#A83232", "Orange": "#B86A25", "Pink": "#A8477F", "Green": "#197541"}
NEUTRAL = "#D8DEE6"
LEVEL_SLOTS = 22  # the list wraps to index 21, so it must hold at least 22 entries
ROAD_TOP = 0.01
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
        "Roof2": {"color": "#7D8B96"},
        "Roof3": {"color": "#9C7B62"},
        "TreeLight": {"color": "#58A648"},
        "Window": {"color": "#7FA7C9"},
        "ParkingP": {"color": "#FFFFFF", "texture": "materials/icons/parking-p.png", "lit": False,
                     "transparent": True, "sortOrder": 0},
        "RoadEdge": {"color": "#B9B1A6"},
        "Grass": {"color": "#6FBF5A"},
        "GrassDark": {"color": "#4E9A3E"},
        "Building": {"color": "#F4EDE1"},
        "Roof": {"color": "#B86A58"},
        "Tree": {"color": "#3E8E41"},
        "Trunk": {"color": "#8A5A3C"},
        "Marker": {"color": "#FFFFFF", "texture": "circle", "lit": False, "transparent": True, "sortOrder": -2},
        "Spark": {"color": "#FFF4C2", "lit": False},
        "Coin": {"color": "#F2C94C"},
        "Hint": {"color": "#FFFFFF", "lit": False, "transparent": True},
        "Environment0": {"color": "#5FAE4E"},
        "Environment1": {"color": "#8FBF6A"},
        "RoadVariant0": {"color": "#B9B1A6"},
        "RoadVariant1": {"color": "#A9A39A"},
        "RoadVariant2": {"color": "#C2B8A3"},
        "RoadVariant3": {"color": "#9FA6AD"},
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
        children=[visual("Glow", "Disc", "Paint_" + c, [0, 0.015, 0], [2.4, 1, 2.4]),
                  visual("Rim", "Disc", "Dark_" + c, [0, 0.02, 0], [1.35, 1, 1.35]),
                  visual("Pad", "Disc", "Pad_" + c, [0, 0.025, 0], [1.15, 1, 1.15]),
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
        visual("Rim", "Disc", "Dark_" + c, [0, 0.012, 0], [1.55, 1, 1.55]),
        visual("Fill", "Disc", "Pad_" + c, [0, 0.014, 0], [1.4, 1, 1.4]),
        visual("Badge", "Disc", "Dark_" + c, [0, 0.016, -0.95], [0.5, 1, 0.5]),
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


def grass_blocks(roads, width=12.0, depth=19.0):
    """(x, z, width, depth) rectangles covering the board except the roads, in few pieces."""
    xs = sorted({-width / 2, width / 2} | {min(max(v, -width / 2), width / 2)
                                           for x, _, w, _ in roads for v in (x - w / 2, x + w / 2)})
    zs = sorted({-depth / 2, depth / 2} | {min(max(v, -depth / 2), depth / 2)
                                           for _, z, _, d in roads for v in (z - d / 2, z + d / 2)})
    def free(i, j):
        cx, cz = (xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2
        return not inside_road(cx, cz, roads)
    # Runs of free cells along x in each row, then runs of equal spans stacked along z.
    rows = []
    for j in range(len(zs) - 1):
        spans, i = [], 0
        while i < len(xs) - 1:
            if free(i, j):
                k = i
                while k + 1 < len(xs) - 1 and free(k + 1, j):
                    k += 1
                spans.append((xs[i], xs[k + 1]))
                i = k + 1
            else:
                i += 1
        rows.append(spans)
    blocks, open_spans = [], {}
    for j, spans in enumerate(rows + [[]]):
        for span in list(open_spans):
            if span not in spans:
                z0 = open_spans.pop(span)
                blocks.append(((span[0] + span[1]) / 2, (z0 + zs[j]) / 2, span[1] - span[0], zs[j] - z0))
        for span in spans:
            open_spans.setdefault(span, zs[j])
    return [tuple(round(v, 4) for v in b) for b in blocks if b[2] > 1e-6 and b[3] > 1e-6]


def level_object(index, level):
    p = "L%d_" % index
    roads = level["roads"]
    # The grass collider is the whole board; its visible blocks leave out what the roads cover.
    children = [
        obj("Ground", id=p + "ground"),
        obj("Base", tag="Base", position=[0, -0.25, 0], scale=[12, 0.5, 19], components=[{"type": "BoxCollider"}]),
    ]
    for i, (x, z, w, d) in enumerate(grass_blocks(roads)):
        children.append(visual("Grass%d" % i, "Cube", "Grass", [x, -0.25, z], [w, 0.5, d]))
    for i, (x, z, w, d) in enumerate(roads):
        r = visual("Road%d" % i, "Cube", "Road", [x, ROAD_TOP - 0.25, z], [w, 0.5, d])
        r["tag"] = "Plane"
        r["components"].insert(0, {"type": "BoxCollider"})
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
    children.append(obj("Decor", children=decorations(index, roads)))
    layout = {"CROWD_POSITION": crowd_positions, "CROWD_PREFAB": crowd_templates, "TARGET_POINT": targets,
              "SpownOBJ": ref(p + "crowds"), "MainBase": ref(p + "ground"), "Bulldozer": None}
    return obj(level["name"], id=p + "level", active=False, children=children), layout


def hint(i, position):
    return obj("Instruction%d" % i, id="hint%d" % i, active=False, position=position,
               components=[{"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 0.4, 0],
                            "isRelative": True, "duration": 0.5, "loops": -1, "loopType": "Yoyo",
                            "isIndependentUpdate": True}],
               children=[visual("Arrow", "Cone", "Hint", [0, 0.9, 0], [0.5, 0.6, 0.5], [180, 0, 0])])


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
                   lives_counter()])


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
    o = pill("Lives", at((0, 1), (24, -38), (190, 64), (0, 1)), [heart, full, timer, plus])
    o["id"] = "livesBtn"
    o["components"].append({"type": "Button", "pressedColor": "#C8C8C8"})
    o["components"].append({"type": "CoinView", "lifeCountTxt": ref("livesCount"), "lifeFulltxt": ref("timeText"),
                            "addLiveBtn": ref("livesBtn"), "showFullText": ref("livesFull"),
                            "Levelcounter": ref("livesTimer"), "Plus_BTN_Obj": ref("livesPlus")})
    return o


def panel(name, oid, title, title_color, body):
    card = image("Card", at((0.5, 0.5), (0, 0), (600, 640)), "#FFFFFF", 40, [
        image("Ribbon", at((0.5, 1), (0, 40), (520, 110), (0.5, 1)), title_color, 30,
              [label("Title", None, title, FILL, 56)])] + body)
    shadow = image("Shadow", at((0.5, 0.5), (0, -12), (620, 660)), "#00000055", 48, softness=24)
    return obj(name, id=oid, active=False, transform=FILL, components=[{"type": "Canvas", "sortingOrder": 2}],
               children=[image("Dim", FILL, "#00000066"), shadow, card])


# The needle's bands in degrees (from, to), positive to the left; the gaps on the right pay nothing.
NEEDLE_BANDS = [((20, 14), "#F2994A", "2x"), ((14, 5), "#27AE60", "2.5x"), ((5, -4), "#2F80ED", "3x"),
                ((-5, -13), "#27AE60", "2.5x"), ((-14, -20), "#F2994A", "2x")]
NEEDLE_PIVOT_Y = -230  # card units: the needle turns about a point far below it, like a long gauge arm
NEEDLE_RADIUS = 385    # from the turning point to the middle of the bands


def meter_band(i, angles, colour, text):
    a, b = angles
    mid = math.radians((a + b) / 2)
    width = NEEDLE_RADIUS * math.radians(a - b) - 2
    pos = (round(-NEEDLE_RADIUS * math.sin(mid), 2), round(NEEDLE_PIVOT_Y + NEEDLE_RADIUS * math.cos(mid), 2))
    o = image("Band%d" % i, at((0.5, 0.5), pos, (round(width, 2), 62)), colour, 8,
              [label("Mult", None, text, FILL, 22)])
    o["rotation"] = [0, 0, (a + b) / 2]
    return o


def win_panel():
    gauge = image("Gauge", at((0.5, 0.5), (0, NEEDLE_PIVOT_Y + NEEDLE_RADIUS - 6), (330, 104)), "#1E263318", 24)
    bands = [meter_band(i, *band) for i, band in enumerate(NEEDLE_BANDS)]
    needle = obj("Needle", id="needle", transform=at((0.5, 0.5), (0, NEEDLE_PIVOT_Y + NEEDLE_RADIUS), (10, 92)),
                 rotation=[0, 0, -20], components=[
                     {"type": "Image", "color": "#1E2633", "cornerRadius": 5},
                     {"type": "GaugeNeedle", "turningPoint": [0, NEEDLE_PIVOT_Y], "radius": NEEDLE_RADIUS},
                     {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, 20],
                      "duration": 0.8, "loops": -1, "loopType": "Yoyo", "easeType": "InOutSine"}])
    return panel("WinPanel", "winPanel", "Level Complete!", "#27AE60", [gauge] + bands + [
        needle,
        label("CoinTXT", "coinTxt", "100", at((0.5, 0.5), (0, 82), (300, 56)), 40),
        image("Reward", at((0.5, 0.5), (0, 4), (260, 80)), "#1E263322", 30, [
            image("CoinIcon", at((0, 0.5), (14, 0), (54, 54), (0, 0.5)), "#F2C94C", 27),
            label("CoinTXT1", "coinTxt1", "50", rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-70, 0)), 50)]),
        button("CollectButton", "collectBtn", "Collect", at((0.5, 0), (0, 150), (400, 100), (0.5, 0)), "#F2994A"),
        button("NoThanksButton", "noThanksBtn", "No thanks", at((0.5, 0), (0, 40), (300, 86), (0.5, 0)),
               "#9AA4AF")])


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


def scene_camera():
    """(position, pitch) of the game camera."""
    # 30 units from the board centre, pitched down 57 degrees: the whole 12 x 19 board fits a
    # 720 x 1280 portrait frame at a 40 degree vertical field of view, with room for the HUD and banner.
    pitch = 57.0
    dist = 30.0
    fwd = (0.0, -math.sin(math.radians(pitch)), math.cos(math.radians(pitch)))
    centre = (0.0, 0.0, -0.6)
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
    # The meadow reaches past every edge of the view, so the clear paints it (a Backdrop), and the
    # kerb is a frame around the board, not a slab under it: on a software rasteriser every hidden
    # full-screen layer still costs about as much as a visible one.
    envs = [obj("Environment%d" % i, id="env%d" % i, active=(i == 0),
                components=[{"type": "Backdrop", "material": "Environment%d" % i}])
            for i in range(2)]
    roads = [obj("Road%d" % i, id="road%d" % i, active=(i == 0),
                 # From the meadow's level (-0.52) up to just below the board.
                 children=[visual("Kerb%d" % k, "Cube", "RoadVariant%d" % i, [x, -0.285, z], [sx, 0.47, sz])
                           for k, (x, z, sx, sz) in enumerate(frame(12, 19, 12.6, 19.6))])
             for i in range(4)]
    objects += envs + roads
    level_objs, layouts = [], []
    for i, lv in enumerate(levels):
        o, layout = level_object(i, lv)
        level_objs.append(o)
        layouts.append(layout)
    objects += level_objs
    # Five boards fill the 22 slots in turn, so the wrap to index 21 always lands on a real board.
    slots = [i % len(levels) for i in range(LEVEL_SLOTS)]
    level_list = [ref("L%d_level" % s) for s in slots]
    crowd_layouts = [layouts[s] for s in slots]
    car_layouts = [{"CAR_POSITION": [], "CAR_PREFAB": [], "SpownOBJ": None} for _ in slots]
    first = levels[0]["crowds"][0]
    objects += [hint(0, [first["at"][0], 0, first["at"][1]]), hint(1, [0, 0, 0]), hint(2, [0, 0, 0]),
                hint(3, [0, 0, 0])]
    objects += [
        obj("LevelSpawner", id="spawner", components=[
            {"type": "LevelManager", "id": "levelManager", "camera": ref("camera"),
             "_crowdManager": crowd_layouts, "_carManager": car_layouts}]),
        obj("InputController", components=[{"type": "MouseController", "cam": ref("camera"), "RayLimit": 60}]),
        sound_manager(),
        hud(),
        win_panel(),
        fail_panel(),
        obj("SettingPanel", id="settingPanel", active=False),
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


def main():
    with open(os.path.join(LEVELS, "levels.json")) as f:
        levels = json.load(f)["levels"]
    materials()
    templates()
    scene(levels)


if __name__ == "__main__":
    main()
