#!/usr/bin/env python3
"""Write a Wendle puzzle record from its readable source (see samples/wendle.txt).

The record is 4980 characters of puzzle text followed by the 16-character info
block that carries the customer number and the date the puzzle was made; a
puzzle expires a month after that date, so the block is dated the day this runs
unless --date says otherwise.

    make_wendle.py SOURCE OUTPUT [--date M/D/YY] [--customer NNNNNNN]
"""
import argparse
import datetime
import os
import random
import sys

RECORD = 4980
MAX_ROWS, MAX_COLS, MAX_WORDS, MAX_LETTERS = 36, 27, 60, 20
FILLER = "ABCDEFGHIJKLMNOPRSTUVWY"  # the letters of cells that no word uses

# Direction names and their (row step, column step); the codes the game's word
# locator uses run 1..8 as NE N NW W SW S SE E.
STEPS = {"NE": (-1, 1), "N": (-1, 0), "NW": (-1, -1), "W": (0, -1),
         "SW": (1, -1), "S": (1, 0), "SE": (1, 1), "E": (0, 1)}
LOCATOR_ORDER = ["NE", "N", "NW", "W", "SW", "S", "SE", "E"]


def fail(msg):
    # Named after the command that runs, so make_wordgrid.py reports as itself.
    sys.exit(os.path.splitext(os.path.basename(sys.argv[0]))[0] + ": " + msg)


def parse_straight_word(line, where):
    parts = line.split()
    if len(parts) < 4 or parts[-1] not in STEPS:
        fail(f"{where}: expected WORD ROW COLUMN DIRECTION")
    return " ".join(parts[:-3]), int(parts[-3]), int(parts[-2]), parts[-1]


def read_source(path, parse_word=parse_straight_word, text_keys=("name", "title")):
    """The source's lines: the text_keys, size and seed, and every other line
    a word, as parse_word(line, where) makes it (WORD ROW COLUMN DIRECTION by
    default)."""
    puzzle = {"words": []}
    with open(path, encoding="ascii") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            key, _, rest = line.strip().partition(" ")
            rest = rest.strip()
            if key in text_keys:
                puzzle[key] = rest
            elif key == "size":
                puzzle["rows"], puzzle["cols"] = (int(v) for v in rest.split())
            elif key == "seed":
                puzzle["seed"] = int(rest)
            else:
                puzzle["words"].append(parse_word(line, f"{path}:{number}"))
    for key in text_keys + ("rows", "cols", "seed"):
        if key not in puzzle:
            fail(f"{path}: no '{key}' line")
    return puzzle


def letters_of(word):
    return "".join(ch for ch in word if "A" <= ch <= "Z")


def straight_cells(p, word, r, c, d):
    """The cells of a word along direction d from (r, c); they may leave the
    grid, which build_grid refuses."""
    dr, dc = STEPS[d]
    return [(r + k * dr, c + k * dc) for k in range(len(letters_of(word)))]


def build_grid(p, cells_of=straight_cells):
    """The grid with every word placed on the cells that cells_of(p, word, row,
    column, how) gives it and filler letters elsewhere, its answer grid, and
    each word's cells."""
    rows, cols = p["rows"], p["cols"]
    if not (1 <= rows <= MAX_ROWS and 1 <= cols <= MAX_COLS):
        fail(f"grid {rows} x {cols} is outside 1..{MAX_ROWS} x 1..{MAX_COLS}")
    if not 1 <= len(p["words"]) <= MAX_WORDS:
        fail(f"{len(p['words'])} words; a puzzle lists 1 to {MAX_WORDS}")
    grid = [[None] * cols for _ in range(rows)]
    placed = []
    for word, r, c, how in p["words"]:
        letters = letters_of(word)
        if not letters or len(letters) > MAX_LETTERS or len(word) > 20:
            fail(f"{word}: a word has 1 to {MAX_LETTERS} letters and at most 20 characters")
        cells = cells_of(p, word, r, c, how)
        for (a, b), ch in zip(cells, letters):
            if not (1 <= a <= rows and 1 <= b <= cols):
                fail(f"{word} runs off the grid")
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


