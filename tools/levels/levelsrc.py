"""Reads the hand-written level files (content/levels/src/*.level) into the level dictionaries that
build_content.py turns into the GamePlay scene.

A level file is a board drawn as text plus a few lines naming what stands on it:

    # A comment runs to the end of the line (board rows have none: '#' is road there).
    name Crossing
    board
    . . # # # # # # # # . .      one row per line, 12 cells, top row first (the far end of the board)
    ...                          19 rows in all; spaces between cells are optional
    end
    crowd A Blue                 the crowd drawn as A starts on A, paints on a and parks on 1

Board cells: '.' grass (forbidden ground), '#' road, 'A'-'E' a crowd's start, 'a'-'e' its paint point,
'1'-'5' its parking (1 belongs to A). Every marker stands on road. Coordinates in the other lines are
either a cell ("F3": column A-L from the left, row 1-19 from the top) or a world point ("x,z").

Errors are raised as LevelError with the file and line, e.g. "07-cross.level:4: crowd B has no parking".
"""

import os
import re

COLUMNS = 12
ROWS = 19
CELL = 1.0
COLORS = ("Blue", "Red", "Orange", "Pink", "Green")
CROWD_LETTERS = "ABCDE"
ROAD_CELLS = set("#ABCDEabcde12345")


class LevelError(Exception):
    def __init__(self, path, line, message):
        super().__init__("%s:%d: %s" % (path, line, message))
        self.path, self.line, self.message = path, line, message


def cell_center(col, row):
    # Column 0 is the left edge (x = -5.5), row 0 the far end (z = +9).
    return [round(col * CELL - (COLUMNS - 1) * CELL / 2, 3), round((ROWS - 1) * CELL / 2 - row * CELL, 3)]


def parse_point(text, err):
    m = re.fullmatch(r"([A-La-l])(\d{1,2})", text)
    if m:
        col = ord(m.group(1).upper()) - ord("A")
        row = int(m.group(2)) - 1
        if not 0 <= row < ROWS:
            err("cell %s is off the board (rows 1-%d)" % (text, ROWS))
        return cell_center(col, row)
    m = re.fullmatch(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)", text)
    if m:
        return [float(m.group(1)), float(m.group(2))]
    err("'%s' is neither a cell (like F3) nor a point (like 2.5,-7)" % text)


def road_rects(grid):
    """Covers the road cells with few rectangles [x, z, width, depth]: the runs of each row, with a run
    merged into the identical runs of the rows below it."""
    def runs(row):
        out, col = [], 0
        while col < COLUMNS:
            if grid[row][col] in ROAD_CELLS:
                end = col
                while end < COLUMNS and grid[row][end] in ROAD_CELLS:
                    end += 1
                out.append((col, end))
                col = end
            else:
                col += 1
        return out

    row_runs = [runs(r) for r in range(ROWS)]
    rects = []
    for row in range(ROWS):
        for run in row_runs[row]:
            if row > 0 and run in row_runs[row - 1]:
                continue  # part of the rectangle started above
            bottom = row + 1
            while bottom < ROWS and run in row_runs[bottom]:
                bottom += 1
            x0, z0 = cell_center(run[0], row)
            x1, z1 = cell_center(run[1] - 1, bottom - 1)
            rects.append([round((x0 + x1) / 2, 3), round((z0 + z1) / 2, 3),
                          round((run[1] - run[0]) * CELL, 3), round((bottom - row) * CELL, 3)])
    return rects


def reachable_in(cells, start):
    seen, todo = {start}, [start]
    while todo:
        r, c = todo.pop()
        for n in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def reachable(grid, start, goals):
    """Cells of `goals` reachable from `start` over road, moving between edge neighbours."""
    seen = {start}
    todo = [start]
    while todo:
        r, c = todo.pop()
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (r + dr, c + dc)
            if 0 <= n[0] < ROWS and 0 <= n[1] < COLUMNS and n not in seen and grid[n[0]][n[1]] in ROAD_CELLS:
                seen.add(n)
                todo.append(n)
    return [g for g in goals if g in seen]


