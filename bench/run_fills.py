#!/usr/bin/env python3
"""Fills benchmark grids with fillbench and reports time and memory.

For each grid and each seed 1..N it runs one fillbench process under
/usr/bin/time -v (one at a time, so runs do not share the cores) and prints
a Markdown table: how many runs filled the grid, how many ended in 'no',
the median and worst seconds of the search, and the peak resident memory.

Exit status: 0 once the report is printed, whatever the fills' outcomes;
2 for bad arguments; 1 when /usr/bin/time is missing.
"""

import argparse
import os
import pathlib
import re
import signal
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
TIME = "/usr/bin/time"
# fillbench checks its deadline about once a second and loads the dictionary
# first; a run still going this long after its limit is killed.
GRACE_SECONDS = 30


class Run:
    def __init__(self, seed):
        self.seed = seed
        self.result = "error"  # yes, no, none, stopped; error or killed from here
        self.seconds = None
        self.peak_kb = None
        self.reason = ""       # 'no' may say why; error and killed say what happened


def parse_args(argv):
    parser = argparse.ArgumentParser(
        description="Fill grids with fillbench over several seeds and print a Markdown table.")
    parser.add_argument("--fillbench", default=str(ROOT / "build" / "bench" / "core" / "fillbench"),
                        help="the fillbench binary (default: build/bench/core/fillbench)")
    parser.add_argument("--dict", default=str(ROOT / "dic.txt"), help="dictionary (default: dic.txt)")
    parser.add_argument("--method", type=int, default=4, help="fill method (default: 4)")
    parser.add_argument("--seeds", type=int, default=5, help="run seeds 1..N (default: 5)")
    parser.add_argument("--limit", type=float, default=60, help="seconds a run may search (default: 60)")
    parser.add_argument("--threads", type=int, default=None,
                        help="searches a Smart run uses at once (default: fillbench's, one per hardware thread)")
    parser.add_argument("--steps", type=int, default=None,
                        help="stop each Smart search after this many steps (for tuning without load)")
    parser.add_argument("--first-restart", type=int, default=None,
                        help="Smart's failures before its first restart (default: fillbench's)")
    parser.add_argument("--keep-letters", action="store_true",
                        help="pass --keep-letters: the grid's letters stay fixed")
    parser.add_argument("grids", nargs="*", metavar="GRID",
                        help="grid files (default: examples/*.qzl and bench/grids/*.qzl)")
    args = parser.parse_args(argv)

    if args.method < 1:
        parser.error(f"--method {args.method}: a method is a positive number")
    if args.seeds < 1:
        parser.error(f"--seeds {args.seeds}: at least one seed")
    if args.threads is not None and not 1 <= args.threads <= 256:
        parser.error(f"--threads {args.threads}: a number from 1 to 256")
    if args.steps is not None and args.steps < 1:
        parser.error(f"--steps {args.steps}: a positive number of steps")
    if args.first_restart is not None and args.first_restart < 1:
        parser.error(f"--first-restart {args.first_restart}: a positive number of failures")
    if not 0 < args.limit <= 1e9:
        parser.error(f"--limit {args.limit:g}: a positive number of seconds")
    if not os.access(args.fillbench, os.X_OK) or os.path.isdir(args.fillbench):
        parser.error(f"no fillbench at {args.fillbench} "
                     "(build it: cmake --build build --target fillbench)")
    if not os.path.isfile(args.dict):
        parser.error(f"no dictionary at {args.dict}")
    if not args.grids:
        args.grids = sorted(str(p) for p in (ROOT / "examples").glob("*.qzl"))
        args.grids += sorted(str(p) for p in (ROOT / "bench" / "grids").glob("*.qzl"))
        if not args.grids:
            parser.error("no grids given and none in examples/ or bench/grids/")
    for grid in args.grids:
        if not os.path.isfile(grid):
            parser.error(f"no grid file {grid}")
    return args


def label(path):
    p = pathlib.Path(path).resolve()
    try:
        return str(p.relative_to(ROOT).with_suffix(""))
    except ValueError:
        return str(pathlib.Path(path).with_suffix(""))


def field(name, text):
    m = re.search(rf"^{name}: *(.*)$", text, re.MULTILINE)
    return m.group(1).strip() if m else None


