#!/usr/bin/env python3
"""Memory over a long session: the client plays hand after hand by itself
against the table server (scripts/run-hand without a display) and writes,
after each hand, its working set and its count of live GDI objects to its
log, with the bytes its heaps hold in use and its number of windows. This
reads those lines back and reports them.

Under Wine the working set also holds pages that are not the program's:
the X server's shared images of the windows' surfaces and the font file's
pages, both filled as windows first paint new areas and new glyphs. The
heap and window figures tell those apart from the program's own growth.

The target: from hand 2 on the working set stays flat (growth from hand 2
to the last hand under 2 MB), and the live GDI objects after the last hand
are as many as after hand 2. Wine's GetGuiResources always answers 0, so
the client counts the objects its own owning handle types hold.

  bench/session/session_bench.py [--hands N] [--bin DIR] [--seed S] [--out DIR]

Exits 0 when the target is met, 1 when it is missed or the run failed.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINE = re.compile(rb"hand (\d+) over: working set (\d+) KB, live GDI objects (-?\d+), heap in use (\d+) KB, windows (\d+)")
GROWTH_LIMIT_KB = 2048


def main():
    ap = argparse.ArgumentParser(description="memory over a long session")
    ap.add_argument("--hands", type=int, default=20)
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "win64", "bin"))
    ap.add_argument("--seed", type=int, default=2024)
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "bench-session"))
    a = ap.parse_args()
    if a.hands < 2:
        print("session_bench: --hands must be at least 2", file=sys.stderr)
        return 2
    log = os.path.join(a.bin, "Kelmora.log")
    start = os.path.getsize(log) if os.path.exists(log) else 0
    env = dict(os.environ)
    env.pop("DISPLAY", None)   # headless: the client plays by itself
    rc = subprocess.call([os.path.join(ROOT, "scripts", "run-hand"), "--bin", a.bin, "--hands", str(a.hands),
                          "--seed", str(a.seed), "--out", a.out, "--every", "30"], env=env)
    with open(log, "rb") as f:
        f.seek(start)
        rows = [tuple(int(x) for x in m.groups()) for m in LINE.finditer(f.read())]
    if rc != 0:
        print("session_bench: the run failed (exit %d) after %d hands" % (rc, len(rows)))
        return 1
    if len(rows) < a.hands:
        print("session_bench: only %d of %d hands reported" % (len(rows), a.hands))
        return 1
    print("%6s %16s %18s %16s %8s" % ("hand", "working set KB", "live GDI objects", "heap in use KB", "windows"))
    for row in rows:
        print("%6d %16d %18d %16d %8d" % row)
    second, last = rows[1], rows[-1]
    growth = last[1] - second[1]
    peak = max(row[1] for row in rows[1:]) - second[1]
    print("working set from hand 2 to hand %d: %+d KB (highest %+d KB; limit %d KB)"
          % (last[0], growth, peak, GROWTH_LIMIT_KB))
    print("heap in use from hand 2 to hand %d: %+d KB" % (last[0], last[3] - second[3]))
    print("live GDI objects after hand 2: %d, after hand %d: %d" % (second[2], last[0], last[2]))
    print("windows after hand 2: %d, after hand %d: %d" % (second[4], last[0], last[4]))
    met = growth < GROWTH_LIMIT_KB and last[2] == second[2]
    print("target %s" % ("met" if met else "MISSED"))
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
