"""Board obstacles: bulldozer, pole gates, bombs, bridge buttons and tiles, and water."""
import math

from geometry import CROWD_Y
from icons import gate_icons
from objects import DISC_SEGMENTS, glow, obj, particles, ref, tpl, visual
from output import write, write_files
from palette import mix


# The optional keys of a level (levelsrc.py reads them): "bulldozer", "gates", "bombs", "bridges" and
# "water".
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
    write_files("materials/icons", gate_icons())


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
    x, z = d["at"]
    route = d.get("route", [])
    out = [obj("BulldozerRoute", id=p + "route", children=[
        obj("WayPoint%d" % i, position=[w[0], CROWD_Y, w[1]]) for i, w in enumerate(route)])]
    dozer = bulldozer_object(p + "dozer", x, z, d.get("facing", 0), ref(p + "ground"), ref(p + "route"))
    dozer["components"][2]["pathtype"] = d.get("pathtype", "Linear")
    out.append(dozer)
    if "arm" in d:
        ax, az = d["arm"]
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
        pid = p + "gate%d_" % i
        down = bool(g.get("down", False))
        sx, sz = g["switch"]
        out.append(obj("Gate%d" % i, children=pole_gate(pid, g["pole"], down,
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


def level_bombs(p, level):
    out = []
    for i, b in enumerate(level.get("bombs", [])):
        x, z = b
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
        bx, bz = b["button"]
        tiles = []
        for k, t in enumerate(b["tiles"]):
            tx, tz = t
            tiles.append(bridge_tile("Tile%d_%d" % (i, k), p + "tile%d_%d" % (i, k), tx, tz))
        out += tiles
        out.append(bridge_button("BridgeButton%d" % i, bx, bz, [ref(t["id"]) for t in tiles]))
    return out


def level_water(level):
    out = []
    for i, w in enumerate(level.get("water", [])):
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