def fill_once(args, grid, seed):
    run = Run(seed)
    cmd = [args.fillbench, "--dict", args.dict, "--method", str(args.method),
           "--seed", str(seed), "--limit", f"{args.limit:g}"]
    if args.threads is not None:
        cmd += ["--threads", str(args.threads)]
    if args.first_restart is not None:
        cmd += ["--first-restart", str(args.first_restart)]
    if args.steps is not None:
        cmd += ["--steps", str(args.steps)]
    if args.keep_letters:
        cmd.append("--keep-letters")
    cmd.append(grid)
    with tempfile.NamedTemporaryFile("r", prefix="run_fills_", suffix=".time") as report:
        # time writes its report to a file of its own, apart from fillbench's stderr.
        proc = subprocess.Popen([TIME, "-v", "-o", report.name] + cmd, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, start_new_session=True)
        try:
            out, err = proc.communicate(timeout=args.limit + GRACE_SECONDS)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            run.result = "killed"
            run.reason = f"still running {GRACE_SECONDS} s after the limit"
            return run
        except BaseException:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            raise
        usage = report.read()

    peak = re.search(r"Maximum resident set size \(kbytes\): *(\d+)", usage)
    run.peak_kb = int(peak.group(1)) if peak else None
    result = field("result", out)
    if proc.returncode != 0 or result is None:
        lines = [l for l in err.splitlines() if l.strip()]
        signalled = re.search(r"Command terminated by signal (\d+)", usage)
        run.reason = (f"killed by signal {signalled.group(1)}" if signalled
                      else lines[0] if lines else f"exit status {proc.returncode}, no result")
        return run
    run.result = result
    seconds = field("seconds", out)
    run.seconds = float(seconds) if seconds else None
    run.reason = field("reason", out) or ""
    return run


def fmt_seconds(values):
    return f"{values:.2f}" if values is not None else "-"


def fmt_mb(kb):
    return f"{kb / 1024:.1f}" if kb is not None else "-"


def others(runs):
    """Counts of the outcomes other than yes and no, e.g. '2 stopped, 1 error'."""
    counts = {}
    for r in runs:
        if r.result not in ("yes", "no"):
            counts[r.result] = counts.get(r.result, 0) + 1
    return ", ".join(f"{n} {name}" for name, n in sorted(counts.items())) or "-"


def row(name, runs):
    seconds = [r.seconds for r in runs if r.seconds is not None]
    peaks = [r.peak_kb for r in runs if r.peak_kb is not None]
    filled = sum(r.result == "yes" for r in runs)
    no = sum(r.result == "no" for r in runs)
    return (f"| {name} | {filled}/{len(runs)} | {no} | {others(runs)} "
            f"| {fmt_seconds(statistics.median(seconds) if seconds else None)} "
            f"| {fmt_seconds(max(seconds) if seconds else None)} "
            f"| {fmt_mb(max(peaks) if peaks else None)} |")


def report(args, results):
    threads = f"{args.threads} threads" if args.threads else "threads: fillbench's default"
    restart = f", first restart {args.first_restart}" if args.first_restart else ""
    restart += f", at most {args.steps} steps a search" if args.steps else ""
    print(f"Method {args.method}, seeds 1..{args.seeds}, limit {args.limit:g} s, {threads}{restart}, "
          f"dictionary {os.path.basename(args.dict)}{', letters kept' if args.keep_letters else ''}")
    print()
    print("| grid | filled | no | other | median s | worst s | peak MB |")
    print("|------|-------:|---:|-------|---------:|--------:|--------:|")
    every = []
    for name, runs in results:
        print(row(name, runs))
        every += runs
    print()
    seconds = [r.seconds for r in every if r.seconds is not None]
    peaks = [r.peak_kb for r in every if r.peak_kb is not None]
    filled = sum(r.result == "yes" for r in every)
    no = sum(r.result == "no" for r in every)
    print(f"All: {filled}/{len(every)} filled, {no} no, other: {others(every)}; "
          f"median {fmt_seconds(statistics.median(seconds) if seconds else None)} s, "
          f"worst {fmt_seconds(max(seconds) if seconds else None)} s, "
          f"peak {fmt_mb(max(peaks) if peaks else None)} MB")

    notes = [(name, r) for name, runs in results for r in runs if r.reason]
    if notes:
        print()
        for name, r in notes:
            print(f"- {name} seed {r.seed}: {r.result}: {r.reason}")


def main(argv):
    args = parse_args(argv)
    if not os.access(TIME, os.X_OK):
        print(f"run_fills: {TIME} is missing; install the Debian package 'time' "
              "(apt-get install time)", file=sys.stderr)
        return 1

    results = []
    try:
        for grid in args.grids:
            name, runs = label(grid), []
            results.append((name, runs))
            for seed in range(1, args.seeds + 1):
                run = fill_once(args, grid, seed)
                runs.append(run)
                print(f"{name} seed {seed}: {run.result} {fmt_seconds(run.seconds)} s "
                      f"{fmt_mb(run.peak_kb)} MB", file=sys.stderr, flush=True)
    except KeyboardInterrupt:
        print("run_fills: interrupted; the table shows the runs so far", file=sys.stderr)
        results = [(name, runs) for name, runs in results if runs]
    report(args, results)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
