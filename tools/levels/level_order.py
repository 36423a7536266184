"""The levels in play order."""
import os

import levelsrc
from content_error import ContentError
from output import LEVELS


def read_all_levels(folder=LEVELS):
    """The boards of folder/src/*.level in the play order that folder/order.txt names (one level name a
    line)."""
    by_name = {lv["name"]: lv for lv in levelsrc.read_levels(os.path.join(folder, "src"))}
    order_path = os.path.join(folder, "order.txt")
    order = []
    lines = levelsrc.read_text(order_path).splitlines()
    for n, line in enumerate(lines, 1):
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
        raise ContentError(order_path, len(lines), "levels not in the play order: %s" % ", ".join(unused))
    levels = []
    for name in order:
        lv = dict(by_name[name])
        lv.pop("source", None)
        lv.pop("source_line", None)
        levels.append(lv)
    return levels
