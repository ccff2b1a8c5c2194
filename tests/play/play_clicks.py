#!/usr/bin/env python3
"""A won hand of Kelmora.exe under Wine against the table server, played
with the mouse: real pointer events (XTest) on a private Xvfb display, with
a Wine prefix of its own under OUT_DIR so nothing else covers the window.

    play_clicks.py BIN_DIR OUT_DIR [hostile]

The wall is stacked (the one of tests/e2e/e2e_table.py): the client's seat
is the banker; it acknowledges the deal, discards the north wind by a
click, takes the peng of the red dragon by clicking the offered group,
discards the west wind by a click and declares the self-drawn win with the
win button. The server checks the declaration's decomposition and fans and
must end cleanly with the result naming seat 0. The result window must
name the winner, show the hand's fourteen tiles (the winning one apart) and
the scores without leading zeros, while the other seats' hands lie face up;
the score sheet, opened by its button, keeps the hand's tiles clear of its
caption and rows. Screenshots at the deal, the first discard, the peng, the
win, the result and the score sheet are kept in OUT_DIR and checked by
pixel samples; the hand's start sign, which lays the dealt hand face
down for a moment before it stands up face out, is caught in a picture of
its own. After the deal the help button opens the fan help in front
of the table (saying that no page can show on a machine without an HTML
engine) and hides it again. Exit status 0 when every check holds, 1 otherwise.

hostile: the same hand while the server misbehaves: the deal carries a
dice total no throw makes, the first decision offer is followed by a
game object for nine players and by a discard of a seat that does not
exist, and the result comes twice. The client refuses each with its log
line, keeps its game and its offer (the clicks still play the hand), and
acknowledges the one result once.
"""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import judge_check  # noqa: E402
import screenshots  # noqa: E402
import xpointer  # noqa: E402
import won_hand  # noqa: E402
from won_hand import NORTH, RED, WALL, WEST, is_table, is_tile_face  # noqa: E402

WINE_RUN = os.path.join(ROOT, "tools", "wine-run")
# How many times the room of an idle machine the waits give.
WAIT_SCALE = xpointer.WAIT_SCALE
TITLE = "Kelmora"
# The frame's pass and win buttons above the own hand (table coordinates,
# the theme's rectangles), and the fill of their two idle frames.
PASS_BUTTON = (552, 608)
WIN_BUTTON = (622, 608)
BUTTON_IDLE = ((196, 52, 40), (226, 84, 56))
# The seat whose tip shows after the deal: across the table, on side 1.
TIP_SEAT, TIP_VIEW = 2, 1
# The table's rules panel (table coordinates) and the colour of its text.
TABLE_PANEL = (0, 78, 92, 246)
PANEL_TEXT = (165, 211, 209)


def is_hover_edge(colour):
    """The bright band round a claim group under the pointer."""
    return colour is not None and colour[0] > 240 and colour[1] > 220 and 90 < colour[2] < 150


def is_button(colour):
    return tuple(colour[:3]) in BUTTON_IDLE
TILE_BORDER = (150, 140, 110)
TILE_BACK = (46, 150, 108)


def kind(code):
    return code & ~0xF


def is_border(p):
    return p is not None and all(abs(a - b) <= 30 for a, b in zip(p, TILE_BORDER))


def is_tile_back(p):
    """The light green back of a tile lying face down, brighter than the
    felt."""
    return p is not None and all(abs(a - b) <= 30 for a, b in zip(p, TILE_BACK))


def theme_values(bin_dir, key):
    """The numbers of a point or rectangle of the theme's layout file
    beside the program."""
    with open(os.path.join(bin_dir, "default.thm"), encoding="latin-1") as f:
        for line in f:
            m = re.match(r"\s*%s\s*=\s*([-\d, ]+)$" % re.escape(key), line.rstrip())
            if m:
                return [int(v) for v in m.group(1).split(",")]
    raise RuntimeError("the theme has no %s" % key)


