"""Reads the hand-written level files (content/levels/src/*.level) into the level dictionaries that
build_content.py turns into the GamePlay scene.

A level is either drawn, a board as text plus a few lines naming what stands on it:

    # A comment runs to the end of the line (board rows have none: '#' is road there).
    name Crossing
    board
    . . # # # # # # # # . .      one row per line, 12 cells, top row first (the far end of the board)
    ...                          19 rows in all; spaces between cells are optional
    end
    crowd A Blue                 the crowd drawn as A starts on A, paints on a and parks on 1

or placed by coordinates, for boards off the one-unit grid (road widths of 2.4, crowds between rows):

    name Level01
    road 0,0,2.4,19              a road rectangle x,z,width,depth; as many lines as roads
    crowd A Blue at 0,-7.5 paint 0,0 parking 0,7.8
    car A path CatmullRom [speed 3] spawn 0,10.1 route 0.3,10.9 1.6,11.3 finish 6.8,11.2,0.6,3.4
                                 every crowd has a car line or none does; route points are x,z or
                                 x,height,z
    water 0,1.5,12,2.2           forbidden until a bridge covers it
    coin 0,-5 0,5                board coins; bomb P ... likewise
Numbers are kept as written: 0 stays a whole number in the generated JSON.

Board cells: '.' grass (forbidden ground), '#' road, 'A'-'E' a crowd's start, 'a'-'e' its paint point,
'1'-'5' its parking (1 belongs to A), '$' a coin and '*' a bomb (both on road), '~' water (forbidden
until a bridge covers it). Every marker stands on road. Coordinates in the other lines are either a cell
("F3": column A-L from the left, row 1-19 from the top) or a world point ("x,z").

Other lines, in both kinds:
    car A right [path Linear|CatmullRom|CubicBezier] [speed 3]
                                 (drawn levels) where A's car leaves: left, right or up (default: the
                                 outermost cars turn off to their side, the others go straight up). Cars
                                 wait above their parkings; two cars in one lane out can crash.
    bulldozer F10 facing 90 arm J10 route 5,1.5 8,1.5
                                 a bulldozer to draw: where it stands, which way it faces (degrees), the
                                 trigger that sends it on and its fixed route from there
    gate pole B6 switch J14 [down] [flip]
                                 a pole gate; a crowd crossing the switch lowers or raises the pole
    bridge button F12 tiles F11 F10 F9
                                 a button that a trail over it presses, and the tiles it lays
    hint F10                     where the level's tutorial arrow points (levels 1, 3, 12 and 29 show one)

Errors are raised as ContentError with the file and line, e.g. "07-cross.level:4: crowd B has no parking".
"""

import os

from board_grid import (BOARD_CELLS, COLUMNS, CROWD_LETTERS, ROAD_CELLS, ROWS, cell_center, on_road, reachable,
                        reachable_in, road_rects)
from content_error import ContentError
from level_cars import add_cars, add_placed_cars
from level_mechanics import EXTRA_LINES
from level_words import parse_point, parse_rect, words_to_options

COLORS = ("Blue", "Red", "Orange", "Pink", "Green")
PARKING_ROWS = 2   # parkings sit in the top rows, below the cars that wait for them

# Lines of a level placed by coordinates instead of drawn on a board, besides the placed crowd and car lines.
PLACED_LINES = ("road", "water", "coin", "bomb")
CROWD_PLACES = ("at", "paint", "parking")
PLACED_CAR_WORDS = ("spawn", "route", "finish")


