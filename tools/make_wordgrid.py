#!/usr/bin/env python3
"""Write an Orbwendle or Arcwendle puzzle record from its readable source
(see samples/orbwendle.txt and samples/arcwendle.txt).

Both games use the Wendle puzzle record; only the way a word lies differs.
The source says which with its "kind" line:

    kind orbwendle   WORD ROW COLUMN DIRECTION
                     a straight line that may run off one side of the grid and
                     go on from the opposite side (N NE E SE S SW W NW)
    kind arcwendle   WORD ROW COLUMN STEP STEP ...
                     one step (N NE E SE S SW W NW) from each letter to the
                     next; the chain of cells may turn anywhere, but never
                     leaves the grid or uses a cell twice

The rest (name, title, size, seed, the info block and --date/--customer) is as
for make_wendle.py, whose record writer this reuses.

    make_wordgrid.py SOURCE OUTPUT [--date M/D/YY] [--customer NNNNNNN]
"""
import argparse
import datetime
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_wendle  # noqa: E402

STEPS = make_wendle.STEPS
LOCATOR_ORDER = make_wendle.LOCATOR_ORDER
letters_of = make_wendle.letters_of
MAX_ROWS, MAX_COLS = make_wendle.MAX_ROWS, make_wendle.MAX_COLS
MAX_WORDS, MAX_LETTERS = make_wendle.MAX_WORDS, make_wendle.MAX_LETTERS
FILLER = "ABCDEFGHIJKLMNOPRSTUVWY"


def fail(msg):
    sys.exit("make_wordgrid: " + msg)


def read_source(path):
    p = {"words": []}
    with open(path, encoding="ascii") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            key, _, rest = line.strip().partition(" ")
            rest = rest.strip()
            if key in ("name", "title", "kind"):
                p[key] = rest
            elif key == "size":
                p["rows"], p["cols"] = (int(v) for v in rest.split())
            elif key == "seed":
                p["seed"] = int(rest)
            else:
                parts = line.split()
                # The word may hold blanks: it ends where the row number begins.
                i = next((i for i, v in enumerate(parts) if v.isdigit()), None)
                if i is None or i == 0 or i + 2 > len(parts) - 1 or not parts[i + 1].isdigit():
                    fail(f"{path}:{number}: expected WORD ROW COLUMN STEPS")
                steps = parts[i + 2:]
                if any(s not in STEPS for s in steps):
                    fail(f"{path}:{number}: a step is one of {' '.join(STEPS)}")
                p["words"].append((" ".join(parts[:i]), int(parts[i]), int(parts[i + 1]), steps))
    for key in ("name", "title", "kind", "rows", "cols", "seed"):
        if key not in p:
            fail(f"{path}: no '{key}' line")
    if p["kind"] not in ("orbwendle", "arcwendle"):
        fail(f"{path}: kind is orbwendle or arcwendle")
    return p


def wrap(v, n):
    return (v - 1) % n + 1


def cells_of(p, word, r, c, steps):
    """The cells of a word as the source places it."""
    rows, cols, n = p["rows"], p["cols"], len(letters_of(word))
    if p["kind"] == "orbwendle":
        if len(steps) != 1:
            fail(f"{word}: an Orbwendle word has one direction")
        dr, dc = STEPS[steps[0]]
        return [(wrap(r + k * dr, rows), wrap(c + k * dc, cols)) for k in range(n)]
    if len(steps) != n - 1:
        fail(f"{word}: an Arcwendle word has one step fewer than letters ({n - 1})")
    cells = [(r, c)]
    for s in steps:
        dr, dc = STEPS[s]
        cells.append((cells[-1][0] + dr, cells[-1][1] + dc))
    if any(not (1 <= a <= rows and 1 <= b <= cols) for a, b in cells):
        fail(f"{word} runs off the grid")
    if len(set(cells)) != len(cells):
        fail(f"{word} uses a cell twice")
    return cells


def build_grid(p):
    rows, cols = p["rows"], p["cols"]
    if not (1 <= rows <= MAX_ROWS and 1 <= cols <= MAX_COLS):
        fail(f"grid {rows} x {cols} is outside 1..{MAX_ROWS} x 1..{MAX_COLS}")
    if not 1 <= len(p["words"]) <= MAX_WORDS:
        fail(f"{len(p['words'])} words; a puzzle lists 1 to {MAX_WORDS}")
    grid = [[None] * cols for _ in range(rows)]
    placed = []
    for word, r, c, steps in p["words"]:
        letters = letters_of(word)
        if not letters or len(letters) > MAX_LETTERS or len(word) > 20:
            fail(f"{word}: a word has 1 to {MAX_LETTERS} letters and at most 20 characters")
        if not (1 <= r <= rows and 1 <= c <= cols):
            fail(f"{word} starts outside the grid")
        cells = cells_of(p, word, r, c, steps)
        for (a, b), ch in zip(cells, letters):
            if grid[a - 1][b - 1] not in (None, ch):
                fail(f"{word} clashes at row {a}, column {b}")
            grid[a - 1][b - 1] = ch
        placed.append(cells)
    answers = [[ch or " " for ch in row] for row in grid]
    rnd = random.Random(p["seed"])
    for row in grid:
        for i, ch in enumerate(row):
            if ch is None:
                row[i] = rnd.choice(FILLER)
    return grid, answers, placed


def orb_locate(p, grid, letters, r, c):
    """Orbwendle's locator: every direction read from the start with
    wrap-around; the last that spells the word wins."""
    rows, cols, found = p["rows"], p["cols"], None
    for name in LOCATOR_ORDER:
        dr, dc = STEPS[name]
        cells = [(wrap(r + k * dr, rows), wrap(c + k * dc, cols)) for k in range(len(letters))]
        if "".join(grid[a - 1][b - 1] for a, b in cells) == letters:
            found = cells
    return found


def arc_locate(p, grid, letters, r, c):
    """Arcwendle's path search: depth first, directions in locator order, no
    cell twice; the first complete path wins."""
    rows, cols = p["rows"], p["cols"]
    path = [(r, c)]

    def search(k):
        if k == len(letters):
            return True
        pr, pc = path[-1]
        for name in LOCATOR_ORDER:
            dr, dc = STEPS[name]
            cell = (pr + dr, pc + dc)
            if 1 <= cell[0] <= rows and 1 <= cell[1] <= cols and cell not in path \
                    and grid[cell[0] - 1][cell[1] - 1] == letters[k]:
                path.append(cell)
                if search(k + 1):
                    return True
                path.pop()
        return False

    return path if search(1) else None


def check_locator(p, grid, placed):
    """The game's reveal must show each word on the cells the source gives it."""
    locate = orb_locate if p["kind"] == "orbwendle" else arc_locate
    for (word, r, c, _), cells in zip(p["words"], placed):
        if locate(p, grid, letters_of(word), r, c) != cells:
            fail(f"{word}: the game would reveal it on other cells; change the seed")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--date", help="M/D/YY of the info block (default: today)")
    ap.add_argument("--customer", default="0000042", help="customer number, 7 digits")
    args = ap.parse_args()
    today = datetime.date.today()
    date = args.date or f"{today.month}/{today.day}/{today.year % 100:02d}"

    p = read_source(args.source)
    grid, answers, placed = build_grid(p)
    check_locator(p, grid, placed)
    # The record writer takes (word, row, column, anything) per word.
    data = make_wendle.record(p, grid, answers) + make_wendle.info_block(date, args.customer)
    with open(args.output, "w", encoding="ascii", newline="") as f:
        f.write(data)


if __name__ == "__main__":
    main()
