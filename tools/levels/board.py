"""One level's board template: ground, roads, crowds' pads, obstacles, coins, decorations, cars."""
from cars import level_cars
from geometry import BOARD_HALF_DEPTH, BOARD_HALF_WIDTH, CROWD_Y, ROAD_TOP
from obstacles import keep_clear, level_obstacles
from objects import DISC_SEGMENTS, front_face, obj, ref, tpl, visual
from pickups import level_coins
from templates import paint_point, parking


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
