#!/usr/bin/env python3
"""Smart's fills with two word lists side by side: for each grid, the fill
with --before (default dic.txt) and with --after (default scored.txt), each
scored by --scores (default scored.txt; a word it does not hold counts 0).
Prints a Markdown table: mean score, share of entries below 30, the five
lowest entries and the search seconds.

    cmake --build build -j2 --target fillbench
    python3 bench/fill_quality.py                      # examples and bench grids, seed 1
    python3 bench/fill_quality.py --seed 2 examples/american15.qzl
    python3 bench/fill_quality.py --threads 1 --limit 30   # one search: a seed repeats its fill
"""

import argparse
import glob
import re
import subprocess
import sys


def read_scores(path):
    scores = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            head = line.rstrip("\r\n").split(" / ", 1)[0]
            word, _, score = head.rpartition(";")
            if word and score.strip().isdigit():
                scores.setdefault(word.upper(), int(score))
            elif head:
                scores.setdefault(head.upper(), 50)
    return scores


def entries(rows):
    words = []
    for lines in (rows, ["".join(col) for col in zip(*rows)]):
        for line in lines:
            for run in re.split(r"#+", line):
                if len(run) >= 2:
                    words.append(run)
    return words


def fill(fillbench, dictionary, grid, seed, limit, threads):
    command = [fillbench, "--dict", dictionary, "--method", "4", "--seed", str(seed), "--limit", str(limit)]
    if threads:
        command += ["--threads", str(threads)]
    out = subprocess.run(command + [grid], capture_output=True, text=True)
    result = re.search(r"^result: (\S+)", out.stdout, re.M)
    seconds = re.search(r"^seconds: (\S+)", out.stdout, re.M)
    rows = out.stdout.split("grid:\n", 1)[1].split() if "grid:\n" in out.stdout else []
    return (result.group(1) if result else "error"), float(seconds.group(1)) if seconds else 0.0, rows


def describe(words, scores):
    s = sorted((scores.get(w, 0), w) for w in words)
    mean = sum(v for v, _ in s) / len(s)
    below = sum(1 for v, _ in s if v < 30) / len(s)
    lowest = ", ".join(f"{w} {v}" for v, w in s[:5])
    return f"{mean:.1f} | {below:.0%} | {lowest}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--fillbench", default="build/bench/core/fillbench")
    ap.add_argument("--before", default="dic.txt")
    ap.add_argument("--after", default="scored.txt")
    ap.add_argument("--scores", default="scored.txt")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--limit", type=int, default=60)
    ap.add_argument("--threads", type=int, default=0, help="Smart's searches at once (default: fillbench's)")
    ap.add_argument("grids", nargs="*")
    a = ap.parse_args()
    grids = a.grids or sorted(glob.glob("examples/*.qzl")) + sorted(glob.glob("bench/grids/*.qzl"))
    scores = read_scores(a.scores)
    print(f"| grid | list | result | mean score | below 30 | five lowest | seconds |")
    print("|---|---|---|---|---|---|---|")
    for g in grids:
        for label, dictionary in (("before", a.before), ("after", a.after)):
            result, seconds, rows = fill(a.fillbench, dictionary, g, a.seed, a.limit, a.threads)
            quality = describe(entries(rows), scores) if result == "yes" else "- | - | -"
            print(f"| {g.split('/')[-1]} | {label} | {result} | {quality} | {seconds:.2f} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
