#!/usr/bin/env python3
"""Writes the benchmark grids in bench/grids/ as .qzl files.

The patterns are grown at random from a fixed seed with a generator of our
own (not Python's), so every run writes the same bytes on any Python. Each
grid is checked against its style's rules before anything is written, and a
table of blocks, words and word lengths is printed.

  american15_NN  15 x 15, half-turn symmetric, every letter checked, 34-42 blocks
  american21_NN  21 x 21, the same rules, 60-80 blocks
  british15_NN   15 x 15, half-turn symmetric lattice, checked letters alternate
  freeform*      no symmetry, words cross irregularly, some letters unchecked
"""

import collections
import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_examples import connected, encode, runs  # noqa: E402  (same writer, same bytes)

BLOCK, OPEN = "#", "."


class Random:
    """splitmix64: small, and the same sequence on every platform."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def choice(self, items):
        return items[self.below(len(items))]

    def weighted(self, items, weights):
        pick = self.below(sum(weights))
        for item, w in zip(items, weights):
            if pick < w:
                return item
            pick -= w
        raise AssertionError("unreachable")


# ---------------------------------------------------------------- grid facts

def as_rows(cells):
    return ["".join(r) for r in cells]


def block_count(rows):
    return sum(r.count(BLOCK) for r in rows)


def words_of(rows):
    return [r for r in runs(rows) if len(r) >= 2]


def checked_cells(rows):
    """Letter cells that lie in an across and a down word."""
    across, down = run_spans(rows)
    return {c for c in across if across[c][0] >= 2 and down[c][0] >= 2}


def letter_cells(rows):
    return {(x, y) for y, r in enumerate(rows) for x, c in enumerate(r) if c == OPEN}


def half_turn(rows):
    return [r[::-1] for r in reversed(rows)]


def is_symmetric(rows):
    return rows == half_turn(rows)


def mirror_symmetric(rows):
    return rows == [r[::-1] for r in rows] or rows == list(reversed(rows))


# ----------------------------------------------------------------- the rules

def need(ok, message):
    """An assert that python -O cannot strip: the search relies on it."""
    if not ok:
        raise AssertionError(message)


def check_american(rows, blocks, max_words):
    """Half-turn symmetric, every letter checked, words of 3+, connected."""
    letters = letter_cells(rows)
    need(is_symmetric(rows), "not symmetric under a half turn")
    need(all(len(r) >= 3 for r in runs(rows)), "a run shorter than 3 (a short word or an unchecked cell)")
    need(checked_cells(rows) == letters, "a letter cell not checked both ways")
    need(blocks[0] <= block_count(rows) <= blocks[1], f"{block_count(rows)} blocks, not {blocks}")
    need(len(words_of(rows)) <= max_words, f"{len(words_of(rows))} words, more than {max_words}")
    need(connected(rows), "letter cells not connected")


def check_british(rows, blocks):
    """Half-turn symmetric lattice: blocks on every (odd, odd) cell, words of
    3+, no two unchecked letters side by side in a word, about half the
    letters unchecked, connected."""
    check_lattice(rows)
    letters = letter_cells(rows)
    share = 1 - len(checked_cells(rows)) / len(letters)
    need(0.45 <= share <= 0.62, f"{share:.0%} of the letters unchecked")
    need(blocks[0] <= block_count(rows) <= blocks[1], f"{block_count(rows)} blocks, not {blocks}")
    need(connected(rows), "letter cells not connected")


def check_lattice(rows):
    height, width = len(rows), len(rows[0])
    need(is_symmetric(rows), "not symmetric under a half turn")
    need(all(rows[y][x] == BLOCK for y in range(1, height, 2) for x in range(1, width, 2)),
         "an (odd, odd) cell that is not blocked")
    words = words_of(rows)
    need(all(len(w) >= 3 for w in words), "a word shorter than 3")
    letters = letter_cells(rows)
    need({c for w in words for c in w} == letters, "a letter cell in no word")
    checked = checked_cells(rows)
    for w in words:
        need(not any(a not in checked and b not in checked for a, b in zip(w, w[1:])),
             f"two unchecked letters side by side in the word at {w[0]}")


def check_freeform(rows, blocks):
    """No symmetry; words of 3+, every letter in a word, some unchecked, connected."""
    need(not is_symmetric(rows) and not mirror_symmetric(rows), "symmetric")
    words = words_of(rows)
    need(all(len(w) >= 3 for w in words), "a word shorter than 3")
    letters = letter_cells(rows)
    need({c for w in words for c in w} == letters, "a letter cell in no word")
    unchecked = len(letters - checked_cells(rows))
    need(4 <= unchecked <= len(letters) // 4, f"{unchecked} unchecked letters")
    need(blocks[0] <= block_count(rows) <= blocks[1], f"{block_count(rows)} blocks, not {blocks}")
    need(connected(rows), "letter cells not connected")


# ----------------------------------------------------------------- growing

def run_spans(rows):
    """For each letter cell: (length, index) of its across run and of its down run."""
    height, width = len(rows), len(rows[0])
    across, down = {}, {}
    for spans, lines in ((across, [[(x, y) for x in range(width)] for y in range(height)]),
                         (down, [[(x, y) for y in range(height)] for x in range(width)])):
        for line in lines:
            for run in _split_line(line, rows):
                for i, c in enumerate(run):
                    spans[c] = (len(run), i)
    return across, down


def _split_line(line, rows):
    out, run = [], []
    for x, y in line:
        if rows[y][x] == OPEN:
            run.append((x, y))
        elif run:
            out.append(run)
            run = []
    if run:
        out.append(run)
    return out


def largest_open_square(rows):
    height, width = len(rows), len(rows[0])
    side = [[0] * (width + 1) for _ in range(height + 1)]
    best = 0
    for y in range(height):
        for x in range(width):
            if rows[y][x] == OPEN:
                side[y + 1][x + 1] = 1 + min(side[y][x], side[y + 1][x], side[y][x + 1])
                best = max(best, side[y + 1][x + 1])
    return best


def grow(size, rng, *, symmetric, start, blocks, allowed, pieces, valid, accept, tries=300):
    """Adds blocks to the start picture until its count reaches blocks[0].

    Each step blocks one cell (and its partner under a half turn when
    symmetric), drawn with weight (across run x down run)^2 so that cells
    crossing two long words are split first and the blocks spread out. A
    cell is a candidate only when allowed(x, y) and every piece it leaves of
    its two runs has a length in pieces; a step that overshoots blocks[1]
    or breaks valid(rows) or connection is drawn again. The finished
    picture must also pass accept(rows), else the next try starts over."""
    width, height = size
    for _ in range(tries):
        cells = [list(r) for r in start]
        stuck = 0
        while block_count(as_rows(cells)) < blocks[0] and stuck < 100:
            rows = as_rows(cells)
            across, down = run_spans(rows)
            spots, weights = [], []
            for c in across:
                (la, ia), (ld, id_) = across[c], down[c]
                if allowed(*c) and all(p in pieces for p in (ia, la - 1 - ia, id_, ld - 1 - id_)):
                    spots.append(c)
                    weights.append((la * ld) ** 2)
            if not spots:
                break
            x, y = rng.weighted(spots, weights)
            trial = [list(r) for r in cells]
            trial[y][x] = BLOCK
            if symmetric:
                trial[height - 1 - y][width - 1 - x] = BLOCK
            trial_rows = as_rows(trial)
            if block_count(trial_rows) > blocks[1] or not valid(trial_rows) or not connected(trial_rows):
                stuck += 1
                continue
            cells = trial
        rows = as_rows(cells)
        if blocks[0] <= block_count(rows) <= blocks[1] and accept(rows):
            return rows
    raise RuntimeError(f"no {width} x {height} pattern with {blocks} blocks")


def passes(check, *args):
    try:
        check(*args)
    except AssertionError:
        return False
    return True


LONG_PIECES = {0} | set(range(3, 101))       # a cut leaves no word shorter than 3
SINGLE_PIECES = {0, 1} | set(range(3, 101))  # ... or a letter checked the other way only


def american(size, seed, blocks, cap, max_words, max_open, max_threes, min_longest=3):
    width, height = size

    def valid(rows):
        return all(len(r) >= 3 for r in runs(rows))

    def accept(rows):
        return (min_longest <= max(len(w) for w in words_of(rows)) <= cap
                and largest_open_square(rows) <= max_open
                and sum(len(w) == 3 for w in words_of(rows)) <= max_threes
                and passes(check_american, rows, blocks, max_words))

    rows = grow(size, Random(seed), symmetric=True, start=[OPEN * width] * height,
                blocks=blocks, allowed=lambda x, y: True, pieces=LONG_PIECES,
                valid=valid, accept=accept)
    check_american(rows, blocks, max_words)
    return rows


def british(size, seed, blocks, cap, word_range):
    width, height = size
    start = ["".join(BLOCK if x % 2 and y % 2 else OPEN for x in range(width)) for y in range(height)]

    def valid(rows):
        return passes(check_lattice, rows)

    def accept(rows):
        return (max(len(w) for w in words_of(rows)) <= cap
                and word_range[0] <= len(words_of(rows)) <= word_range[1]
                and passes(check_british, rows, blocks))

    # Extra blocks go on unchecked cells, so each shortens or splits one word.
    rows = grow(size, Random(seed), symmetric=True, start=start, blocks=blocks,
                allowed=lambda x, y: (x + y) % 2 == 1, pieces=SINGLE_PIECES,
                valid=valid, accept=accept)
    check_british(rows, blocks)
    return rows


def freeform(size, seed, blocks, cap):
    width, height = size

    def valid(rows):
        words = words_of(rows)
        return (all(len(w) >= 3 for w in words)
                and {c for w in words for c in w} == letter_cells(rows))

    def accept(rows):
        return max(len(w) for w in words_of(rows)) <= cap and passes(check_freeform, rows, blocks)

    rows = grow(size, Random(seed), symmetric=False, start=[OPEN * width] * height,
                blocks=blocks, allowed=lambda x, y: True, pieces=SINGLE_PIECES,
                valid=valid, accept=accept)
    check_freeform(rows, blocks)
    return rows


# ------------------------------------------------------------------- the set

# American grids run from open ones with long words (few blocks, longest
# word required) to dense ones with many short words. Arguments: block
# range, longest word allowed (and required), most words, largest open
# square, most 3-letter words.
def _a15(seed, blocks, cap, max_words, max_open, max_threes, min_longest=3):
    return dict(size=(15, 15), seed=seed, blocks=blocks, cap=cap, min_longest=min_longest,
                max_words=max_words, max_open=max_open, max_threes=max_threes)


GRIDS = [
    ("american15_01.qzl", american, _a15(101, (34, 35), 15, 72, 5, 16, min_longest=15)),
    ("american15_02.qzl", american, _a15(102, (34, 36), 15, 72, 5, 16, min_longest=13)),
    ("american15_03.qzl", american, _a15(103, (35, 36), 13, 74, 5, 18, min_longest=12)),
    ("american15_04.qzl", american, _a15(104, (36, 37), 12, 74, 4, 18)),
    ("american15_05.qzl", american, _a15(105, (37, 38), 11, 76, 4, 20)),
    ("american15_06.qzl", american, _a15(106, (38, 39), 10, 76, 4, 20)),
    ("american15_07.qzl", american, _a15(107, (38, 40), 10, 78, 4, 22)),
    ("american15_08.qzl", american, _a15(108, (40, 41), 9, 78, 4, 24)),
    ("american15_09.qzl", american, _a15(109, (40, 42), 9, 78, 4, 24)),
    ("american15_10.qzl", american, _a15(110, (41, 42), 8, 78, 4, 26)),
    ("american21_01.qzl", american, dict(size=(21, 21), seed=211, blocks=(60, 68), cap=15,
                                         max_words=140, max_open=5, max_threes=30)),
    ("american21_02.qzl", american, dict(size=(21, 21), seed=212, blocks=(72, 80), cap=13,
                                         max_words=144, max_open=4, max_threes=36)),
    ("american21_03.qzl", american, dict(size=(21, 21), seed=215, blocks=(74, 80), cap=10,
                                         max_words=150, max_open=4, max_threes=44)),
    ("american21_04.qzl", american, dict(size=(21, 21), seed=214, blocks=(78, 84), cap=9,
                                         max_words=150, max_open=4, max_threes=48)),
    ("british15_01.qzl", british, dict(size=(15, 15), seed=151, blocks=(64, 68), cap=15,
                                       word_range=(28, 34))),
    ("british15_02.qzl", british, dict(size=(15, 15), seed=152, blocks=(68, 74), cap=11,
                                       word_range=(30, 38))),
    ("freeform13.qzl", freeform, dict(size=(13, 13), seed=131, blocks=(36, 48), cap=9)),
    ("freeform15x11.qzl", freeform, dict(size=(15, 11), seed=1511, blocks=(36, 46), cap=10)),
]


def summary(name, rows):
    words = words_of(rows)
    lengths = collections.Counter(len(w) for w in words)
    letters = letter_cells(rows)
    unchecked = len(letters - checked_cells(rows))
    histogram = " ".join(f"{n}:{lengths[n]}" for n in sorted(lengths))
    return (f"| {name:<18} | {len(rows[0]):>2} x {len(rows):<2} | {block_count(rows):>6} | {len(words):>5} "
            f"| {unchecked:>9} | {histogram} |")


def main():
    out_dir = pathlib.Path(__file__).resolve().parent.parent / "bench" / "grids"
    out_dir.mkdir(parents=True, exist_ok=True)
    made = {}
    print("| grid               | size    | blocks | words | unchecked | word lengths (length:count) |")
    print("|--------------------|---------|--------|-------|-----------|-----------------------------|")
    for file_name, maker, args in GRIDS:
        rows = maker(**args)
        key = "\n".join(rows)
        need(key not in made.values(), f"{file_name} repeats another grid")
        made[file_name] = key
        (out_dir / file_name).write_bytes(encode(rows))
        print(summary(file_name, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
