#!/usr/bin/env python3
"""scripts/run-hand as a newcomer runs it, without a display.

  run_hand_test.py <bin dir> <out dir> headless|three|plain|display

headless: one hand played by the server's trustee; the run must end by
  itself with 0, its last printed screenshot must hold the result window,
  and a box answered on the way must be the skinned one.
three: three hands at one table with the seat left to the server's
  autoplay (never trustee); each next hand is started by the result
  window's countdown, which sends the ready again.
plain: the platform install without the dialog skin: the same box is the
  plain fallback, and the hand still ends.
display: a player at a display (a private Xvfb with no window manager).
  Once the run says the table is ready, the table server is stopped: the
  client must stay to show its own box for the lost connection, and once
  that is answered the run must end with 0 and say how the table ended.
  A second run ends by the window's close: again 0, plainly. Neither run
  may open the fan calculator unasked, and Wine must place the client's
  windows itself, as no window manager runs.

Each run plays from its own copy of the program folder and of the booted
Wine prefix (tools/kel-sandbox), so the three run beside the other tests.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import judge_check

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xpointer  # noqa: E402
RESULT_ACK, READY, TRUSTEE_NOTICE, FAN_HELPER = 0x80035108, 0x35103, 0x8000021B, 0x35163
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


class DisplayRun:
    """scripts/run-hand at a display, read as it runs."""

    def __init__(self, box, out, display):
        self.box, self.out = box, out
        self.env = dict(box.env, DISPLAY=display)
        os.makedirs(out, exist_ok=True)
        self.log = os.path.join(out, "run.out")
        cmd = [os.path.join(ROOT, "scripts", "run-hand"), "--bin", box.bin, "--out", out, "--seed", "7"]
        print("$ DISPLAY=%s %s" % (display, " ".join(cmd)), flush=True)
        with open(self.log, "w") as f:
            self.proc = subprocess.Popen(cmd, env=self.env, stdin=subprocess.DEVNULL, stdout=f,
                                         stderr=subprocess.STDOUT)

    def text(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_for(self, what, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.proc.poll() is None:
            if what in self.text():
                return True
            time.sleep(0.5)
        return what in self.text()

    def playtool(self, *args):
        """(exit code, output) of the Windows-side helper in the run's prefix."""
        with tempfile.TemporaryFile() as f:
            r = subprocess.run([xpointer.WINE_RUN, os.path.join(self.box.bin, "playtool.exe")] + list(args),
                               env=self.env, stdin=subprocess.DEVNULL, stdout=f, stderr=subprocess.DEVNULL,
                               timeout=120)
            f.seek(0)
            return r.returncode, f.read().decode("gbk", "replace").strip()

    def server_pid(self):
        """The table server of this run: its command line names the run's event log."""
        events_path = os.path.join(self.out, "events.jsonl").encode()
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    argv = f.read().split(b"\0")
            except OSError:
                continue
            if b"tableserver" in argv and events_path in argv:
                return int(pid)
        return None

    def finish(self, seconds):
        """The run's exit status and output once it ends by itself."""
        try:
            self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            self.proc.terminate()
            self.proc.wait(60)
            print(self.text(), flush=True)
            fail("the run did not end within %d s" % seconds)
        text = self.text()
        print(text, flush=True)
        return self.proc.returncode, text


def check_plain_end(rc, text, how):
    if rc != 0 or "FAILED" in text:
        fail("a run that ended by %s exited with %d or said FAILED" % (how, rc))
    if "run-hand: the table ended after" not in text:
        fail("a run that ended by %s did not say how the table ended" % how)


def check_display(box, out):
    display = xpointer.Xvfb()
    try:
        run = DisplayRun(box, os.path.join(out, "stopped"), display.display)
        if not run.wait_for("the table is ready to play", 240):
            print(run.text())
            fail("the run did not say the table was ready")
        pid = run.server_pid()
        if pid is None:
            fail("the run's table server was not found")
        os.kill(pid, signal.SIGTERM)
        # The client, left running, shows its own box for the lost connection.
        code, text = 1, ""
        end = time.monotonic() + 90
        while code != 0 and time.monotonic() < end:
            if run.proc.poll() is not None:
                print(run.text())
                fail("the run ended before the client showed its box")
            code, _ = run.playtool("boxrect", "Kelmora", "5")
        if code != 0:
            fail("the client showed no box after its server stopped")
        code, text = run.playtool("box", "Kelmora", "5")
        if "与服务器的连接已断开" not in text:
            fail("the client's box after the server stopped said %r" % text)
        rc, output = run.finish(120)
        check_plain_end(rc, output, "the server's stop")
        if "stopped by signal" not in output:
            fail("the run did not say how the server ended")
        if any(e.get("id") == FAN_HELPER for e in events(run.out) if e.get("dir") == "send"):
            fail("the fan calculator was opened unasked")
        with tempfile.TemporaryFile() as f:
            subprocess.run([xpointer.WINE_RUN, "reg", "query", r"HKCU\Software\Wine\AppDefaults\Kelmora.exe\X11 Driver",
                            "/v", "Managed"], env=run.env, stdin=subprocess.DEVNULL, stdout=f,
                           stderr=subprocess.DEVNULL, timeout=120)
            f.seek(0)
            if not re.search(rb"Managed\s+REG_SZ\s+N", f.read()):
                fail("without a window manager the client's windows were left to one")

        run = DisplayRun(box, os.path.join(out, "closed"), display.display)
        if not run.wait_for("the table is ready to play", 240):
            print(run.text())
            fail("the second run did not say the table was ready")
        run.playtool("close", "Kelmora", "5")
        end = time.monotonic() + 90
        while run.proc.poll() is None and time.monotonic() < end:
            run.playtool("box", "Kelmora", "2")    # whatever the client asks on its way out
        rc, output = run.finish(60)
        check_plain_end(rc, output, "the window's close")
        if "the client left" not in output:
            fail("the run did not say the client left")
    finally:
        display.stop()
    print("display runs: ok")
    return 0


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

    if what == "display":
        return check_display(box, out)

    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
