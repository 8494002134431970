#!/usr/bin/env python3
"""Writes the sample grids in examples/ as .qzl files.

Each grid is drawn below as rows of text: '#' a blocked cell, '.' an empty
letter cell. The pattern rules are checked before anything is written, so
an edited picture that breaks them is refused rather than saved.
"""

import pathlib
import struct
import sys

MAGIC = b"VANTORQUADRELLO"
GRID_TAG = b"CROSSWORD_1.1"
OPTIONS_TAG = b"QXOPTIONS_1.1"
CELL_SIZE = 25
SHOW_LINES = 1
BLANK = 32

# American style: every letter checked both ways, words of 3 letters or more.
AMERICAN15 = """
....#......#...
....#......#...
...........#...
...#...#...#...
###...#...#....
......#...#....
.....#....#....
...#.......#...
....#....#.....
....#...#......
....#...#...###
...#...#...#...
...#...........
...#......#....
...#......#....
"""

# British style: blocks on every (odd, odd) cell, so every other letter of a
# word is checked; a few more blocks split the long lines.
BRITISH13 = """
.......#.....
.#.#.#.#.#.#.
...#.........
.###.#.###.#.
.....#...#...
.#.#.#.#.#.##
...#.....#...
##.#.#.#.#.#.
...#...#.....
.#.###.#.###.
.........#...
.#.#.#.#.#.#.
.....#.......
"""

# Three across and three down words of five letters crossing at nine cells.
SMALL = """
.....
.#.#.
.....
.#.#.
.....
"""


def parse(picture):
    rows = [line for line in picture.strip().splitlines()]
    if len({len(r) for r in rows}) != 1 or set("".join(rows)) - set("#."):
        raise ValueError("ragged picture or unknown character")
    width, height = len(rows[0]), len(rows)
    if not (5 <= width <= 100 and 5 <= height <= 100):
        raise ValueError(f"size {width} x {height} outside 5..100")
    return rows


def runs(rows):
    """Every maximal run of letter cells, across and down."""
    height, width = len(rows), len(rows[0])
    found = []
    for y in range(height):
        found += _split([(x, y) for x in range(width)], rows)
    for x in range(width):
        found += _split([(x, y) for y in range(height)], rows)
    return found


def _split(line, rows):
    out, run = [], []
    for x, y in line:
        if rows[y][x] == ".":
            run.append((x, y))
        else:
            if run:
                out.append(run)
            run = []
    if run:
        out.append(run)
    return out


def connected(rows):
    cells = {(x, y) for y, r in enumerate(rows) for x, c in enumerate(r) if c == "."}
    start = next(iter(cells))
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen == cells


def check(name, rows, *, all_checked, min_words, max_words, odd_blocked=False):
    height, width = len(rows), len(rows[0])
    problems = []
    if any(rows[y][x] != rows[height - 1 - y][width - 1 - x]
           for y in range(height) for x in range(width)):
        problems.append("not symmetric under a half turn")
    all_runs = runs(rows)
    words = [r for r in all_runs if len(r) >= 2]
    if any(len(w) < 3 for w in words):
        problems.append("a word shorter than 3 letters")
    if all_checked and any(len(r) == 1 for r in all_runs):
        problems.append("a letter cell that is not checked both ways")
    in_word = {c for w in words for c in w}
    if any(c not in in_word for r in all_runs for c in r):
        problems.append("a letter cell in no word")
    if not min_words <= len(words) <= max_words:
        problems.append(f"{len(words)} words, not {min_words}..{max_words}")
    if odd_blocked and any(rows[y][x] != "#"
                           for y in range(1, height, 2) for x in range(1, width, 2)):
        problems.append("an (odd, odd) cell that is not blocked")
    if not connected(rows):
        problems.append("letter cells not connected")
    if problems:
        raise ValueError(f"{name}: " + "; ".join(problems))


def encode(rows):
    height, width = len(rows), len(rows[0])
    cells = bytes(BLANK if rows[y][x] == "." else 0
                  for x in range(width) for y in range(height))
    grid = struct.pack("<iii", width * height + 8, width, height) + cells
    options = struct.pack("<iii", 8, CELL_SIZE, SHOW_LINES)
    return MAGIC + GRID_TAG + grid + OPTIONS_TAG + options


EXAMPLES = [
    ("american15.qzl", AMERICAN15, dict(all_checked=True, min_words=74, max_words=78)),
    ("british13.qzl", BRITISH13,
     dict(all_checked=False, min_words=24, max_words=36, odd_blocked=True)),
    ("small.qzl", SMALL, dict(all_checked=False, min_words=6, max_words=6)),
]


def main():
    out_dir = pathlib.Path(__file__).resolve().parent.parent / "examples"
    out_dir.mkdir(exist_ok=True)
    for file_name, picture, rules in EXAMPLES:
        rows = parse(picture)
        check(file_name, rows, **rules)
        data = encode(rows)
        (out_dir / file_name).write_bytes(data)
        print(f"{file_name}: {len(rows[0])} x {len(rows)}, {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
