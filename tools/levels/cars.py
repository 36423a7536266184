"""The cars: their templates, routes, finish areas and the road out beyond the board's top edge."""
from camera import behind_board_edge
from geometry import BOARD_HALF_WIDTH, BOARD_KERB_HALF_WIDTH, ROAD_TOP
from objects import front_face, glow, obj, ref, top_face, tpl, visual
from output import write
from palette import COLORS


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


def _point(p):
    """A route point of the level, [x, z] on the road or [x, height, z], as a car's position."""
    return [p[0], CAR_Y, p[1]] if len(p) == 2 else [p[0], CAR_Y + p[1], p[2]]


def level_cars(p, level):
    """Spawn positions with their routes, finish areas and the car layout of one level."""
    # The level reader has checked them: one car per crowd, known paths, routes of the right length.
    cars = level.get("cars", [])
    children, positions, templates_, finishes = [], [], [], []
    for i, car in enumerate(cars):
        c, path, speed = car["color"], car.get("path", "Linear"), car.get("speed", CAR_SPEED)
        route = obj("Route%d" % i, id=p + "route%d" % i, children=[
            obj("WayPoint%d" % k, position=_point(q))
            for k, q in enumerate(car["route"])])
        marker = obj("CarPosition%d" % i, id=p + "carpos%d" % i,
                     position=_point(car["spawn"]),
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
