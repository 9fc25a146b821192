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
for make_wendle.py, whose source reader, grid builder, record writer and
command line this reuses.

    make_wordgrid.py SOURCE OUTPUT [--date M/D/YY] [--customer NNNNNNN]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_wendle  # noqa: E402

STEPS = make_wendle.STEPS
LOCATOR_ORDER = make_wendle.LOCATOR_ORDER
letters_of = make_wendle.letters_of
fail = make_wendle.fail


def parse_word(line, where):
    parts = line.split()
    # The word may hold blanks: it ends where the row number begins.
    i = next((i for i, v in enumerate(parts) if v.isdigit()), None)
    if i is None or i == 0 or i + 2 > len(parts) - 1 or not parts[i + 1].isdigit():
        fail(f"{where}: expected WORD ROW COLUMN STEPS")
    steps = parts[i + 2:]
    if any(s not in STEPS for s in steps):
        fail(f"{where}: a step is one of {' '.join(STEPS)}")
    return " ".join(parts[:i]), int(parts[i]), int(parts[i + 1]), steps


def read_source(path):
    p = make_wendle.read_source(path, parse_word, ("name", "title", "kind"))
    if p["kind"] not in ("orbwendle", "arcwendle"):
        fail(f"{path}: kind is orbwendle or arcwendle")
    return p


def wrap(v, n):
    return (v - 1) % n + 1


def cells_of(p, word, r, c, steps):
    """The cells of a word as the source places it."""
    rows, cols, n = p["rows"], p["cols"], len(letters_of(word))
    if not (1 <= r <= rows and 1 <= c <= cols):
        fail(f"{word} starts outside the grid")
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


def make_record(source):
    p = read_source(source)
    grid, answers, placed = make_wendle.build_grid(p, cells_of)
    check_locator(p, grid, placed)
    # The record writer takes (word, row, column, anything) per word.
    return make_wendle.record(p, grid, answers)


def main():
    make_wendle.run(__doc__, make_record)


if __name__ == "__main__":
    main()
