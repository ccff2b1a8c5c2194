#!/usr/bin/env python3
"""End-to-end hand of the table play under Wine against the test table
server: the deal and its acknowledgement, a discard clicked with the mouse,
a peng taken by clicking its group, and a self-drawn win declared with the
win button, whose decomposition the server checks.

    e2e_table.py TABLE_CLIENT_EXE OUT_DIR

Runs its own Xvfb display and Wine prefix (under OUT_DIR) so nothing else
on the machine covers the window; real pointer events go through XTest.
Screenshots of each step are kept in OUT_DIR/shots and checked by pixel
samples.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tests", "play"))

import screenshots  # noqa: E402
import xpointer  # noqa: E402
from won_hand import BUTTON_RED, is_table, is_tile_face  # noqa: E402
import won_hand  # noqa: E402
import judge_check  # noqa: E402


class Run:
    def __init__(self, exe, out):
        self.exe = exe
        self.out = out
        self.shots = os.path.join(out, "shots")
        os.makedirs(self.shots, exist_ok=True)
        self.procs = []
        self.xvfb = None
        self.failures = []
        self.client_log = os.path.join(out, "client.log")
        self.events = os.path.join(out, "events.jsonl")
        for path in (self.client_log, self.events):
            if os.path.exists(path):
                os.remove(path)

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures.append(what)

    def start_display(self):
        self.xvfb = xpointer.Xvfb()
        self.display = self.xvfb.display

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.display
        e["KEL_WINEPREFIX"] = os.path.join(self.out, "box", "prefix")
        return e

    def start(self, stack=won_hand.WALL):
        self.start_display()
        self.pointer = xpointer.Pointer(self.display)
        # A copy of the booted prefix of its own, as every run side by side has.
        xpointer.make_sandbox(os.path.dirname(self.exe), os.path.join(self.out, "box"))
        subprocess.run([os.path.join(ROOT, "tools", "wine-run"), "--warm"], env=self.env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
        wall = os.path.join(self.out, "wall.json")
        with open(wall, "w") as f:
            json.dump(stack, f)
        self.server = subprocess.Popen(
            [sys.executable, "-m", "tableserver", "--port", "0", "--seed", "5", "--wall", wall,
             "--events", self.events, "--log", os.path.join(self.out, "server.log"), "--idle", "60"],
            cwd=os.path.join(ROOT, "tests", "server"), stdout=subprocess.PIPE, text=True)
        self.procs.append(self.server)
        line = self.server.stdout.readline()
        port = int(re.search(r":(\d+)", line).group(1))
        self.client = subprocess.Popen(
            [os.path.join(ROOT, "tools", "wine-run"), self.exe, "127.0.0.1", str(port), "tester", "0",
             self.client_log], env=self.env(), cwd=self.out,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(self.client)

    def stop(self):
        for p in reversed(self.procs):
            xpointer.end_process(p)
        if self.xvfb is not None:
            xpointer.end_prefix(self.env())
            self.xvfb.stop()
        shutil.rmtree(os.path.join(self.out, "box"), ignore_errors=True)

    def log_lines(self):
        try:
            with open(self.client_log, encoding="latin-1") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_line(self, pattern, after=0, timeout=30):
        end = time.time() + timeout
        rx = re.compile(pattern)
        while time.time() < end:
            lines = self.log_lines()
            for i in range(after, len(lines)):
                if rx.search(lines[i]):
                    return i, lines[i]
            time.sleep(0.2)
        raise TimeoutError("no client log line matching %r" % pattern)

    def hand_after(self, index):
        """The first own-hand line after line index: {code: (x, y)}."""
        i, line = self.wait_line(r"^HAND 0x", after=index)
        tiles = {}
        for code, x, y in re.findall(r"0x([0-9A-F]{3})@(-?\d+),(-?\d+)", line):
            tiles.setdefault(int(code, 16), (int(x), int(y)))
        return i, tiles

    def shot(self, name):
        return xpointer.screenshot(self.display, os.path.join(self.shots, name + ".png"), (1024, 740, 0, 0))

    def shot_until(self, name, holds, seconds=5):
        """Screenshots under name until holds(path) is true or a generous
        time (seconds on a quiet machine) has passed: a step's look comes
        in its own time. The last picture's path, and whether it held."""
        end = time.monotonic() + 2 * seconds * xpointer.WAIT_SCALE
        while True:
            path = self.shot(name)
            if holds(path):
                return path, True
            if time.monotonic() >= end:
                return path, False
            time.sleep(0.2)

    def pixel(self, path, x, y):
        return xpointer.pixel(path, x, y)

    def events_list(self):
        with open(self.events, encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]


# The dice area of the stand-in theme and the edge line drawn only in its
# turned-die cells.
DICE_AREA = (380, 270, 650, 440)
TUMBLING_EDGE = (160, 160, 150)


def tumbling_die_seen(run, seconds=4.0):
    """Grabs the dice area until a turned-die cell shows; the grab that
    found one is kept as a screenshot."""
    left, top, right, bottom = DICE_AREA
    end = time.time() + seconds
    while time.time() < end:
        pic = screenshots.grab(run.display, (right - left, bottom - top, left, top))
        rgb = pic.rgb
        edge = bytes(TUMBLING_EDGE)
        at = rgb.find(edge)
        while at >= 0:
            if at % 3 == 0:
                screenshots.write_png(os.path.join(run.shots, "0-dice-flying.png"), pic)
                return True
            at = rgb.find(edge, at + 1)
        time.sleep(0.03)
    return False