class LevelReader:
    def __init__(self, path):
        self.path = path
        self.name, self.name_line = None, 0
        self.grid = []
        self.board_line = None
        self.crowds = {}  # letter -> (colour, line, {at, paint, parking} or None when drawn)
        self.extras = {}  # keyword -> list of (fields, line)

    def error(self, line, message):
        raise ContentError(self.path, line, message)

    def read(self, text):
        lines = text.split("\n")
        i = 0
        while i < len(lines):
            n = i + 1
            words = lines[i].split("#", 1)[0].split()
            i += 1
            if not words:
                continue
            key, args = words[0], words[1:]
            if key == "board":
                i = self.read_board(lines, i, n)
            elif key == "name":
                if len(args) != 1:
                    self.error(n, "name takes one word")
                self.name, self.name_line = args[0], n
            elif key == "crowd":
                self.read_crowd(args, n)
            elif key in EXTRA_LINES or key in PLACED_LINES:
                self.extras.setdefault(key, []).append((args, n))
            else:
                self.error(n, "unknown line '%s' (expected name, board, crowd%s)" %
                           (key, "".join(", " + k for k in tuple(EXTRA_LINES) + PLACED_LINES)))
        return self.finish()

    def read_board(self, lines, i, n):
        if self.board_line:
            self.error(n, "a second board (the first is on line %d)" % self.board_line)
        self.board_line = n
        while i < len(lines) and lines[i].strip() != "end":
            cells = lines[i].replace(" ", "").replace("\t", "")
            first = lines[i].split()[0] if lines[i].split() else ""
            if first in ("name", "board", "crowd") or first in EXTRA_LINES or first in PLACED_LINES:
                self.error(n, "board has no 'end' line (line %d starts with '%s')" % (i + 1, first))
            if cells:
                bad = [ch for ch in cells if ch not in BOARD_CELLS]
                if bad:
                    self.error(i + 1, "unknown board cell '%s' (use . # ~ $ * A-E a-e 1-5)" % bad[0])
                if len(cells) != COLUMNS:
                    self.error(i + 1, "board row has %d cells; the board is %d wide" % (len(cells), COLUMNS))
                self.grid.append((cells, i + 1))
            i += 1
        if i == len(lines):
            self.error(n, "board has no 'end' line")
        if len(self.grid) != ROWS:
            self.error(n, "board has %d rows; it must have %d" % (len(self.grid), ROWS))
        return i + 1

    def read_crowd(self, args, n):
        if len(args) < 2:
            self.error(n, "crowd takes a letter and a colour, e.g. 'crowd A Blue'")
        letter, color = args[:2]
        places = None
        if len(args) > 2:
            err = lambda msg: self.error(n, msg)
            opts = words_to_options(args[2:], err, values=CROWD_PLACES)
            missing = [k for k in CROWD_PLACES if k not in opts]
            if missing:
                err("crowd %s is placed without '%s' (a placed crowd gives at, paint and parking)"
                    % (letter, missing[0]))
            places = {k: parse_point(opts[k], err) for k in CROWD_PLACES}
        if letter not in CROWD_LETTERS or len(letter) != 1:
            self.error(n, "crowd letter '%s' must be one of %s" % (letter, CROWD_LETTERS))
        if color not in COLORS:
            self.error(n, "unknown colour '%s' (one of %s)" % (color, ", ".join(COLORS)))
        if letter in self.crowds:
            self.error(n, "crowd %s is named twice (first on line %d)" % (letter, self.crowds[letter][1]))
        for other, (c, line, _) in self.crowds.items():
            if c == color:
                self.error(n, "colour %s is taken by crowd %s (line %d)" % (color, other, line))
        self.crowds[letter] = (color, n, places)

    def markers(self):
        """Marker -> (row, col, line) of its centre. A marker may fill a block of cells (two side by side
        centre it on a two-cell road); its cells must touch."""
        cells = {}
        for row, (text, line) in enumerate(self.grid):
            for col, ch in enumerate(text):
                if ch in ROAD_CELLS and ch not in "#$*":
                    cells.setdefault(ch, []).append((row, col, line))
        found = {}
        for ch, spots in cells.items():
            group = {(r, c) for r, c, _ in spots}
            if len(reachable_in(group, spots[0][:2])) != len(group):
                self.error(spots[-1][2], "board marker '%s' is in two places (also on line %d); a marker's "
                           "cells must touch" % (ch, spots[0][2]))
            found[ch] = (sum(r for r, _, _ in spots) / len(spots), sum(c for _, c, _ in spots) / len(spots),
                         spots[0][2], spots[0][:2])
        return found

    def finish(self):
        if not self.name:
            self.error(1, "level has no 'name' line")
        placed = self.placed_lines()
        if self.board_line and placed:
            self.error(placed[0][1], "'%s' places a level by coordinates, but this level draws a board (line %d)"
                       % (placed[0][0], self.board_line))
        if not self.board_line and "road" not in self.extras:
            self.error(1, "level has no board (a 'board' ... 'end' block, or 'road' lines)")
        if not self.crowds:
            self.error(1, "level has no crowd")
        level = self.drawn_level() if self.board_line else self.placed_level()
        for key, entries in self.extras.items():
            if key in ("car",) + PLACED_LINES:
                continue
            for args, line in entries:
                EXTRA_LINES[key](level, args, lambda msg, line=line: self.error(line, msg), self)
        if self.board_line:
            add_cars(level, self.extras.get("car", []), self.error)
        else:
            add_placed_cars(level, self.extras.get("car", []), self.error)
        for c in level["crowds"]:
            del c["letter"]
        return level

    def placed_lines(self):
        """(keyword, line) of every line that only a level placed by coordinates has, in file order."""
        out = [(k, line) for k in PLACED_LINES for _, line in self.extras.get(k, [])]
        out += [("crowd ... at", line) for _, line, places in self.crowds.values() if places]
        out += [("car ... route", line) for args, line in self.extras.get("car", [])
                if any(w in PLACED_CAR_WORDS for w in args)]
        return sorted(out, key=lambda e: e[1])

    def placed_level(self):
        """A level given by coordinates: road and water rectangles, crowds with their three points."""
        level = {"name": self.name, "source": self.path, "source_line": self.name_line, "crowds": []}
        for key, what in (("road", "road"), ("water", "water")):
            for args, line in self.extras.get(key, []):
                err = lambda msg, line=line: self.error(line, msg)
                if len(args) != 1:
                    err("%s takes one rectangle x,z,width,depth, e.g. '%s 0,0,2.4,19'" % (what, what))
                level.setdefault("roads" if key == "road" else "water", []).append(parse_rect(args[0], err, what))
        for key, what in (("coin", "coins"), ("bomb", "bombs")):
            for args, line in self.extras.get(key, []):
                err = lambda msg, line=line: self.error(line, msg)
                if not args:
                    err("%s takes the points it stands on, e.g. '%s 0,2.5'" % (key, key))
                level.setdefault(what, []).extend(parse_point(q, err) for q in args)
        for letter, (color, line, places) in sorted(self.crowds.items()):
            if not places:
                self.error(line, "crowd %s needs 'at', 'paint' and 'parking' points in a level without a board"
                           % letter)
            for what, at in places.items():
                if not on_road(at, level["roads"]):
                    self.error(line, "crowd %s's %s %g,%g is not on a road" % (letter, what, at[0], at[1]))
            level["crowds"].append({"color": color, "at": places["at"], "paint": places["paint"],
                                    "parking": places["parking"], "letter": letter})
        return level

    def drawn_level(self):
        grid = [cells for cells, _ in self.grid]
        found = self.markers()
        for ch, (_, _, line, _) in found.items():
            owner = CROWD_LETTERS[int(ch) - 1] if ch.isdigit() else ch.upper()
            if owner not in self.crowds:
                self.error(line, "board marker '%s' belongs to crowd %s, which has no 'crowd' line" % (ch, owner))
        crowds = []
        for letter, (color, line, _) in sorted(self.crowds.items()):
            parts = {}
            for what, ch in (("start", letter), ("paint point", letter.lower()),
                             ("parking", str(CROWD_LETTERS.index(letter) + 1))):
                if ch not in found:
                    self.error(line, "crowd %s (%s) has no %s ('%s' on the board)" % (letter, color, what, ch))
                parts[what] = found[ch]
            start, paint, park = (parts[k][3] for k in ("start", "paint point", "parking"))
            # Water counts once a bridge can cover it; whether the tiles lie right is the checker's job.
            passable = ROAD_CELLS | set("~") if "bridge" in self.extras else ROAD_CELLS
            if not reachable(grid, start, [paint], passable):
                self.error(line, "crowd %s cannot reach its paint point over road" % letter)
            if not reachable(grid, paint, [park], passable):
                self.error(line, "crowd %s cannot reach its parking from its paint point over road" % letter)
            centre = {k: cell_center(parts[k][1], parts[k][0]) for k in parts}
            crowds.append({"color": color, "at": centre["start"], "paint": centre["paint point"],
                           "parking": centre["parking"], "letter": letter})
        for letter, (_, line, _) in self.crowds.items():
            row = found[str(CROWD_LETTERS.index(letter) + 1)][3][0]
            if row >= PARKING_ROWS:
                self.error(line, "crowd %s parks on row %d; parkings belong in the top %d rows, below the "
                           "cars that wait for them" % (letter, row + 1, PARKING_ROWS))
        level = {"name": self.name, "roads": road_rects(grid), "crowds": crowds, "source": self.path,
                 "source_line": self.name_line}
        cells_of = lambda ch: [cell_center(c, r) for r, text in enumerate(grid) for c, x in enumerate(text) if x == ch]
        if cells_of("$"):
            level["coins"] = cells_of("$")
        if cells_of("*"):
            level["bombs"] = cells_of("*")
        water = road_rects([["#" if x == "~" else "." for x in text] for text in grid])
        if water:
            level["water"] = water
        return level


def read_text(path):
    """A content file's text; one that cannot be read is a content error, not a crash."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except (OSError, UnicodeDecodeError) as e:
        raise ContentError(path, 0, "cannot read: %s" % (e.strerror or e) if isinstance(e, OSError) else
                           "cannot read: not UTF-8 text (%s)" % e.reason)


def read_level(path):
    return LevelReader(path).read(read_text(path))


def read_levels(folder):
    """Every *.level file of the folder, in name order."""
    try:
        names = sorted(n for n in os.listdir(folder) if n.endswith(".level"))
    except OSError as e:
        raise ContentError(folder, 0, "cannot list the level files: %s" % e.strerror)
    if not names:
        raise ContentError(folder, 0, "no .level files")
    levels = [read_level(os.path.join(folder, n)) for n in names]
    seen = {}
    for lv in levels:
        if lv["name"] in seen:
            raise ContentError(lv["source"], lv["source_line"], "level name %s is also used by %s"
                               % (lv["name"], seen[lv["name"]]))
        seen[lv["name"]] = lv["source"]
    return levels
