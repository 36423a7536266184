#!/usr/bin/env python3
"""Builds the game's materials, templates and the GamePlay scene from levels.json.

Run from anywhere: python3 tools/levels/build_content.py
The level boards are laid out by hand in levels.json; this script only spells them out as scene
objects, so the scene, the templates and the colours cannot drift apart.
"""
import json
import math
import os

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
        "Road": {"color": "#CFC8BE"},
        "RoadEdge": {"color": "#B9B1A6"},
        "Grass": {"color": "#6FBF5A"},
        "GrassDark": {"color": "#4E9A3E"},
        "Building": {"color": "#F4EDE1"},
        "Roof": {"color": "#C9675B"},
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
    for name, body in m.items():
        write("materials/%s.json" % name, body)


# ---- object helpers ----
def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def visual(name, mesh, material, position=None, scale=None, rotation=None, shadow=False):
    o = obj(name, components=[{"type": "MeshFilter", "mesh": mesh},
                              {"type": "MeshRenderer", "material": material, "castShadow": shadow}])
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
FIGURE_SPOTS = [(0, 0), (-0.22, 0.14), (0.22, 0.14), (-0.2, -0.17), (0.2, -0.17), (0, 0.3)]


def figure(i, x, z):
    return obj("Figure%d" % i, id="figure%d" % i, position=[x, 0, z],
               components=[
                   {"type": "Crowd_Manager", "id": "figman%d" % i, "skinObject": ref("figure%d" % i),
                    "NEW_Matirial": ["Figure_" + c for c in COLORS], "Matirial_POS": 0},
                   {"type": "FigureAnimator"}],
               children=[visual("Body", "Capsule", "FigureNeutral", [0, 0.12, 0], [0.14, 0.1, 0.14], shadow=True),
                         visual("Head", "Sphere", "Skin", [0, 0.28, 0], [0.13, 0.13, 0.13])])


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
        children=[obj("DrawFx", id="fx", components=[{"type": "ParticleEffect", "duration": 0.4, "spread": 0.3}],
                      children=[visual("Spark%d" % i, "Sphere", "Spark", scale=[0.08, 0.08, 0.08])
                                for i in range(4)])])


def start_marker_template():
    # The crowd turns the marker 90 degrees about x, so its disc is laid the other way up here.
    return obj("StartMarker", components=[
        {"type": "StartMarker", "image": ref("img"), "scaleEase": "OutQuad"},
        {"type": "BoxCollider", "size": [1.2, 1.2, 0.1]}],
        children=[obj("Image", id="img", position=[0, 0, -0.015], rotation=[-90, 0, 0], scale=[1.2, 1, 1.2],
                      components=[{"type": "MeshFilter", "mesh": "Disc"},
                                  {"type": "MeshRenderer", "material": "Marker"}])])


def collision_effect_template():
    return obj("CollisionEffect", components=[{"type": "ParticleEffect", "duration": 0.6, "spread": 0.9}],
               children=[visual("Puff%d" % i, "Sphere", "Spark", scale=[0.14, 0.14, 0.14]) for i in range(8)])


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
        o = visual(name, mesh, mat, pos, scale, shadow=name == "Pelvis")
        o["components"] = comps + o["components"]
        bones.append(o)
    return obj("Ragdoll_" + c, components=[{"type": "RagdollEnabler", "RagdollRoot": ref("bones")}],
               children=[obj("Bones", id="bones", children=bones)])


def paint_point(c, x, z, name="PaintPoint", oid=None):
    o = obj(name, tag="Paint", position=[x, 0, z], components=[
        {"type": "colorPoint_Manager", "colorType": c},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0], "size": [1.4, 0.2, 1.4]}],
        children=[visual("Pad", "Disc", "Paint_" + c, [0, 0.02, 0], [1.5, 1, 1.5])])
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
                  visual("Post", "Cylinder", "Dark_" + c, [0.95, 0.25, 0.75], [0.08, 0.25, 0.08])])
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
    write("templates/Coin.json", visual("Coin", "Cylinder", "Coin", scale=[0.5, 0.05, 0.5], rotation=[90, 0, 0]))
    write("templates/BlastEffect.json",
          obj("BlastEffect", components=[{"type": "ParticleEffect", "duration": 0.8, "spread": 2.0}],
              children=[visual("Debris%d" % i, "Cube", "Spark", scale=[0.2, 0.2, 0.2]) for i in range(10)]))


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
            if (gx * 7 + gz * 3 + lv) % 3 == 0:
                h = 0.5 + ((gx + gz + lv) % 3) * 0.25
                out.append(obj("House%d" % n, position=[x, 0, z], children=[
                    visual("Walls", "Cube", "Building", [0, h / 2, 0], [1.0, h, 1.0], shadow=True),
                    visual("Roof", "Cone", "Roof", [0, h + 0.25, 0], [1.2, 0.5, 1.2])]))
            else:
                out.append(obj("Tree%d" % n, position=[x, 0, z], children=[
                    visual("Trunk", "Cylinder", "Trunk", [0, 0.2, 0], [0.12, 0.2, 0.12]),
                    visual("Crown", "Cone", "Tree", [0, 0.7, 0], [0.7, 0.8, 0.7], shadow=True)]))
    return out


