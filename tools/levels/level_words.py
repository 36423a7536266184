"""The words of a level file's lines: numbers, points, rectangles and key-value options."""
import re

from board_grid import ROWS, cell_center

NUMBER = r"-?\d+(?:\.\d+)?"


def parse_number(text):
    """A number as written: a whole one stays whole, so that 0 is written out as 0, not 0.0."""
    return int(text) if re.fullmatch(r"-?\d+", text) else float(text)


def parse_point(text, err):
    m = re.fullmatch(r"([A-La-l])(\d{1,2})", text)
    if m:
        col = ord(m.group(1).upper()) - ord("A")
        row = int(m.group(2)) - 1
        if not 0 <= row < ROWS:
            err("cell %s is off the board (rows 1-%d)" % (text, ROWS))
        return cell_center(col, row)
    m = re.fullmatch(r"(%s),(%s)" % (NUMBER, NUMBER), text)
    if m:
        return [parse_number(m.group(1)), parse_number(m.group(2))]
    err("'%s' is neither a cell (like F3) nor a point (like 2.5,-7)" % text)


def words_to_options(args, err, flags=(), lists=(), values=()):
    """'key value' pairs, 'key p p p' lists and bare flags of a line, as a dict."""
    out, key = {}, None
    for w in args:
        if w in flags:
            out[w], key = True, None
        elif w in lists or w in values:
            if w in out:
                err("'%s' is given twice" % w)
            out[w], key = ([] if w in lists else None), w
        elif key in lists:
            out[key].append(w)
        elif key in values and out[key] is None:
            out[key] = w
        else:
            err("unexpected '%s'" % w)
    for k in values:
        if k in out and out[k] is None:
            err("'%s' needs a value" % k)
    return out


def parse_rect(text, err, what):
    parts = text.split(",")
    if len(parts) != 4 or not all(re.fullmatch(NUMBER, q) for q in parts):
        err("%s '%s' must be x,z,width,depth" % (what, text))
    rect = [parse_number(q) for q in parts]
    if not (rect[2] > 0 and rect[3] > 0):
        err("%s '%s' needs a width and a depth above 0" % (what, text))
    return rect


def parse_route_point(text, err):
    """A way-point: "x,z" on the road, or "x,height,z"."""
    parts = text.split(",")
    if len(parts) == 3 and all(re.fullmatch(NUMBER, q) for q in parts):
        return [parse_number(q) for q in parts]
    return parse_point(text, err)


def number(text, err, what):
    try:
        v = parse_number(text) if re.fullmatch(NUMBER, text) else float(text)
    except ValueError:
        err("%s must be a number, not '%s'" % (what, text))
    if v != v or v in (float("inf"), float("-inf")):
        err("%s must be a number, not '%s'" % (what, text))
    return v