class LevelReader:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.grid = []
        self.board_line = None
        self.crowds = {}  # letter -> (colour, line)
        self.extras = {}  # keyword -> list of (fields, line)

    def error(self, line, message):
        raise LevelError(self.path, line, message)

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
                self.name = args[0]
            elif key == "crowd":
                self.read_crowd(args, n)
            elif key in EXTRA_LINES:
                self.extras.setdefault(key, []).append((args, n))
            else:
                self.error(n, "unknown line '%s' (expected name, board, crowd%s)" %
                           (key, "".join(", " + k for k in EXTRA_LINES)))
        return self.finish()

    def read_board(self, lines, i, n):
        if self.board_line:
            self.error(n, "a second board (the first is on line %d)" % self.board_line)
        self.board_line = n
        while i < len(lines) and lines[i].strip() != "end":
            cells = lines[i].replace(" ", "").replace("\t", "")
            first = lines[i].split()[0] if lines[i].split() else ""
            if first in ("name", "board", "crowd") or first in EXTRA_LINES:
                self.error(n, "board has no 'end' line (line %d starts with '%s')" % (i + 1, first))
            if cells:
                bad = [ch for ch in cells if ch not in ".#ABCDEabcde12345"]
                if bad:
                    self.error(i + 1, "unknown board cell '%s' (use . # A-E a-e 1-5)" % bad[0])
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
        if len(args) != 2:
            self.error(n, "crowd takes a letter and a colour, e.g. 'crowd A Blue'")
        letter, color = args
        if letter not in CROWD_LETTERS or len(letter) != 1:
            self.error(n, "crowd letter '%s' must be one of %s" % (letter, CROWD_LETTERS))
        if color not in COLORS:
            self.error(n, "unknown colour '%s' (one of %s)" % (color, ", ".join(COLORS)))
        if letter in self.crowds:
            self.error(n, "crowd %s is named twice (first on line %d)" % (letter, self.crowds[letter][1]))
        for other, (c, line) in self.crowds.items():
            if c == color:
                self.error(n, "colour %s is taken by crowd %s (line %d)" % (color, other, line))
        self.crowds[letter] = (color, n)

    def markers(self):
        """Marker -> (row, col, line) of its centre. A marker may fill a block of cells (two side by side
        centre it on a two-cell road); its cells must touch."""
        cells = {}
        for row, (text, line) in enumerate(self.grid):
            for col, ch in enumerate(text):
                if ch in ROAD_CELLS and ch != "#":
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
        if not self.board_line:
            self.error(1, "level has no board")
        if not self.crowds:
            self.error(1, "level has no crowd")
        grid = [cells for cells, _ in self.grid]
        found = self.markers()
        for ch, (_, _, line, _) in found.items():
            owner = CROWD_LETTERS[int(ch) - 1] if ch.isdigit() else ch.upper()
            if owner not in self.crowds:
                self.error(line, "board marker '%s' belongs to crowd %s, which has no 'crowd' line" % (ch, owner))
        crowds = []
        for letter, (color, line) in sorted(self.crowds.items()):
            parts = {}
            for what, ch in (("start", letter), ("paint point", letter.lower()),
                             ("parking", str(CROWD_LETTERS.index(letter) + 1))):
                if ch not in found:
                    self.error(line, "crowd %s (%s) has no %s ('%s' on the board)" % (letter, color, what, ch))
                parts[what] = found[ch]
            start, paint, park = (parts[k][3] for k in ("start", "paint point", "parking"))
            if not reachable(grid, start, [paint]):
                self.error(line, "crowd %s cannot reach its paint point over road" % letter)
            if not reachable(grid, paint, [park]):
                self.error(line, "crowd %s cannot reach its parking from its paint point over road" % letter)
            centre = {k: cell_center(parts[k][1], parts[k][0]) for k in parts}
            crowds.append({"color": color, "at": centre["start"], "paint": centre["paint point"],
                           "parking": centre["parking"], "letter": letter})
        level = {"name": self.name, "roads": road_rects(grid), "crowds": crowds, "source": self.path}
        for key, entries in self.extras.items():
            for args, line in entries:
                EXTRA_LINES[key](level, args, lambda msg, line=line: self.error(line, msg), self)
        for c in crowds:
            del c["letter"]
        return level


# Lines for board mechanics: keyword -> function(level, args, err, reader) that adds to the level.
EXTRA_LINES = {}


def read_level(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return LevelReader(path).read(text)


def read_levels(folder):
    """Every *.level file of the folder, in name order."""
    names = sorted(n for n in os.listdir(folder) if n.endswith(".level"))
    if not names:
        raise LevelError(folder, 0, "no .level files")
    levels = [read_level(os.path.join(folder, n)) for n in names]
    seen = {}
    for lv in levels:
        if lv["name"] in seen:
            raise LevelError(lv["source"], 1, "level name %s is also used by %s" % (lv["name"], seen[lv["name"]]))
        seen[lv["name"]] = lv["source"]
    return levels
