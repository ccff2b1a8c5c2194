#!/usr/bin/env python3
"""scripts/run-hand as a newcomer runs it, without a display.

  run_hand_test.py <bin dir> <out dir> headless|three|plain

headless: one hand played by the server's trustee; the run must end by
  itself with 0, its last printed screenshot must hold the result window,
  and a box answered on the way must be the skinned one.
three: three hands at one table with the seat left to the server's
  autoplay (never trustee); each next hand is started by the result
  window's countdown, which sends the ready again.
plain: the platform install without the dialog skin: the same box is the
  plain fallback, and the hand still ends.

Each run plays from its own copy of the program folder and of the booted
Wine prefix (tools/kel-sandbox), so the three run beside the other tests.
"""
import json
import os
import re
import subprocess
import sys

import judge_check

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xpointer  # noqa: E402
RESULT_ACK, READY, TRUSTEE_NOTICE = 0x80035108, 0x35103, 0x8000021B
# The generated skins: the result window's body and caption, and the
# dialog skin's caption band and body.
RESULT_BODY, RESULT_CAPTION = (20, 44, 62), (150, 36, 30)
SKIN_CAPTION, SKIN_BODY = (150, 36, 30), (246, 238, 214)
NOTICE_BODY = (20, 44, 62)  # the game's own notice box


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def pixel(path, x, y):
    out = subprocess.run(["convert", path, "-format", "%[pixel:p{" + "%d,%d" % (x, y) + "}]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in re.findall(r"\d+", out)[:3])


def near(a, b, tolerance=12):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Sandbox:
    """The run's own program folder and Wine prefix, with a Wine server
    kept up for the run (the platform install's steps and the client would
    each start one otherwise); removed at the end."""

    def __init__(self, out):
        self.dest = os.path.join(out, "box")
        subprocess.run([os.path.join(ROOT, "tools", "kel-sandbox"), "--remove", self.dest])
        self.bin = xpointer.make_sandbox(sys.argv[1], self.dest, platform=True)
        self.env = dict(os.environ, KEL_WINEPREFIX=os.path.join(self.dest, "prefix"))
        self.env.pop("DISPLAY", None)          # the newcomer's machine has none
        subprocess.run([xpointer.WINE_RUN, "--warm"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)

    def print_log(self):
        """The client's last log lines, for a run that failed."""
        try:
            with open(os.path.join(self.bin, "Kelmora.log"), encoding="gbk", errors="replace") as f:
                lines = f.read().splitlines()[-40:]
        except OSError:
            return
        print("== the client's last log lines\n" + "\n".join(lines), flush=True)

    def remove(self):
        subprocess.run([os.path.join(ROOT, "tools", "kel-sandbox"), "--remove", self.dest])


def run_hand(box, out, *args):
    cmd = [os.path.join(ROOT, "scripts", "run-hand"), "--bin", box.bin, "--shots",
           os.path.join(out, "shots"), "--out", out, "--every", "4", "--quiet", "90"] + list(args)
    print("$ " + " ".join(cmd), flush=True)
    r = subprocess.run(cmd, env=box.env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                       encoding="utf-8", errors="replace", timeout=600)
    print(r.stdout + r.stderr, flush=True)
    return r.returncode, r.stdout.splitlines()


def events(out):
    path = os.path.join(out, "events.jsonl")
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def check_ended(rc, lines, hands):
    if rc != 0:
        fail("run-hand exited with %d" % rc)
    if not any("the client exited with 0" in line for line in lines):
        fail("the client did not leave by its window's close")
    outcomes = [line for line in lines if "outcome of hand" in line]
    if len(outcomes) != hands:
        fail("expected %d outcome lines, got %r" % (hands, outcomes))
    for line in outcomes:
        if not re.search(r"wins .* \d+ points: |a drawn hand", line):
            fail("an outcome without its winner and points: " + line)


def check_judge(out):
    """The client's judge must score every win of the run as the server did."""
    try:
        found = judge_check.check(sys.argv[1], os.path.join(out, "events.jsonl"))
    except judge_check.CheckFailed as e:
        fail("the judge check could not run: %s" % e)
    if found:
        fail("the client's judge and the table server score %d win(s) differently" % len(found))


def last_screenshot(lines):
    marker = "the end-of-hand windows: "
    shots = [line.split(marker, 1)[1] for line in lines if marker in line]
    if not shots or not os.path.isfile(shots[-1]):
        fail("no screenshot of the end-of-hand windows was printed")
    return shots[-1]


def check_result_window(path):
    # The frame is centred on the 1280 x 1024 screen; the result window sits
    # over the table's middle, left of the chat pane, with its caption band
    # on top.
    for x, y in ((640, 512), (400, 400), (800, 650), (560, 590)):
        if not near(pixel(path, x, y), RESULT_BODY):
            fail("no result window at (%d, %d) of %s: %s" % (x, y, path, pixel(path, x, y)))
    if not near(pixel(path, 500, 320), RESULT_CAPTION):
        fail("no result caption band in %s" % path)


def boxes(lines, out):
    """(screenshot, x, y, width, height, text) of every answered box."""
    found = []
    for line in lines:
        m = re.search(r"answered a box \((\d+),(\d+) (\d+)x(\d+), ([\w.-]+)\): (.*)", line)
        if m:
            found.append((os.path.join(out, "shots", m.group(5)), int(m.group(1)), int(m.group(2)),
                          int(m.group(3)), int(m.group(4)), m.group(6)))
    return found


def dialog_skinned(box):
    """The dialog kit's skinned box."""
    path, x, y, w, h, _ = box
    caption = pixel(path, x + w // 2, y + 6)
    body = pixel(path, x + 12, y + h // 2)
    return near(caption, SKIN_CAPTION) and near(body, SKIN_BODY)


def notice_box(box):
    """The game's own notice box, drawn from the table's theme."""
    path, x, y, w, h, _ = box
    return near(pixel(path, x + 12, y + h // 2), NOTICE_BODY)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    out, what = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    box = Sandbox(out)
    passed = False
    try:
        status = check_run(box, out, what)
        passed = status == 0
        return status
    finally:
        if not passed:
            box.print_log()
        box.remove()


def check_run(box, out, what):

    if what in ("headless", "plain"):
        rc, lines = run_hand(box, out, "--seed", "31", *(["--without-skin"] if what == "plain" else []))
        check_ended(rc, lines, 1)
        check_judge(out)
        check_result_window(last_screenshot(lines))
        seen = [b for b in boxes(lines, out) if "托管" in b[5]]
        if not seen:
            fail("the trustee notice box was not seen")
        if what == "headless" and not (dialog_skinned(seen[0]) or notice_box(seen[0])):
            fail("the trustee notice box is not a skinned one: %s" % (seen[0],))
        if what == "plain" and dialog_skinned(seen[0]):
            fail("without the dialog skin no box may wear it")
        print("%s run: ok" % what)
        return 0

    if what == "three":
        rc, lines = run_hand(box, out, "--seed", "5", "--hands", "3")
        check_ended(rc, lines, 3)
        check_judge(out)
        check_result_window(last_screenshot(lines))
        ev = events(out)
        if any(e["id"] == TRUSTEE_NOTICE for e in ev if e.get("dir") == "send"):
            fail("the seat was put in trustee")
        acks = [e["t"] for e in ev if e.get("dir") == "recv" and e.get("id") == RESULT_ACK]
        readies = [e["t"] for e in ev if e.get("dir") == "recv" and e.get("id") == READY]
        if len(acks) != 3:
            fail("expected three results acknowledged, got %d" % len(acks))
        # The first ready comes with the table; each later one from the
        # result window's countdown (15 s, after the scores have rolled in).
        for hand, ack in enumerate(acks[:2], 1):
            after = [t - ack for t in readies if t > ack]
            if not after or not 10 <= after[0] <= 45:
                fail("hand %d: no ready from the result window's countdown (%s s after the result)"
                     % (hand, after[:1]))
        print("three hands: ok")
        return 0

    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