def check_locator(p, grid):
    """The game finds a word from its start cell, the last fitting direction
    (in code order) that spells it winning: make sure that is the placed one."""
    rows, cols = p["rows"], p["cols"]
    for word, r, c, d in p["words"]:
        letters = letters_of(word)
        found = None
        for name in LOCATOR_ORDER:
            dr, dc = STEPS[name]
            cells = [(r + k * dr, c + k * dc) for k in range(len(letters))]
            if all(1 <= a <= rows and 1 <= b <= cols for a, b in cells) and \
                    "".join(grid[a - 1][b - 1] for a, b in cells) == letters:
                found = cells[-1]
        placed = (r + (len(letters) - 1) * STEPS[d][0], c + (len(letters) - 1) * STEPS[d][1])
        if found != placed:
            fail(f"{word}: the grid spells it in another direction from its start; change the seed")


def info_block(date, customer):
    month, day, year = (int(v) for v in date.split("/"))
    dd, mm, yy = f"{day:02d}", f"{month:02d}", f"{year % 100:02d}"
    cn = (customer + "1111111")[:7]
    return ("11" + dd[0] + mm[0] + cn[0] + yy[0] + cn[1] + cn[2] + dd[1] + cn[3] + cn[4]
            + mm[1] + cn[5] + yy[1] + cn[6] + "1")


def record(p, grid, answers):
    out = [" "] * RECORD

    def put(pos, text, width):
        text = text[:width].ljust(width)
        out[pos - 1:pos - 1 + width] = list(text)

    for c in range(p["cols"]):
        put(59 * c + 1, "".join(row[c] for row in grid), 59)
        put(2971 + 59 * c, "".join(row[c] for row in answers), 59)
    put(1712, p["title"], 59)
    for k, (word, r, c, _) in enumerate(p["words"], 1):
        put(1751 + 20 * k, word, 20)
        put(4741 + 4 * (k - 1), f"{c:2d}{r:2d}", 4)
    return "".join(out)


def verify_record(p, rec):
    """Read the written record back as the game does and make sure every word
    is listed, starts where the source says and lies along its direction, in
    the grid and in the answer grid."""
    rows, cols = p["rows"], p["cols"]
    column = [rec[59 * c:59 * c + 59].strip() for c in range(cols)]
    answer = [rec[2970 + 59 * c:2970 + 59 * c + 59] for c in range(cols)]
    if any(len(col) != rows for col in column):
        fail("the record's grid columns do not have one letter per row")
    for k, (word, r, c, d) in enumerate(p["words"], 1):
        listed = rec[1750 + 20 * k:1770 + 20 * k].strip()
        start = rec[4740 + 4 * (k - 1):4744 + 4 * (k - 1)]
        if listed != word or (int(start[2:]), int(start[:2])) != (r, c):
            fail(f"{word}: the record lists it as '{listed}' starting at '{start}'")
        letters = letters_of(word)
        dr, dc = STEPS[d]
        cells = [(r + i * dr, c + i * dc) for i in range(len(letters))]
        if "".join(column[b - 1][a - 1] for a, b in cells) != letters or \
                "".join(answer[b - 1][a - 1] for a, b in cells) != letters:
            fail(f"{word}: its letters are not in the grid along {d} from row {r}, column {c}")
    n = len(p["words"])
    if rec[1711:1770].strip() != p["title"] or (n < MAX_WORDS and rec[1750 + 20 * (n + 1):1770 + 20 * (n + 1)].strip()):
        fail("the record's title or the end of its word list is wrong")


def run(doc, make_record):
    """The command line of the builders: make_record(source path) gives the
    puzzle text, which is written to OUTPUT followed by the info block."""
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--date", help="M/D/YY of the info block (default: today)")
    ap.add_argument("--customer", default="0000042", help="customer number, 7 digits")
    args = ap.parse_args()
    today = datetime.date.today()
    date = args.date or f"{today.month}/{today.day}/{today.year % 100:02d}"

    try:
        data = make_record(args.source) + info_block(date, args.customer)
    except ValueError as e:
        # A number where the source or the date holds something else.
        fail(f"{args.source}: not a number where one belongs ({e})")
    with open(args.output, "w", encoding="ascii", newline="") as f:
        f.write(data)


def make_record(source):
    p = read_source(source)
    grid, answers, _ = build_grid(p)
    check_locator(p, grid)
    rec = record(p, grid, answers)
    verify_record(p, rec)
    return rec


def main():
    run(__doc__, make_record)


if __name__ == "__main__":
    main()
