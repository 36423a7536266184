"""The templates of the crowds and what they touch: figures, trails, markers, ragdolls, paint points
and parkings."""
from geometry import ROAD_TOP
from objects import DISC_SEGMENTS, glow, obj, particles, ref, tpl, visual
from output import write
from palette import COLORS, MAIN, mix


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