def play(run):
    _, line = run.wait_line(r"^THEME \d", timeout=90)
    run.check(line.strip() == "THEME 1", "the table draws from the theme beside the program")
    # The thrown dice tumble while they fly: the theme's turned-die cells
    # (with their edge line) show in the dice area before they land.
    run.wait_line(r"^RECV 0x35111", timeout=90)
    run.check(tumbling_die_seen(run), "a flying die shows a tumbling cell")
    # The deal: the acknowledgement comes after the deal animation.
    i, _ = run.wait_line(r"^SEND 0x80035112", timeout=90)
    i, _ = run.wait_line(r"^RECV 0x35114", after=i)
    i, hand = run.hand_after(i)
    run.check(len(hand) == 14, "the banker holds 14 tiles after the deal")
    north = hand.get(0x331)

    def dealt_drawn(path):
        return is_table(run.pixel(path, 40, 600)) and north is not None and \
            is_tile_face(run.pixel(path, north[0] + 18, north[1] + 38))
    shot, _ = run.shot_until("1-dealt", dealt_drawn)
    run.check(is_table(run.pixel(shot, 40, 600)), "the table is drawn (green at 40,600 in 1-dealt.png)")
    run.check(north is not None and is_tile_face(run.pixel(shot, north[0] + 18, north[1] + 38)),
              "the own north wind is drawn face up where the client placed it (1-dealt.png)")

    # A discard by a real click on the north wind.
    run.pointer.click(north[0] + 18, north[1] + 20)
    i, _ = run.wait_line(r"^SEND 0x35116", after=i)
    i, _ = run.wait_line(r"^GROUP 0 type 2 at (\d+),(\d+)", after=i)
    _, line = run.wait_line(r"^GROUP 0 type 2 at", after=i)
    gx, gy = (int(v) for v in re.search(r"at (\d+),(\d+)", line).groups())
    # Inside the frame, left of the first tile (its corners are cut round).
    shot, _ = run.shot_until("2-peng-offered", lambda path: run.pixel(path, 930, 530) == BUTTON_RED
                             and not is_table(run.pixel(path, gx + 6, gy + 20)))
    run.check(run.pixel(shot, 930, 530) == BUTTON_RED, "the pass button shows with the peng offer (2-peng-offered.png)")
    run.check(not is_table(run.pixel(shot, gx + 6, gy + 20)), "the peng group is drawn (2-peng-offered.png)")

    # The peng by clicking its group, then the west wind discarded by click.
    run.pointer.click(gx + 20, gy + 30)
    i, _ = run.wait_line(r"^SEND 0x3511A", after=i)
    i, _ = run.wait_line(r"^RECV 0x35114", after=i)
    i, hand = run.hand_after(i)
    run.shot("3-after-peng")
    west = hand.get(0x321)
    run.check(west is not None and len(hand) == 11, "after the peng 11 tiles stand, the west wind among them")
    run.pointer.click(west[0] + 18, west[1] + 20)
    i, _ = run.wait_line(r"^SEND 0x35116", after=i)

    # The east wind is drawn: the win button; a click declares the win.
    i, _ = run.wait_line(r"^BUTTON 2 at (\d+),(\d+)", after=i, timeout=40)
    shot, shown = run.shot_until("4-win-offered", lambda path: run.pixel(path, 930, 570) == BUTTON_RED)
    run.check(shown, "the win button shows (4-win-offered.png)")
    run.pointer.click(940, 576)
    i, _ = run.wait_line(r"^SEND 0x3511C", after=i)
    i, _ = run.wait_line(r"^RECV 0x8003511C", after=i)
    _, gone = run.shot_until("5-win", lambda path: run.pixel(path, 930, 570) != BUTTON_RED)
    run.check(gone, "the win button is gone once the win is declared (5-win.png)")
    run.server.wait(timeout=60)


def verify_events(run):
    events = run.events_list()
    won_hand.check_events(events, run.check)
    deal = won_hand.first(events, "send", 0x35112)
    ack = won_hand.first(events, "recv", 0x80035112)
    if deal and ack:
        delay = ack["t"] - deal["t"]
        run.check(1.2 <= delay <= 6.0, "the acknowledgement came after the deal's steps (%.2f s)" % delay)
    run.check(run.server.returncode == 0, "the server ended the hand cleanly (exit %s)" % run.server.returncode)


def run_script(doc, play_steps, verify, stack=won_hand.WALL):
    """Runs one scripted hand: TABLE_CLIENT_EXE OUT_DIR from the command
    line, the steps against the server, then the checks of its events."""
    if len(sys.argv) != 3:
        print(doc)
        return 2
    run = Run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    try:
        run.start(stack)
        play_steps(run)
        verify(run)
        found = judge_check.check(os.path.dirname(run.exe), run.events)
        run.check(not found, "the client's judge scores every win as the server does")
    except Exception as e:  # a step that never came
        run.check(False, "the hand ran to its end (%s)" % e)
        try:
            run.shot("failure")
        except Exception:
            pass
    finally:
        run.stop()
    print("%d failure(s); screenshots in %s" % (len(run.failures), run.shots))
    return 1 if run.failures else 0


if __name__ == "__main__":
    sys.exit(run_script(__doc__, play, verify_events))
