"""The car lines of a level: the cars a drawn board gets by itself, and those a placed level gives."""
from board_grid import CROWD_LETTERS
from level_words import number, parse_point, parse_rect, parse_route_point, words_to_options

CAR_SPEED = 3
PATH_TYPES = ("Linear", "CatmullRom", "CubicBezier")
CAR_WAIT_Z = 10.1  # just beyond the top edge of the board, on the road out


def car_route(x, exit, path):
    """Way-points and finish area of a car leaving from above its parking at x."""
    if exit == "up":
        return [[x, 13.4]], [x, 12.6, 1.8, 0.4]
    s = 1 if exit == "right" else -1
    finish = [s * 6.8, 11.2, 0.6, 3.4]
    if path == "Linear":
        return [[x, 11.9], [s * 7.8, 11.9]], finish
    if path == "CubicBezier":
        return [[s * 7.8, 11.9], [x, 11.9], [round(x + s * 1.5, 3), 11.9]], finish
    # The lane out runs clear of the cars still waiting at CAR_WAIT_Z.
    return [[round(x + s * 0.3, 3), 11.0], [round(x + s * 1.6, 3), 11.9], [s * 7.8, 11.9]], finish


def add_cars(level, lines, error):
    """One car per crowd: those of 'car' lines as written, the others leaving by their side."""
    given = {}
    for args, line in lines:
        err = lambda msg, line=line: error(line, msg)
        if not args or args[0] not in CROWD_LETTERS or len(args[0]) != 1:
            err("car takes a crowd letter first, e.g. 'car A right'")
        letter = args[0]
        if letter in given:
            err("crowd %s has a second car line" % letter)
        if not any(c["letter"] == letter for c in level["crowds"]):
            err("car %s has no crowd %s" % (letter, letter))
        rest = args[1:]
        exit = None
        if rest and rest[0] in ("left", "right", "up"):
            exit, rest = rest[0], rest[1:]
        opts = words_to_options(rest, err, values=("path", "speed"))
        path = opts.get("path", "CatmullRom")
        if path not in PATH_TYPES:
            err("unknown path '%s' (one of %s)" % (path, ", ".join(PATH_TYPES)))
        speed = number(opts["speed"], err, "speed") if "speed" in opts else CAR_SPEED
        if not speed > 0:
            err("speed must be above 0")
        given[letter] = (exit, path, speed)
    # Unless told, only the outermost car on each side turns off; the others drive straight out, so no
    # two cars share a lane.
    xs = [c["parking"][0] for c in level["crowds"]]
    cars = []
    for c in level["crowds"]:
        x = c["parking"][0]
        exit, path, speed = given.get(c["letter"], (None, "CatmullRom", CAR_SPEED))
        exit = exit or ("left" if x < -2 and x == min(xs) else "right" if x > 2 and x == max(xs) else "up")
        if exit == "up":
            path = "Linear"
        route, finish = car_route(x, exit, path)
        cars.append({"color": c["color"], "spawn": [x, CAR_WAIT_Z], "path": path, "speed": speed,
                     "route": route, "finish": finish})
    level["cars"] = cars


def add_placed_cars(level, lines, error):
    """The cars of a level placed by coordinates: each car line gives its spawn, route and finish, and
    either every crowd has one or none has."""
    cars, given = [], {}
    for args, line in lines:
        err = lambda msg, line=line: error(line, msg)
        if not args or args[0] not in CROWD_LETTERS or len(args[0]) != 1:
            err("car takes a crowd letter first, e.g. 'car A path Linear spawn 0,10.1 route 0,13.4 "
                "finish 0,12.6,1.8,0.4'")
        letter = args[0]
        if letter in given:
            err("crowd %s has a second car line (the first is on line %d)" % (letter, given[letter]))
        crowd = next((c for c in level["crowds"] if c["letter"] == letter), None)
        if crowd is None:
            err("car %s has no crowd %s" % (letter, letter))
        opts = words_to_options(args[1:], err, lists=("route",), values=("path", "speed", "spawn", "finish"))
        for key in ("spawn", "route", "finish"):
            if not opts.get(key):
                err("car %s needs '%s' in a level without a board" % (letter, key))
        path = opts.get("path", "CatmullRom")
        if path not in PATH_TYPES:
            err("unknown path '%s' (one of %s)" % (path, ", ".join(PATH_TYPES)))
        speed = number(opts["speed"], err, "speed") if "speed" in opts else CAR_SPEED
        if not speed > 0:
            err("speed must be above 0")
        route = [parse_route_point(q, err) for q in opts["route"]]
        if path == "CubicBezier" and len(route) % 3:
            err("a CubicBezier route is (point, control, control) triples; this one has %d" % len(route))
        given[letter] = line
        cars.append({"color": crowd["color"], "spawn": parse_point(opts["spawn"], err), "path": path,
                     "speed": speed, "route": route, "finish": parse_rect(opts["finish"], err, "finish")})
    if given:
        for c in level["crowds"]:
            if c["letter"] not in given:
                error(min(given.values()), "crowd %s has no car line: give every crowd a car, or none"
                      % c["letter"])
        level["cars"] = cars