def level_object(index, level):
    p = "L%d_" % index
    roads = level["roads"]
    children = [
        obj("Ground", id=p + "ground"),
        visual("Base", "Cube", "Grass", [0, -0.25, 0], [12, 0.5, 19]),
    ]
    children[1]["tag"] = "Base"
    children[1]["components"].insert(0, {"type": "BoxCollider"})
    for i, (x, z, w, d) in enumerate(roads):
        r = visual("Road%d" % i, "Cube", "Road", [x, ROAD_TOP - 0.25, z], [w, 0.5, d])
        r["tag"] = "Plane"
        r["components"].insert(0, {"type": "BoxCollider"})
        children.append(r)
    crowd_positions, crowd_templates, targets = [], [], []
    for i, c in enumerate(level["crowds"]):
        color = c["color"]
        children.append(paint_point(color, c["paint"][0], c["paint"][1], "Paint_%s" % color))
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


def ui(name, oid, text="", active=True):
    o = obj(name, id=oid, components=[{"type": "UiBinding", "text": text}])
    if not active:
        o["active"] = False
    return o


def scene(levels):
    # Camera 30 units from the board centre, pitched down 57 degrees: the whole 12 x 19 board fits a
    # 720 x 1280 portrait frame at a 40 degree vertical field of view, with room for the HUD and banner.
    pitch = 57.0
    dist = 30.0
    fwd = (0.0, -math.sin(math.radians(pitch)), math.cos(math.radians(pitch)))
    centre = (0.0, 0.0, -0.6)
    cam_pos = [round(centre[i] - fwd[i] * dist, 3) for i in range(3)]
    objects = [
        obj("Main Camera", id="camera", tag="MainCamera", position=cam_pos, rotation=[pitch, 0, 0],
            components=[{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 200,
                         "backgroundColor": "#BFE3F2"},
                        {"type": "TweenAnimation", "animationType": "ShakePosition", "duration": 0.45,
                         "shakeStrength": 0.35, "autoPlay": False, "autoKill": False, "id": "shake"}]),
    ]
    envs = [obj("Environment%d" % i, id="env%d" % i, active=(i == 0),
                children=[visual("Meadow", "Plane", "Environment%d" % i, [0, -0.52, 0], [4, 1, 4])])
            for i in range(2)]
    roads = [obj("Road%d" % i, id="road%d" % i, active=(i == 0),
                 children=[visual("Kerb", "Cube", "RoadVariant%d" % i, [0, -0.3, 0], [12.6, 0.5, 19.6])])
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
        obj("SoundManager", components=[{"type": "Sound_Manager"}]),
        obj("Hud", children=[ui("LevelDisplay", "levelText", "Level-01"), ui("CoinDisplay", "coinText", "00"),
                             ui("LivesTimer", "timeText"), ui("RVLifeBtnTxt", "rvLifeText")]),
        obj("WinPanel", id="winPanel", active=False, children=[
            ui("CoinTXT", "coinTxt", "100"), ui("CoinTXT1", "coinTxt1", "50"),
            ui("CollectButton", "collectBtn", "Collect"), ui("NoThanksButton", "noThanksBtn", "No thanks"),
            obj("Needle", id="needle", rotation=[0, 0, -20], components=[
                {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, 20], "duration": 0.8,
                 "loops": -1, "loopType": "Yoyo", "easeType": "InOutSine"}])]),
        obj("FailPanel", id="failPanel", active=False, children=[
            ui("RetryButton", "retryBtn", "Retry"), ui("SkipButton", "skipBtn", "Skip")]),
        obj("SettingPanel", id="settingPanel", active=False),
        obj("RefillLives", id="refillLives", active=False),
        obj("WinParticle", id="winFx", active=False, position=[0, 2, 0],
            components=[{"type": "ParticleEffect", "duration": 1.2, "spread": 4}],
            children=[visual("Confetti%d" % i, "Cube", "Figure_" + COLORS[i % 5], scale=[0.15, 0.02, 0.1])
                      for i in range(16)]),
        obj("GiveOneLife", id="lifeFx", position=[-4, 2, 8],
            components=[{"type": "ParticleEffect", "duration": 0.6, "spread": 0.6}]),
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
