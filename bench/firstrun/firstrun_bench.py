#!/usr/bin/env python3
"""The first seconds of `scripts/run` as a player at a display sees them:
from the command to the table window on the screen, and to the first hand
dealt (the client's acknowledgement of the deal). Each run starts
`scripts/run --no-setup` on a private Xvfb (no window manager unless
--wm), waits for both, then stops the run and its display. Prints each
run's two times with the machine's load (one-minute average) at its start,
then the medians.

The target on a built tree: the window within 6 s, the deal within 10 s.

  bench/firstrun/firstrun_bench.py [--runs N] [--wm] [--out DIR] [-- scripts/run options]

Exits 0 when every run showed both, 1 when one did not within --limit
seconds (default 90).
"""
import argparse
import ctypes
import json
import os
import signal
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEAL_ACK = 0x80035112
FRAME_SIZE = (1024, 740)
IS_VIEWABLE = 2


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormaps", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


class Display:
    """Asks the X server whether a viewable window of the frame's size
    stands on the screen (at any depth: a window manager reparents it)."""

    def __init__(self, name):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(XWindowAttributes)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.d = None
        for _ in range(50):
            self.d = self.x.XOpenDisplay(name.encode())
            if self.d:
                break
            time.sleep(0.1)
        if not self.d:
            raise RuntimeError("cannot open display %s" % name)
        self.d = ctypes.c_void_p(self.d)

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        kids, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.d, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                                 ctypes.byref(n)):
            return []
        out = [kids[i] for i in range(n.value)]
        if kids:
            self.x.XFree(kids)
        return out

    def frame_shown(self):
        todo = [(self.x.XDefaultRootWindow(self.d), 0)]
        while todo:
            window, depth = todo.pop()
            for kid in self.children(window):
                a = XWindowAttributes()
                if not self.x.XGetWindowAttributes(self.d, kid, ctypes.byref(a)) or a.map_state != IS_VIEWABLE:
                    continue
                if (a.width, a.height) == FRAME_SIZE:
                    return True
                if depth < 2:
                    todo.append((kid, depth + 1))
        return False

    def close(self):
        self.x.XCloseDisplay(self.d)


def deal_acknowledged(events_path):
    try:
        with open(events_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                try:
                    e = json.loads(line)
                except ValueError:
                    continue
                if e.get("dir") == "recv" and e.get("id") == DEAL_ACK:
                    return True
    except OSError:
        pass
    return False


def one_run(n, a, run_args):
    out = os.path.join(a.out, "run-%d" % n)
    os.makedirs(out, exist_ok=True)
    started = subprocess.run([os.path.join(ROOT, "tools", "start-xvfb")], capture_output=True, text=True)
    if started.returncode != 0:
        raise RuntimeError("no Xvfb: %s" % started.stderr.strip())
    number, xvfb_pid = started.stdout.split()
    env = dict(os.environ, DISPLAY=":" + number)
    wm = None
    if a.wm:
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        time.sleep(1.0)
    display = Display(env["DISPLAY"])
    events = os.path.join(out, "events.jsonl")
    if os.path.exists(events):
        os.remove(events)
    load = os.getloadavg()[0]
    t0 = time.monotonic()
    with open(os.path.join(out, "run.out"), "wb") as log:
        run = subprocess.Popen([os.path.join(ROOT, "scripts", "run"), "--no-setup", "--out", out] + run_args,
                               env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    window = deal = None
    try:
        while time.monotonic() - t0 < a.limit and (window is None or deal is None):
            if window is None and display.frame_shown():
                window = time.monotonic() - t0
            if deal is None and deal_acknowledged(events):
                deal = time.monotonic() - t0
            if run.poll() is not None:
                break
            time.sleep(0.05)
    finally:
        display.close()
        if run.poll() is None:
            os.killpg(run.pid, signal.SIGTERM)
            try:
                run.wait(60)
            except subprocess.TimeoutExpired:
                os.killpg(run.pid, signal.SIGKILL)
                run.wait()
        if wm is not None:
            wm.terminate()
            wm.wait()
        os.kill(int(xvfb_pid), signal.SIGTERM)
    return window, deal, load


def main():
    ap = argparse.ArgumentParser(description="scripts/run's first seconds on a display")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--wm", action="store_true", help="run a window manager (openbox) on the display")
    ap.add_argument("--limit", type=float, default=90.0)
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "bench-firstrun"))
    argv = sys.argv[1:]
    run_args = []
    if "--" in argv:
        cut = argv.index("--")
        argv, run_args = argv[:cut], argv[cut + 1:]
    a = ap.parse_args(argv)
    windows, deals = [], []
    ok = True
    for n in range(1, a.runs + 1):
        window, deal, load = one_run(n, a, run_args)
        shown = lambda t: "%.1f s" % t if t is not None else "not within %g s" % a.limit  # noqa: E731
        print("run %d (load %.1f): table window %s, first hand dealt %s" % (n, load, shown(window), shown(deal)),
              flush=True)
        if window is None or deal is None:
            ok = False
            continue
        windows.append(window)
        deals.append(deal)
    if windows:
        print("median over %d run(s): table window %.1f s, first hand dealt %.1f s (targets 6 s and 10 s)"
              % (len(windows), statistics.median(windows), statistics.median(deals)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
