"""The level board's grid: cells, their centres in world units, road rectangles and reachability."""

COLUMNS = 12
ROWS = 19
CELL = 1.0
CROWD_LETTERS = "ABCDE"
ROAD_CELLS = set("#ABCDEabcde12345$*")
BOARD_CELLS = ROAD_CELLS | set(".~")


def cell_center(col, row):
    # Column 0 is the left edge (x = -5.5), row 0 the far end (z = +9).
    return [round(col * CELL - (COLUMNS - 1) * CELL / 2, 3), round((ROWS - 1) * CELL / 2 - row * CELL, 3)]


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


def reachable(grid, start, goals, passable=ROAD_CELLS):
    """Cells of `goals` reachable from `start` over `passable` cells, moving between edge neighbours."""
    seen = {start}
    todo = [start]
    while todo:
        r, c = todo.pop()
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (r + dr, c + dc)
            if 0 <= n[0] < ROWS and 0 <= n[1] < COLUMNS and n not in seen and grid[n[0]][n[1]] in passable:
                seen.add(n)
                todo.append(n)
    return [g for g in goals if g in seen]


def on_road(point, roads):
    x, z = point
    return any(abs(x - rx) <= w / 2 and abs(z - rz) <= d / 2 for rx, rz, w, d in roads)
