"""The lines for board mechanics: bulldozer, gates, bridges and the hint."""
from level_words import number, parse_point, words_to_options


def read_bulldozer(level, args, err, reader):
    if "bulldozer" in level:
        err("a level has one bulldozer")
    if not args:
        err("bulldozer takes where it stands, e.g. 'bulldozer F10 facing 90 arm J10 route 5,1.5 8,1.5'")
    opts = words_to_options(args[1:], err, lists=("route",), values=("facing", "arm"))
    if "arm" not in opts or not opts.get("route"):
        err("a bulldozer needs 'arm' (the trigger that sends it on) and a 'route'")
    level["bulldozer"] = {"at": parse_point(args[0], err), "facing": number(opts.get("facing", "0"), err, "facing"),
                          "arm": parse_point(opts["arm"], err),
                          "route": [parse_point(q, err) for q in opts["route"]]}


def read_gate(level, args, err, reader):
    opts = words_to_options(args, err, flags=("down", "flip"), values=("pole", "switch"))
    if "pole" not in opts or "switch" not in opts:
        err("a gate needs 'pole' and 'switch', e.g. 'gate pole B6 switch J14 down'")
    level.setdefault("gates", []).append({"pole": parse_point(opts["pole"], err),
                                          "switch": parse_point(opts["switch"], err),
                                          "down": "down" in opts, "flip": "flip" in opts})


def read_bridge(level, args, err, reader):
    opts = words_to_options(args, err, lists=("tiles",), values=("button",))
    if "button" not in opts or not opts.get("tiles"):
        err("a bridge needs a 'button' and its 'tiles', e.g. 'bridge button F12 tiles F11 F10 F9'")
    level.setdefault("bridges", []).append({"button": parse_point(opts["button"], err),
                                            "tiles": [parse_point(q, err) for q in opts["tiles"]]})


def read_hint(level, args, err, reader):
    if len(args) != 1:
        err("hint takes one point")
    level["hint"] = parse_point(args[0], err)


# Lines for board mechanics: keyword -> function(level, args, err, reader) that adds to the level.
# Car lines are read after the crowds, by add_cars.
EXTRA_LINES = {"car": None, "bulldozer": read_bulldozer, "gate": read_gate, "bridge": read_bridge,
               "hint": read_hint}