def theme_section_values(bin_dir, section, key):
    """A point or rectangle of one section of the theme's layout file."""
    inside = False
    with open(os.path.join(bin_dir, "default.thm"), encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                inside = line == "[%s]" % section
                continue
            m = re.match(r"%s\s*=\s*([-\d, ]+)$" % re.escape(key), line)
            if inside and m:
                return [int(v) for v in m.group(1).split(",")]
    raise RuntimeError("the theme has no %s in [%s]" % (key, section))


HOSTILE_FAULTS = ["baddice:0x35112", "restart:0x35114", "strayseat:0x35114", "twice:0x35108"]
# What the client logs for each, in its GBK log.
HOSTILE_LINES = [
    "【CMahjongClientObj::OnDeal】dice total 99 refused",
    "【CMainFrame::OnReqBaseInfo】refused; the running game goes on",
    "【CMahJongObj::OnDiscard】seat 7 refused",
    "【CMainFrame::OnHandResult】a second result of the hand ignored",
]


def log_time(line):
    """The time a line of the client's log was written, as time.time()."""
    m = re.match(r"\[(\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+):(\d+)", line or "")
    if not m:
        return 0.0
    y, mo, d, h, mi, sec, ms = (int(v) for v in m.groups())
    return time.mktime((y, mo, d, h, mi, sec, 0, 0, -1)) + ms / 1000.0


class Sampler(threading.Thread):
    """The background reading of Play.sample()."""

    def __init__(self, play, name, band, test, timeout, gone):
        super().__init__(daemon=True)
        self.play, self.name, self.test, self.timeout, self.gone = play, name, test, timeout, gone
        x, y, width, height = band
        self.crop = (width, height, play.origin[0] + x, play.origin[1] + y)
        self.readings = []
        self.caught = None
        self.last = None

    def run(self):
        end = time.monotonic() + self.timeout
        ended_at = None
        checked = 0.0
        while time.monotonic() < end:
            pic = screenshots.grab(self.play.xvfb.display, self.crop)
            self.readings.append(time.time())
            if self.test(pic):
                self.caught = os.path.join(self.play.out, self.name + ".png")
                screenshots.write_png(self.caught, pic)
                return
            self.last = pic
            # The log is looked at twice a second; once the state has gone,
            # a few more readings cover the paint that takes it away.
            if ended_at is None and self.gone and time.monotonic() - checked >= 0.5:
                checked = time.monotonic()
                if self.play.logged(self.gone):
                    ended_at = len(self.readings)
            if ended_at is not None and len(self.readings) >= ended_at + 5:
                return
            time.sleep(0.02)

    def result(self):
        """The kept picture's path once the reading has ended, or None."""
        self.join()
        return self.caught

    def keep_last(self, suffix):
        """Keeps the last reading that did not show the state, for a
        failure; its path, or None."""
        if self.last is None:
            return None
        path = os.path.join(self.play.out, self.name + suffix + ".png")
        screenshots.write_png(path, self.last)
        return path


class Play:
    def __init__(self, bin_dir, out, hostile=False):
        # The run plays from its own copy of the program folder and of the
        # Wine prefix (made at start), so runs side by side share no log.
        self.bin_src = bin_dir
        self.bin = bin_dir
        self.hostile = hostile
        self.out = out
        os.makedirs(out, exist_ok=True)
        self.work = tempfile.mkdtemp(prefix="kel_clicks.")
        self.box = os.path.join(self.work, "box")
        self.log_path = os.path.join(self.box, "bin", "Kelmora.log")
        self.log_mark = 0
        self.events = os.path.join(out, "events.jsonl")
        # Nothing of an earlier run is taken for this one's.
        for name in os.listdir(out):
            if name.endswith(".png") or name == "events.jsonl":
                os.remove(os.path.join(out, name))
        self.token = "kelclk%d" % os.getpid()
        self.failures = []
        self.xvfb = None
        self.wm = None
        self.server = None
        self.client = None
        self.origin = (0, 0)
        self.size = (1280, 1024)
        self.hand_first = tuple(theme_values(bin_dir, "ptHandFirstTile3")[:2])
        self.group_first = tuple(theme_values(bin_dir, "ptShowGroup0")[:2])
        self.meld_first = tuple(theme_values(bin_dir, "ptShowFirstTile3")[:2])
        left, _, _, bottom = theme_values(bin_dir, "rcDiscardTile3")[:4]
        # Inside the first place of the own discards, above the glyph.
        self.first_discard = (left + 4, bottom - 16)

    # -- bookkeeping -------------------------------------------------------

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append(what)
        return ok

    def env(self):
        # A Wine prefix of its own, whose desktop lives on the private
        # display; the platform's folder is laid out in it at start.
        e = dict(os.environ)
        e["DISPLAY"] = self.xvfb.display
        e["KEL_WINEPREFIX"] = os.path.join(self.box, "prefix")
        return e

    def playtool(self, *args, timeout=120, tool="playtool.exe"):
        # Its output goes through a file, not a pipe: a Wine service the
        # call happens to start keeps the pipe open long after it ends.
        with tempfile.TemporaryFile(dir=self.work) as out:
            r = subprocess.run([WINE_RUN, os.path.join(self.bin, tool)] + list(args), env=self.env(),
                               stdout=out, stderr=subprocess.DEVNULL, timeout=timeout)
            out.seek(0)
            return r.returncode, out.read().decode("gbk", "replace").replace("\r", "")

    def events_list(self):
        try:
            with open(self.events, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.strip()]
        except (FileNotFoundError, ValueError):
            return []

    def wait_for(self, what, test, timeout):
        # The timeout is what the wait takes on a quiet machine; the suite
        # runs several clients at once, each with its own Wine server.
        end = time.monotonic() + 2 * timeout * WAIT_SCALE
        while time.monotonic() < end:
            got = test()
            if got:
                return got
            time.sleep(0.2)
        raise TimeoutError(what)

    def wait_event(self, direction, msg_id, timeout, match=lambda e: True):
        def found():
            for e in self.events_list():
                if e.get("dir") == direction and e.get("id") == msg_id and match(e):
                    return e
            return None
        return self.wait_for("%s 0x%X" % (direction, msg_id), found, timeout)

    # -- screen ------------------------------------------------------------

    def shot(self, name):
        """A screenshot of the table window: its pixels are table points."""
        return xpointer.screenshot(self.xvfb.display, os.path.join(self.out, name + ".png"),
                                   self.size + self.origin)

    def pixel(self, path, x, y):
        return xpointer.pixel(path, x, y)

    def hand_edges(self, path):
        """Left edges (table x) of the standing own tiles: a tile's border
        column next to its face, on a row near the top of a standing tile
        and on one through a tile raised under the pointer."""
        hx, hy = self.hand_first
        x0 = max(hx - 12, 0)
        edges = []
        for dy in (6, -6):
            pixels = xpointer.row(path, x0, hy + dy, 760)
            edges += [x0 + i for i in range(len(pixels) - 1)
                      if is_border(pixels[i]) and is_tile_face(pixels[i + 1])]
        edges.sort()
        return [x for k, x in enumerate(edges) if k == 0 or x - edges[k - 1] > 3]

    def tile_face(self, path, x):
        """The pixels of the face of the standing tile at table x."""
        return xpointer.region(path, x + 3, self.hand_first[1] + 10, 24, 28)

    def wait_hand(self, name, count, ready=lambda path, edges: True, timeout=30, still=True):
        """Waits until count own tiles stand (still: the same in two
        screenshots in a row) and ready holds; keeps that screenshot."""
        hx, hy = self.hand_first
        band = (max(hx - 12, 0), hy - 14)
        last = [None]

        def shown():
            path = self.shot(name)
            steady = True
            if still:
                pixels = xpointer.region(path, band[0], band[1], 760, 70)
                steady, last[0] = pixels == last[0], pixels
            edges = self.hand_edges(path)
            ok = steady and len(edges) == count and ready(path, edges)
            return (path, edges) if ok else None
        return self.wait_for("%d standing tiles" % count, shown, timeout)

    def watch(self, tests, timeout):
        """Screenshots in quick succession until each of the named tests
        has held in one of them, for what shows a moment only; the first
        picture each test held in is kept under its name. Returns the
        names seen, each with its picture."""
        seen = {}
        end = time.monotonic() + timeout * WAIT_SCALE
        while len(seen) < len(tests) and time.monotonic() < end:
            path = self.shot("watch")
            for name, test in tests.items():
                if name not in seen and test(path):
                    seen[name] = os.path.join(self.out, name + ".png")
                    shutil.copyfile(path, seen[name])
            time.sleep(0.05)
        return seen

    def catch(self, name, band, test, timeout):
        """Reads the pixels of a band of the table, (x, y, width, height) in
        table coordinates, in memory about fifty times a second until test
        holds for one reading (what shows for a few tenths of a second only:
        a small band is read in a few milliseconds even on a busy machine,
        and the pause between readings leaves the client its share); that
        band's picture is kept under name and its path returned, else
        None."""
        x, y, width, height = band
        crop = (width, height, self.origin[0] + x, self.origin[1] + y)
        end = time.monotonic() + timeout * WAIT_SCALE
        while time.monotonic() < end:
            pic = screenshots.grab(self.xvfb.display, crop)
            if test(pic):
                path = os.path.join(self.out, name + ".png")
                screenshots.write_png(path, pic)
                return path
            time.sleep(0.02)
        return None

    def client_log(self):
        """The client's log lines since the client started, as text."""
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_mark)
                return f.read().decode("gbk", "replace").splitlines()
        except OSError:
            return []

    def logged(self, text):
        """The first of the client's log lines holding text, or None."""
        return next((line for line in self.client_log() if text in line), None)

    def sample(self, name, band, test, timeout, gone=None):
        """Reads a band of the table, (x, y, width, height) in table
        coordinates, in memory about fifty times a second in the
        background, for what shows a moment only: a small band is read in a
        few milliseconds even on a busy machine, and the pause between
        readings leaves the client its share. The first reading that test
        holds for is kept as name.png and ends the reading; else it ends a
        few readings after the client's log has a line holding gone, or
        after timeout seconds. Returns the Sampler (shown() judges it)."""
        sampler = Sampler(self, name, band, test, timeout, gone)
        sampler.start()
        return sampler

    def shown(self, what, sampler, drawn, margin=0.2):
        """Checks that a short-lived state showed, by its picture read
        across its life (sample()) or else by the client's log line saying
        it drew it (holding drawn): a busy machine may pass a moment by
        between two readings. Yet a reading taken while the client's log
        says the state was on the screen (from margin seconds after its
        drawn line to its gone line) must show it. The check names the
        picture or the log lines it judged."""
        caught = sampler.result()
        if caught:
            return self.check(True, "%s (picture %s)" % (what, os.path.basename(caught)))
        drawn_line = self.logged(drawn)
        if drawn_line is None:
            gone_line = self.logged(sampler.gone) if sampler.gone else None
            return self.check(False, "%s (no picture in %d readings of %s, and no log line '%s'%s)"
                              % (what, len(sampler.readings), sampler.name, drawn,
                                 "; the log says: " + gone_line if gone_line else ""))
        since = log_time(drawn_line) + margin
        gone_line = self.logged(sampler.gone) if sampler.gone else None
        until = log_time(gone_line) if gone_line else float("inf")
        during = [t for t in sampler.readings if since <= t <= until]
        if during:
            missed = sampler.keep_last("-missed")
            return self.check(False, "%s (the client's log says it was on the screen from %s to %s, yet none of "
                                     "the %d readings meanwhile shows it: picture %s)"
                              % (what, drawn_line, gone_line or "the end of the reading", len(during),
                                 os.path.basename(missed or "")))
        return self.check(True, "%s (no reading in its life on this busy machine; the client's log: %s)"
                          % (what, drawn_line))

    def wait_pixel(self, name, x, y, test, timeout=30):
        def shown():
            path = self.shot(name)
            return path if test(self.pixel(path, x, y)) else None
        return self.wait_for("%s at %d,%d" % (name, x, y), shown, timeout)

    def click(self, x, y):
        """A click at a table point; the pointer then rests away from the
        hand and the offered groups, so nothing stays raised under it."""
        self.pointer.click(self.origin[0] + x, self.origin[1] + y)
        time.sleep(0.1)
        self.pointer.move(self.origin[0] + 512, self.origin[1] + 220)

    def click_for(self, x, y, msg_id, match=lambda e: True, tries=3, wait=6):
        """Clicks a table point until the server receives msg_id: a click
        that comes before the client has taken its turn's offer does
        nothing, so it is repeated a few times."""
        for _ in range(tries):
            self.click(x, y)
            try:
                return self.wait_event("recv", msg_id, wait, match)
            except TimeoutError:
                pass
        raise TimeoutError("no 0x%X after %d clicks at %d,%d" % (msg_id, tries, x, y))

    # -- processes ---------------------------------------------------------

    def server_args(self):
        """The table server's options: the stacked won hand, and the
        faults of a hostile run."""
        wall = os.path.join(self.work, "wall.json")
        with open(wall, "w") as f:
            json.dump(WALL, f)
        # The seat across the table shows its tip once the deal is taken.
        args = ["--seed", "5", "--wall", wall, "--seat-tip", str(TIP_SEAT)]
        if self.hostile:
            for fault in HOSTILE_FAULTS:
                args += ["--fault", fault]
        return args

    def start(self, window_manager=False):
        self.xvfb = xpointer.Xvfb()
        if window_manager:
            self.wm = xpointer.WindowManager(self.xvfb.display)
        self.pointer = xpointer.Pointer(self.xvfb.display)
        self.bin = xpointer.make_sandbox(self.bin_src, self.box, platform=True)
        subprocess.run([WINE_RUN, "--warm"], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=240)
        if not xpointer.has_platform(self.env()["KEL_WINEPREFIX"]):
            subprocess.run([os.path.join(ROOT, "tools", "kel-platform-setup"), self.bin], env=self.env(),
                           check=True, stdout=subprocess.DEVNULL, timeout=240)
        env = dict(os.environ, PYTHONPATH=".")
        try:
            self.log_mark = os.path.getsize(self.log_path)
        except OSError:
            self.log_mark = 0
        self.server = subprocess.Popen(
            [sys.executable, "-u", "-m", "tableserver", "--port", "0", "--events", self.events,
             "--log", os.path.join(self.out, "server.log"), "--idle", "60"] + self.server_args(),
            cwd=os.path.join(ROOT, "tests", "server"), env=env, stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        m = re.search(r"127\.0\.0\.1:(\d+)", line)
        if not m:
            raise RuntimeError("the table server did not start: %r" % line)
        fields = ["1", "alice", "Alice", "text", "0", "game", "127.0.0.1", m.group(1), self.token,
                  "127.0.0.1", "0", "chat", "0"]
        self.client = subprocess.Popen([WINE_RUN, "Kelmora.exe"] + fields, env=self.env(), cwd=self.bin,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        rc, text = self.playtool("where", TITLE, "90")
        m = re.match(r"(-?\d+),(-?\d+) (\d+)x(\d+)", text.strip())
        if rc != 0 or not m:
            raise RuntimeError("no table window")
        self.origin = (int(m.group(1)), int(m.group(2)))
        self.size = (int(m.group(3)), int(m.group(4)))
        print("table window at %d,%d (%sx%s)" % (self.origin + (m.group(3), m.group(4))), flush=True)

    def own_clients(self):
        r = subprocess.run(["pgrep", "-f", r"Kelmora\.exe.*%s" % self.token], capture_output=True, text=True)
        return [int(p) for p in r.stdout.split()]

    def close_client(self):
        """Closes the window as the player would; boxes the client shows on
        the way (the lost connection) are answered."""
        end = time.monotonic() + 30
        while self.client.poll() is None and time.monotonic() < end:
            self.playtool("close", TITLE, "1", timeout=30)
            self.playtool("box", TITLE, "1", timeout=30)
            try:
                self.client.wait(2)
            except subprocess.TimeoutExpired:
                pass
        return self.client.poll() is not None

    def stop(self):
        if self.client is not None:
            xpointer.end_process(self.client, 5)
        for pid in self.own_clients():
            try:
                os.kill(pid, 15)
            except OSError:
                pass
        if self.server is not None:
            xpointer.end_process(self.server)
        if self.xvfb is not None:
            xpointer.end_prefix(self.env())
            if self.wm is not None:
                self.wm.stop()
            self.xvfb.stop()
        # The client's log outlives the run's copy of the program folder.
        if os.path.exists(self.log_path):
            shutil.copyfile(self.log_path, os.path.join(self.out, "Kelmora.log"))
        subprocess.run(["rm", "-rf", self.work])


def play(p, opening=True):
    """Plays the stacked hand by clicks; opening: the start sign and the
    seat tip are looked for here (a caller that starts the hand itself
    looks for them as it does)."""
    dealt = [int(c, 16) for c in WALL["hands"]["0"]]
    hx, hy = p.hand_first

    # The deal and its acknowledgement; the banker's fourteen tiles stand
    # sorted, the last one apart as the drawn tile: the red dragon pair
    # closes the sorted thirteen.
    hand = sorted(dealt[:13])
    pair = [kind(c) for c in hand].index(kind(RED))

    def sorted_pair(path, edges):
        faces = [p.tile_face(path, edges[i]) for i in (pair - 1, pair, pair + 1)]
        return faces[1] == faces[2] and faces[0] != faces[1]
    # The start sign shows for a few tenths of a second once the deal is
    # acknowledged: its band is read from before the deal comes, so that a
    # busy machine cannot pass it by while the log is read.
    if opening:
        check_start_sign(p)
    p.wait_event("recv", 0x80035112, 60)
    if opening:
        check_seat_tip(p)
    shot, edges = p.wait_hand("1-deal", 14, sorted_pair)
    p.check(is_table(p.pixel(shot, 40, 600)), "the table is drawn (green at 40,600)")
    # The own info panel's avatar picture, light on the dark panel, at the
    # frame's lower right.
    p.check(all(c > 200 for c in p.pixel(shot, 793 + 22, 651 + 17)[:3]), "the own info panel shows at the lower right")
    p.check(edges[-1] - edges[-2] > edges[1] - edges[0], "the drawn tile stands apart")
    check_table_panel(p, shot)
    north = edges[hand.index(NORTH)]
    p.check(is_tile_face(p.pixel(shot, north + 18, hy + 38)), "the north wind stands face up")

    check_help_window(p)

    # The first discard by a click on the north wind: it lies at the first
    # place of the own discards and the hand closes up.
    p.click_for(north + 18, hy + 30, 0x35116)
    dx, dy = p.first_discard
    shot, _ = p.wait_hand("2-discard", 13, lambda path, edges: is_tile_face(p.pixel(path, dx, dy)))
    p.check(True, "the discard lies at the first discard place and 13 tiles stand")

    # Seat 1 throws the red dragon: the peng group and the pass button show.
    gx, gy = p.group_first
    bx, by = PASS_BUTTON
    p.wait_pixel("3-peng", bx + 10, by + 10, is_button, 40)
    # Inside the frame, left of the first tile (its corners are cut round).
    # The button is a window of its own and shows before the table draws
    # the group, by the time of a busy machine's repaint.
    try:
        shot = p.wait_pixel("3-peng", gx + 6, gy + 20, lambda c: c is not None and not is_table(c), 10)
        drawn = True
    except TimeoutError:
        shot, drawn = p.shot("3-peng"), False
    p.check(drawn, "the peng group is drawn")
    # The red dragon also stands large in the box of its thrower's side (on
    # the right), on a backing darker than the felt beside the box.
    left, top, right, bottom = theme_values(p.bin, "rcDiscardTileShadow2")[:4]
    inside, outside = p.pixel(shot, left + 2, top + 2), p.pixel(shot, left - 6, top + 2)
    p.check(inside is not None and outside is not None and sum(inside) + 30 < sum(outside),
            "the large current tile stands on its backing (%s inside, %s beside)" % (inside, outside))
    # Clear of the own discards' front two rows (rows of 28 px up from the
    # area's bottom), which stay in sight under the offer; only a third row,
    # from the 19th discard on, lies under the offers' row.
    _, _, _, bottom = theme_values(p.bin, "rcDiscardTile3")[:4]
    p.check(gy + 56 <= bottom - 2 * 28, "the peng group lies above the own discards' front rows")
    p.check(not is_hover_edge(p.pixel(shot, gx + 1, gy + 28)), "the group shows no hover band away from the pointer")
    # The pointer over the group lights its edge.
    p.pointer.move(p.origin[0] + gx + 20, p.origin[1] + gy + 30)
    try:
        p.wait_pixel("3-peng-hover", gx + 1, gy + 28, is_hover_edge, 5)
        lit = True
    except TimeoutError:
        lit = False
    p.check(lit, "the group under the pointer shows its hover band")
    p.click_for(gx + 20, gy + 30, 0x3511A)

    # After the peng 11 tiles stand; the west wind goes by a click.
    rest = list(dealt)
    rest.remove(NORTH)
    rest = [c for c in rest if kind(c) != kind(RED)]
    shot, edges = p.wait_hand("4-after-peng", 11)
    p.check(not is_button(p.pixel(shot, bx + 10, by + 10)), "the pass button is gone after the peng")
    # The pung's tiles fly to the meld row while the hand closes up at once:
    # wait for them to land.
    mx, my = p.meld_first
    try:
        p.wait_pixel("4-meld", mx + 2, my + 2, lambda c: not is_table(c), 10)
        landed = True
    except TimeoutError:
        landed = False
    p.check(landed, "the red dragon pung lies at the meld place")
    p.check(is_table(p.pixel(shot, gx + 6, gy + 20)), "the peng group is gone")
    west = edges[sorted(rest).index(WEST)]
    p.click_for(west + 18, hy + 30, 0x35116, lambda e: e["fields"].get("code") == WEST)

    # The east wind is drawn: the win button; a click declares the win.
    wx, wy = WIN_BUTTON
    shot = p.wait_pixel("5-win-offered", wx + 10, wy + 10, is_button, 40)
    p.click_for(wx + 40, wy + 16, 0x3511C)
    # The win show lays the hand down face up on the meld row's line for a
    # moment: no tile stands in the hand row then. The light of the win
    # shows over the winner meanwhile, and once the result has come the
    # mark of the winner's risen level shows at its seat, each for a
    # second or two.
    seen = p.watch({"6-win": lambda path: not p.hand_edges(path),
                    "6-win-light": lambda path: win_light(p, path) >= 100}, 20)
    if "6-win" not in seen:
        raise TimeoutError("the hand laid down by the win show")
    shot = seen["6-win"]
    p.check("6-win-light" in seen, "the win show's light shows over the winner's seat")
    # The own declaration's fans show in their popup, amber points on each
    # line, until the result comes over them.
    seen = p.watch({"6-win-fans": lambda path: win_fans(p, path) >= 20}, 8)
    p.check("6-win-fans" in seen, "the popup of the declared win shows its fan lines")
    seen = p.watch({"7-level-up": lambda path: level_up(p, path) >= 60}, 8)
    p.check("7-level-up" in seen, "the winner's level-up mark shows at its seat with the result")
    p.check(is_tile_face(p.pixel(shot, hx + 5, p.meld_first[1] + 5)),
            "the shown hand lies face up on the meld row's line where it stood")
    p.check(not is_button(p.pixel(shot, wx + 10, wy + 10)), "the win button is gone once the win is declared")
    p.wait_event("send", 0x8003511C, 15)

    # Once the client has acknowledged the result, the result window shows
    # it; the score sheet opens by its button. Then the player closes the
    # window (answering what it asks on the way); the server then ends.
    p.wait_event("recv", 0x80035108, 40)
    check_result_window(p)
    check_score_sheet(p, 1)
    p.check(p.close_client(), "the client's window closes")
    try:
        p.server.wait(30)
    except subprocess.TimeoutExpired:
        p.check(False, "the server ended after the client left")


def light(p):
    return p is not None and min(p) >= 200


def dark(p):
    return p is not None and max(p) < 110


def pixels(path, x, y, w, h):
    raw = xpointer.region(path, x, y, w, h)
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def face_runs(path, x, y, width):
    """The tile faces a row crosses: runs of light pixels a tile wide."""
    runs, length = 0, 0
    for c in xpointer.row(path, x, y, width) + [None]:
        if light(c):
            length += 1
            continue
        runs += 1 if length >= 12 else 0
        length = 0
    return runs


def is_outline(c):
    """The dark red outline of the words on the theme's seat tip and
    level-up mark."""
    return 100 <= c[0] <= 140 and c[1] <= 45 and c[2] <= 20


def is_light(c):
    """The theme's win light blended on the felt: yellowish, brighter than
    the felt and unlike a tile's pale face."""
    return c[0] >= 130 and c[1] >= 150 and c[0] > c[2] + 25 and c[1] > c[2] + 25


def count_in(path, rect, test):
    left, top, right, bottom = rect
    return sum(1 for c in pixels(path, left, top, right - left, bottom - top) if test(c))


def win_light(p, path):
    """The win light's pixels over the own seat, the winner (the light is
    48 pixels square)."""
    x, y = theme_values(p.bin, "ptWinCartoon3")[:2]
    return count_in(path, (x, y, x + 48, y + 48), is_light)


def is_amber(c):
    """The points of a fan line."""
    return c[0] >= 200 and 140 <= c[1] <= 220 and c[2] <= 90


def win_fans(p, path):
    """The amber points in the first fan line of the win popup."""
    x, y = theme_section_values(p.bin, "lWinFail", "rcWnd")[:2]
    left, top, right, bottom = theme_section_values(p.bin, "lWinFail", "rcFans")[:4]
    return count_in(path, (x + left, y + top, x + right, y + bottom), is_amber)


def level_up(p, path):
    """The level-up mark's words at the own seat's point, above its plate
    (the mark is 160 by 80 pixels; the window cuts it at its right edge)."""
    x, y = theme_values(p.bin, "ptRankUpgrade3")[:2]
    plate_top = theme_values(p.bin, "rcAvatar3")[1]
    return count_in(path, (x, y, min(x + 160, p.size[0]), min(y + 80, plate_top)), is_outline)


# The client's log lines of the start sign and of a seat tip (FrameAnimations).
START_SIGN = "start sign (the own hand face down)"
SEAT_TIP = "seat tip"


def start_sign_band(p):
    """The band of the own hand, from above a raised tile to below a
    standing one and the meld row's line, with the readings of its tiles:
    (band, standing(pic), face_down(pic))."""
    hx, hy = p.hand_first
    x0, width = max(hx - 12, 0), 760
    line = p.meld_first[1] + 10
    top = hy - 14
    band = (x0, top, width, max(line, hy + 56) - top + 1)

    def count(pic, y, test):
        raw = pic.rect(0, y - top, width, 1)
        return sum(1 for i in range(0, len(raw) - 2, 3) if test(tuple(raw[i:i + 3])))

    def standing(pic):
        return count(pic, hy + 10, is_tile_face)

    def face_down(pic):
        return standing(pic) < 20 and count(pic, line, is_tile_back) >= 13 * 15
    return band, standing, face_down


def watch_opening(p):
    """Starts reading the own hand's band for the start sign and the tip
    rectangle of the seat across for its tip, in the background from now
    on (before the deal comes, so that neither can go by unread)."""
    if getattr(p, "opening", None) is not None:
        return
    band, _, face_down = start_sign_band(p)
    rect = theme_values(p.bin, "rcShowCartoon%d" % TIP_VIEW)[:4]
    left, top, right, bottom = rect
    p.opening = {
        "sign": p.sample("1-start-sign", band, face_down, 240, START_SIGN + " gone"),
        "tip": p.sample("1-seat-tip", (left, top, right - left, bottom - top),
                        lambda pic: outline_count(pic) >= 60, 240, SEAT_TIP + " gone"),
    }


def check_start_sign(p):
    """Once the hand is dealt the server starts it: for the start sign's
    moment the own tiles lie face down on the meld row's line, none of
    them standing; then they stand up again face out. Only the band of the
    own hand is read, and its picture kept; the server must have started
    the hand by then."""
    watch_opening(p)
    p.shown("the start sign lays the own hand face down", p.opening["sign"], START_SIGN + " drawn")
    started = [e for e in p.events_list() if e.get("dir") == "send" and e.get("id") == 0x35121
               and e.get("hex", "")[:8] == "03000000"]
    down = p.logged(START_SIGN + " drawn")
    p.check(down is None or bool(started), "the hand lay face down only once the server had started it")
    band, standing, _ = start_sign_band(p)
    up = p.catch("1-start-sign-after", band, lambda pic: standing(pic) >= 13 * 20, 120)
    p.check(up is not None, "the own hand stands face up again after the start sign")


def outline_count(pic):
    """The pixels of a picture in memory that are the dark red outline of
    the words on the theme's seat tip and level-up mark."""
    raw = pic.rgb
    return sum(1 for i in range(0, len(raw) - 2, 3) if is_outline(raw[i:i + 3]))


def check_seat_tip(p):
    """The tip of the seat across the table shows in its tip rectangle once
    the deal is acknowledged, and goes again after its two rounds."""
    watch_opening(p)
    rect = theme_values(p.bin, "rcShowCartoon%d" % TIP_VIEW)[:4]
    if not p.shown("the seat tip shows in the seat's tip rectangle", p.opening["tip"], SEAT_TIP + " drawn"):
        return
    try:
        p.wait_for("the seat tip gone", lambda: p.logged(SEAT_TIP + " gone"), 60)
        gone = p.watch({"1-seat-tip-gone": lambda path: count_in(path, rect, is_outline) == 0}, 30)
    except TimeoutError:
        gone = {}
    p.check("1-seat-tip-gone" in gone, "the seat tip goes after its rounds (log: %s)" % p.logged(SEAT_TIP + " gone"))


def check_table_panel(p, shot):
    """The table's rules panel writes all its lines inside its own area:
    none of its text reaches a seat's plate or anything else."""
    w, h = p.size
    raw = xpointer.region(shot, 0, 0, w, h)
    text = [(k // 3 % w, k // 3 // w) for k in range(0, len(raw) - 2, 3) if tuple(raw[k:k + 3]) == PANEL_TEXT]
    left, top, right, bottom = TABLE_PANEL
    outside = [(x, y) for x, y in text if not (left <= x < right and top <= y < bottom)]
    p.check(len(text) > 200 and not outside,
            "the table's rules panel writes inside its own area (%d text pixels, %d outside, first %s)"
            % (len(text), len(outside), outside[:1]))


def check_help_window(p):
    """帮助 opens the fan help in front of the table, where this machine
    (no HTML engine) shows a dark notice in the page's place instead of a
    white page; a second click hides it."""
    left, top, right, bottom = theme_section_values(p.bin, "lMainWnd", "rcMainButton4")[:4]
    wx, wy = theme_section_values(p.bin, "lHelpWnd", "ptWnd")[:2]
    hl, ht, hr, hb = theme_section_values(p.bin, "lHelpWnd", "rcHelp")[:4]
    # The window's place is on the screen; the shots are the table's.
    x, y = wx + (hl + hr) // 2 - p.origin[0], wy + ht + 20 - p.origin[1]
    def toggle(name, test):
        p.click((left + right) // 2, (top + bottom) // 2)
        try:
            p.wait_pixel(name, x, y, test, 20)
            return True
        except TimeoutError:
            return False
    notice = lambda c: c is not None and max(c) < 80 and c[2] > c[1] > c[0]  # noqa: E731
    p.check(toggle("1-help", notice), "the help window opens in front of the table with its no-pages notice")
    p.check(toggle("1-help-closed", is_table), "the help button hides the help window again")


def check_result_window(p, name="7-result"):
    """The result window of the won hand once its scores stand: the line
    naming the winner, the fourteen tiles of the hand (the winning one on
    its own), the scores without leading zeros, and the other seats' hands
    face up on the table beside it."""
    # The sound plays (up to 4 s), then the digits roll in: pictures until
    # every look holds, or a generous time has passed.
    def ready():
        path = p.shot(name)
        return path if all(ok for ok, _ in result_window_looks(p, path)) else None
    shot = wait_or(p, "the result window with its scores", ready, 10, default=os.path.join(p.out, name + ".png"))
    for ok, what in result_window_looks(p, shot):
        p.check(ok, "%s (picture %s)" % (what, os.path.basename(shot)))


def result_window_looks(p, shot):
    """(held, what) of each look of the result window in the picture."""
    looks = []
    section = "lResultWnd"
    wx, wy = theme_section_values(p.bin, section, "ptResultWnd")[:2]
    left, top, right, bottom = theme_section_values(p.bin, section, "rcMark")[:4]
    named = sum(1 for c in pixels(shot, wx + left, wy + top, right - left, bottom - top) if min(c) >= 150)
    looks.append((named > 40, "the result window names the winner beside the win mode (%d text pixels)" % named))
    looks.append(result_advert_look(p, shot))
    hx, hy = theme_section_values(p.bin, section, "ptHandTile")[:2]
    tiles = face_runs(shot, wx + hx - 4, wy + hy + 2, 560)
    looks.append((tiles == 14, "the result window shows the hand's fourteen tiles, the winning one apart (%d)" % tiles))
    for d in range(4):
        sx = theme_section_values(p.bin, section, "ptSign%d" % d)[0]
        cl, ct, cr, cb = theme_section_values(p.bin, section, "rcScore%d" % d)[:4]
        # Every score of the hand has two or three digits: the sign's old
        # place and the first two cells stay blank.
        blank = pixels(shot, wx + sx, wy + ct, cl + 2 * (cr - cl) - sx, cb - ct)
        last = pixels(shot, wx + cl + 4 * (cr - cl), wy + ct, cr - cl, cb - ct)
        looks.append((all(dark(c) for c in blank) and not all(dark(c) for c in last),
                      "score row %d has no leading zeros and ends in a digit" % d))
    for o in range(3):
        x, y = theme_values(p.bin, "ptHandFirstTile%d" % o)[:2]
        faces = sum(1 for c in pixels(shot, x + 4, y + 4, 16, 16) if light(c))
        looks.append((faces > 150, "the seat on side %d shows its hand face up (%d light pixels)" % (o, faces)))
    # The left seat's hand laid face up keeps off the wind boxes beside it.
    covered = sum(count_in(shot, theme_values(p.bin, "rcRoundWind%d" % i)[:4], light) for i in range(2))
    looks.append((covered == 0, "the wind boxes show whole beside the left seat's hand (%d tile pixels)" % covered))
    return looks


def result_advert_look(p, shot):
    """The result window's advert area, given no advert, shows the
    window's own dark face: no stray box."""
    wx, wy = theme_section_values(p.bin, "lResultWnd", "ptResultWnd")[:2]
    left, top, right, bottom = theme_section_values(p.bin, "lResultWnd", "rcAdvert")[:4]
    stray = sum(1 for c in pixels(shot, wx + left, wy + top, right - left, bottom - top) if not dark(c))
    return stray == 0, "nothing stray in the result window's empty advert area (%d light pixels)" % stray


def check_result_advert(p, shot):
    p.check(*result_advert_look(p, shot))


def check_score_sheet(p, hands, name="8-scores", won=True):
    """The score sheet by its button: one row a hand, each labelled with
    its own number, and the selected hand's tiles below the rows, clear of
    the caption and the names (`won`: the last hand has a winner's tiles to
    show; a drawn hand has none); the chat pane stays in sight beside it."""
    section = "lScoreWnd"
    wx, wy, wr, _ = theme_section_values(p.bin, section, "rcWnd")[:4]
    left, top, right, bottom = theme_section_values(p.bin, "lMainWnd", "rcMainButton15")[:4]
    # The pane above its input line, where a caret may blink.
    cl, ct, cr, cb = theme_section_values(p.bin, "lMainWnd", "rcChatDlg")[:4]
    pane = xpointer.region(p.shot(name), cl, ct, cr - cl, cb - ct - 24)
    p.click((left + right) // 2, (top + bottom) // 2)
    try:
        shot = p.wait_pixel(name, wx + 300, wy + 120, light, 10)
    except TimeoutError:
        p.check(False, "the score sheet opens by its button (picture %s.png)" % name)
        return
    p.check(xpointer.region(shot, cl, ct, cr - cl, cb - ct - 24) == pane,
            "the score sheet leaves the chat pane in sight (picture %s)" % os.path.basename(shot))
    lx, ly = theme_section_values(p.bin, section, "ptList")[:2]
    row_h = theme_section_values(p.bin, section, "nRowHeigt")[0]
    first_w = theme_section_values(p.bin, section, "cnFirstColWidth")[0]

    def row_labels(path):
        return [xpointer.region(path, wx + lx, wy + ly + r * row_h, first_w, row_h) for r in range(hands)]

    def rows_painted():
        # The sheet's face shows before its rows are written: pictures until
        # each row is labelled and the unselected labels differ.
        path = p.shot(name)
        labels = row_labels(path)
        unselected = labels[:-1]
        done = all(any(max(raw[i:i + 3]) < 110 for i in range(0, len(raw), 3)) for raw in labels) and \
            len(set(unselected)) == len(unselected)
        return path if done else None
    shot = wait_or(p, "the score sheet's rows", rows_painted, 10, default=shot)
    labels = row_labels(shot)
    p.check(all(any(max(raw[i:i + 3]) < 110 for i in range(0, len(raw), 3)) for raw in labels),
            "the score sheet has a labelled row for each of the %d hand(s)" % hands)
    # The last hand's row is selected; the others must differ in their
    # labels alone (第1局, 第2局, ...).
    unselected = labels[:-1]
    p.check(len(set(unselected)) == len(unselected), "each hand's row has its own number (picture %s)"
            % os.path.basename(shot))
    # The caption band stays whole over the width of a hand.
    caption = xpointer.row(shot, wx + 20, wy + 24, 360)
    p.check(not any(light(c) for c in caption), "no tile covers the score sheet's caption")
    tx, ty = theme_section_values(p.bin, section, "ptTile")[:2]
    if won:
        drawn = sum(1 for c in pixels(shot, wx + tx, wy + ty, min(360, wr - wx - tx), 20) if max(c) < 150)
        p.check(drawn > 50, "the selected hand's tiles lie below the rows (%d dark pixels)" % drawn)
    # The button again: the sheet goes and the result window comes back.
    p.click((left + right) // 2, (top + bottom) // 2)


def verify(p):
    events = p.events_list()
    won_hand.check_events(events, p.check)
    result = won_hand.first(events, "send", 0x35108)
    ok = False
    if result is not None:
        drawn, winner = struct.unpack_from("<II", bytes.fromhex(result["hex"]), 0)
        ok = drawn == 0 and winner == 0
    p.check(ok, "the result names seat 0 as the winner")
    # The server judged the declared hand and counted its fans.
    judged = [e.get("text", "") for e in events if e.get("dir") == "note" and "wins on" in e.get("text", "")]
    points = re.search(r"seat 0 wins on .* from seat 0: shape \d+, (\d+) points", judged[0]) if judged else None
    p.check(points is not None and int(points.group(1)) > 0,
            "the server counted the self-drawn win's fans (%s)" % (judged[0] if judged else "no judgement"))
    found = judge_check.check(p.bin, p.events)
    p.check(not found, "the client's judge scores the win as the server does")
    p.check(won_hand.first(events, "recv", 0x80035108) is not None, "the client acknowledged the result")
    p.check(p.server.returncode == 0, "the server ended the hand cleanly (exit %s)" % p.server.returncode)
    if p.hostile:
        acks = [e for e in events if e.get("dir") == "recv" and e.get("id") == 0x80035108]
        p.check(len(acks) == 1, "the result sent twice was acknowledged once (%d)" % len(acks))
        try:
            with open(p.log_path, "rb") as f:
                f.seek(p.log_mark)
                logged = f.read().decode("gbk", "replace")
        except OSError:
            logged = ""
        for line in HOSTILE_LINES:
            p.check(line in logged, "the client logged: %s" % line)


def run(p, steps):
    """Starts the client, runs each step with p in turn and stops it again;
    a step that raises is a failure with a screenshot. The exit status:
    0 when every check held, else 1."""
    started = time.monotonic()
    try:
        p.start()
        for step in steps:
            step(p)
    except Exception as e:  # a step that never came
        p.check(False, "the hand ran to its end (%s: %s)" % (type(e).__name__, e))
        try:
            p.shot("failure")
        except Exception:
            pass
    finally:
        p.stop()
    print("%d failure(s) in %.0f s; screenshots in %s" % (len(p.failures), time.monotonic() - started, p.out))
    # The failed checks again, together at the end where a red run is read.
    for what in p.failures:
        print("FAILED: " + what)
    return 1 if p.failures else 0


def run_script(doc, make, steps):
    """The main of a play script over one table: BIN_DIR and OUT_DIR from
    the command line, make(bin_dir, out) the Play, then run(p, steps)."""
    if len(sys.argv) != 3:
        print(doc)
        return 2
    return run(make(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])), steps)


def wait_or(p, what, test, timeout, default=None):
    """p.wait_for, or default when the wait runs out."""
    try:
        return p.wait_for(what, test, timeout)
    except TimeoutError:
        return default


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "hostile"):
        print(__doc__)
        return 2
    p = Play(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), len(sys.argv) == 4)
    return run(p, [play, verify])


if __name__ == "__main__":
    sys.exit(main())
