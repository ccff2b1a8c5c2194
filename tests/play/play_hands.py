#!/usr/bin/env python3
"""Hand after hand played by the player's own clicks: Kelmora.exe under
Wine against the table server, on a private Xvfb with real pointer events,
with no trustee and no autoplay: every decision of the client's seat is a
click, and every next hand is started by the result window's 继续 button.

    play_hands.py BIN_DIR OUT_DIR [HANDS] [wm|trustee]

wm: an openbox window manager runs on the display, as on a user's desktop;
without it Wine places and activates the windows itself.

trustee: turns have a countdown and the server plays at a table's pace;
in each of three hands the player lets one own turn's countdown run out:
the seat goes into trustee, the notice with its 取消托管 button shows
while the server plays the seat (telling 3, 2 and 1 times left), and the
trustee button shows its trustee look. In the first hand the notice's
button gives the seat back at once and the player plays on. In the second
(the player clicked its first own turn: it plays the hand after the one it
cancelled in) the notice is left up: the server plays the hand out and
gives the seat back as it ends, the notice closes by itself, nothing after
the result still offers 取消托管, and 继续 starts the next hand. In the
third the player does nothing about the hand: the seat comes back the
same way and the result's own countdown starts the next hand; nobody is
asked to leave, as the notices' times left promise. Each time the seat
comes back a notice says so with the times still left, and the player
closes it with its 确定.

The player discards the tile it drew (or wins when the win button shows)
and passes every claim. At the first own turn of every hand after the first
the pointer is moved over the drawn tile first, which must lift. The run
passes when the server played HANDS hands to their end with no error, the
client's seat never went into trustee, every hand had discards of its own
by click, each next hand was started by the 继续 click, and the score
sheet, opened after the last hand, has a row of its own number for every
hand.

What the player sees is looked at too: while the first hand after start
is dealt, every wall lies inside the table's rail and no wall shows on a
seat's plate; at every decision every seat's discards read face by face,
none covered by another or by a wall; at each hand's end the score
bubbles cover nothing and none stands unpainted as a black box.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from play_clicks import (PASS_BUTTON, WIN_BUTTON, Play, check_result_advert, check_score_sheet,  # noqa: E402
                         is_button, start_sign_band, theme_section_values, theme_values)
import screenshots  # noqa: E402
from won_hand import is_tile_face  # noqa: E402
import xpointer  # noqa: E402

HAND_UPDATE, HAND_RESULT, READY, TRUSTEE_NOTICE = 0x35114, 0x35108, 0x35103, 0x8000021B
TRUSTEE_REQUEST, SERVER_BOX = 0x21B, 0x234
NOTICE_TITLE = "对话框提示"
# The turn's countdown. The notice that the seat is back comes up as the
# seat's turn opens, and the countdown runs on under it while the notice is
# read and closed: a question to Wine took up to 13 s on a loaded machine,
# and a turn that ran out then put the seat in trustee again.
TURN_SECONDS = 30
# The trustee run: the hand, the own turn in it whose countdown runs out,
# and what the player does about the notice; the times left it tells.
TRUSTEE_PLAN = {1: (1, "notice"), 2: (2, "result"), 3: (1, "nothing")}
TRUSTEE_TIMES = {1: 3, 2: 2, 3: 1}
# The seconds each turn the server plays takes: a table's pace, which the
# seat played in trustee must keep, yet quick enough that a hand the server
# plays out takes half a minute, not a minute and a half. The notice's
# 取消托管 still comes well before the first hand's end.
MOVE_SECONDS = 0.3
# The result window's countdown (the table server's) and some slack.
RESULT_COUNTDOWN = 15
DISCARD = 0x35116
# What the client may answer a decision with.
ANSWERS = {DISCARD, 0x80035114, 0x35119, 0x3511A, 0x3511B, 0x3511C, 0x35115, 0x35118}
OWN_TURN = 0x20
# The drawn tile has landed when the standing tiles are where they were
# this long before.
STILL_SECONDS = 0.15
HAND_BUDGET = 400  # seconds
# The fill of the seats' score bubbles.
BUBBLE = (220, 220, 220)
# The fill of a tile's back (walls and the other seats' standing hands).
TILE_BACK = (46, 150, 108)
# The inside of the table picture's rail, (120, 99)-(896, 604) with its
# 3 px outline: the walls lie within it.
TABLE_RAIL = (123, 102, 893, 601)
# A side seat's discard: its body is 30 px wide, the columns of the face
# beside the glyph lie 2 and 25 px into it, and a whole face is light over
# 20 rows there.
SIDE_DISCARD_WIDTH = 30
SIDE_FACE_MARGINS = (2, 25)
SIDE_FACE_ROWS = 20
# The top and own seats' discards: 24 px wide in rows 28 px apart, each
# row's face 28 px high over a 12-px edge; the column 1 px into a tile,
# left of the glyph, is light down its whole face (20 rows and more).
ROW_DISCARD_WIDTH = 24
ROW_STEP = 28
ROW_FACE_MARGIN = 1
VIEW_NAMES = {0: "left", 1: "top", 2: "right", 3: "own"}


def colour_at(raw, colour):
    """The pixel indexes of one colour in raw RGB bytes."""
    key = re.escape(bytes(colour))
    return [m.start() // 3 for m in re.finditer(b"(?=" + key + b")", raw) if m.start() % 3 == 0]


def light_runs(raw):
    """(start, length) of the runs of light pixels down a column of raw RGB
    bytes, leaving out runs that touch either end."""
    runs, start = [], None
    count = len(raw) // 3
    for i in range(count + 1):
        light = i < count and min(raw[3 * i:3 * i + 3]) >= 200
        if light and start is None:
            start = i
        elif not light and start is not None:
            if start > 0 and i < count:
                runs.append((start, i - start))
            start = None
    return runs


def longest_run(pixels, colour):
    """The longest run of one colour along a row of pixels."""
    best = length = 0
    for c in pixels:
        length = length + 1 if c is not None and tuple(c[:3]) == colour else 0
        best = max(best, length)
    return best


class Hands(Play):
    def __init__(self, bin_dir, out, hands, trustee=False):
        super().__init__(bin_dir, out)
        self.hands = hands
        self.trustee = trustee
        # The own turns opened in this hand, and the hands whose planned
        # countdown has run out.
        self.own_turns = set()
        self.timed_out = set()
        # The trustee button's picture in its trustee look.
        self.trustee_look = None
        self.hover_misses = 0
        wx, wy = theme_section_values(bin_dir, "lResultWnd", "ptResultWnd")[:2]
        bx, by = theme_section_values(bin_dir, "lResultWnd", "ptBtn0")[:2]
        # Inside the result window's start button (继续).
        self.continue_at = (wx + bx + 30, wy + by + 12)
        # The side seats' discards: the most faces seen whole in one
        # picture, and the first face seen cut short.
        self.side_faces = {v: 0 for v in VIEW_NAMES}
        self.side_cut = {v: "" for v in VIEW_NAMES}
        # Inside the frame's start button, which a hand in play never shows;
        # the first hand that showed it.
        left, top = theme_values(bin_dir, "rcMainButton0")[:2]
        self.start_at = (left + 10, top + 10)
        self.start_shown = 0

    def server_args(self):
        args = ["--seed", "11", "--hands", str(self.hands)]
        # Only the client's own countdowns run out (--timeouts 0): a turn
        # that reaches a busy machine's table late is not taken from the
        # player on the server's clock before it is even shown.
        return args + (["--turn-seconds", str(TURN_SECONDS), "--timeouts", "0",
                        "--move-seconds", str(MOVE_SECONDS)] if self.trustee else [])

    def answered(self, events, index):
        return any(e.get("dir") == "recv" and e.get("id") in ANSWERS for e in events[index + 1:])

    def pending(self, events):
        """(index, flags) of the own seat's open decision, or None."""
        open_at = None
        for i, e in enumerate(events):
            if e.get("dir") == "send" and e.get("id") == HAND_UPDATE and (e.get("fields") or {}).get("seat") == 0:
                open_at = (i, e["fields"]["flags"])
            elif e.get("dir") == "recv" and e.get("id") in ANSWERS:
                open_at = None
            elif e.get("dir") == "send" and (e.get("id") == HAND_RESULT or (
                    e.get("id") == DISCARD and (e.get("fields") or {}).get("seat") == 0)):
                # Over, or played by the server for the seat.
                open_at = None
        return open_at

    def hover_lifts(self, x):
        """Moves the pointer over the tile at table x and tells whether it
        rises above the row: at once on an idle machine, within seconds on
        one busy with other work, where the drawn tile's landing and the
        repaint under the pointer both come late."""
        hx, hy = self.hand_first
        end = time.monotonic() + 10
        step = 0
        while time.monotonic() < end:
            # The pointer moves a little each time, as a hand resting on the
            # mouse does: a tile still landing takes the next move.
            step += 1
            self.pointer.move(self.origin[0] + x + 16 + step % 4, self.origin[1] + hy + 30)
            time.sleep(0.2)
            path = self.shot("hover")
            if is_tile_face(self.pixel(path, x + 18, hy - 6)):
                return True
        return False

    def check_first_walls(self):
        """The first hand after start, watched from the walls' coming until
        the own hand is dealt: before the deal (no own tile stands yet)
        every tile back on the table is a wall's and lies inside the rail,
        and in no picture does a wall show on another seat's plate."""
        plates = [theme_section_values(self.bin, "lMainWnd", "rcAvatar%d" % o)[:4] for o in range(3)]
        left, top, right, bottom = TABLE_RAIL
        width, height = self.size
        walls_seen = 0
        outside, on_plate = "", ""
        # The start sign lays the dealt own hand face down: a picture of it
        # is after the deal, though no own tile stands in it.
        (bx, by, bw, bh), _, face_down = start_sign_band(self)
        end = time.monotonic() + 90
        while time.monotonic() < end:
            path = self.shot("first-hand")
            for o, (pl, pt, pr, pb) in enumerate(plates):
                n = len(colour_at(xpointer.region(path, pl, pt, pr - pl, pb - pt), TILE_BACK))
                if n and not on_plate:
                    on_plate = "%d px on plate %d" % (n, o)
                    shutil.copy(path, os.path.join(self.out, "first-hand-plate.png"))
            edges = self.hand_edges(path)
            if len(edges) >= 13:
                break
            if edges:
                continue
            if face_down(screenshots.Picture(bw, bh, screenshots.load(path).rect(bx, by, bw, bh))):
                continue
            backs = colour_at(xpointer.region(path, 0, 0, width, height), TILE_BACK)
            if backs:
                walls_seen += 1
            stray = [(k % width, k // width) for k in backs
                     if not (left <= k % width < right and top <= k // width < bottom)]
            if stray and not outside:
                outside = "%d px, the first at %s" % (len(stray), stray[0])
                shutil.copy(path, os.path.join(self.out, "first-hand-outside.png"))
        self.check(walls_seen > 0 and not outside,
                   "first hand: the walls lie inside the table's rail before the deal (%d picture(s)%s)"
                   % (walls_seen, "; outside: " + outside if outside else ""))
        self.check(not on_plate, "first hand: no wall shows on a seat's plate (%s)" % (on_plate or "clear"))

    def side_discard_faces(self, path, side, offers=False):
        """Down each column of a side seat's discards (the left seat's from
        its area's left, the right seat's from its right), the face margins
        beside the glyphs, and down each place of the top and own seats'
        rows (filled from the right and from the left): (whole faces, the
        lengths of faces cut short). A face another discard or a wall
        covers shows a shorter light run there. While claim offers show,
        their row lies over the own seat's third row, which is left out."""
        left, top, right, bottom = theme_values(self.bin, "rcDiscardTile%d" % side)[:4]
        whole, cut = 0, []
        if side in (1, 3):
            # Three rows down from the area's top, or up from its bottom,
            # each face with its edge.
            rows = 2 if side == 3 and offers else 3
            y0 = top if side == 1 else bottom - rows * ROW_STEP
            for p in range(9):
                x0 = right - (p + 1) * ROW_DISCARD_WIDTH if side == 1 else left + p * ROW_DISCARD_WIDTH
                runs = light_runs(xpointer.region(path, x0 + ROW_FACE_MARGIN, y0 - 2, 1, rows * ROW_STEP + 16))
                faces = [n for _, n in runs if n >= 3]
                whole += sum(1 for n in faces if n >= SIDE_FACE_ROWS)
                cut += [n for n in faces if n < SIDE_FACE_ROWS]
            return whole, cut
        for q in range(3):
            x0 = left + q * SIDE_DISCARD_WIDTH if side == 0 else right - (q + 1) * SIDE_DISCARD_WIDTH
            for dx in SIDE_FACE_MARGINS:
                runs = light_runs(xpointer.region(path, x0 + dx, top, 1, bottom - top))
                faces = [n for _, n in runs if n >= 3]
                whole += sum(1 for n in faces if n >= SIDE_FACE_ROWS) if dx == SIDE_FACE_MARGINS[0] else 0
                cut += [n for n in faces if n < SIDE_FACE_ROWS]
        return whole, cut

    def look_at_side_discards(self, path, offers):
        for side in VIEW_NAMES:
            whole, cut = self.side_discard_faces(path, side, offers)
            # A discard on its way to its place and the glow of a claim's
            # call pass over the others for a moment: what still shows four
            # seconds on has come to rest.
            end = time.monotonic() + 4
            while cut and time.monotonic() < end:
                time.sleep(0.5)
                path = self.shot("decision-still")
                whole, cut = self.side_discard_faces(path, side, offers)
            self.side_faces[side] = max(self.side_faces[side], whole)
            if cut and not self.side_cut[side]:
                self.side_cut[side] = "%s in hand %d" % (cut, self.hand_no)
                shutil.copy(path, os.path.join(self.out, "side-cut-%d.png" % side))

    def decide(self, flags, hover_check):
        """One click for the open decision: win when offered, else discard
        the drawn tile on the own turn, else pass the claim."""
        path = self.shot("decision")
        self.look_at_side_discards(path, not flags & OWN_TURN)
        if not self.start_shown and is_button(self.pixel(path, *self.start_at)):
            self.start_shown = self.hand_no
            shutil.copy(path, os.path.join(self.out, "start-in-hand.png"))
        wx, wy = WIN_BUTTON
        bx, by = PASS_BUTTON
        if is_button(self.pixel(path, wx + 10, wy + 10)):
            self.click(wx + 40, wy + 16)
            return "win"
        if flags & OWN_TURN:
            # The drawn tile must have landed: 3n + 2 tiles stand still.
            edges = self.hand_edges(path)
            if len(edges) % 3 != 2:
                return None
            time.sleep(STILL_SECONDS)
            if self.hand_edges(self.shot("decision")) != edges:
                return None
            drawn = edges[-1]
            # After a draw the drawn tile stands apart; the pointer goes over
            # it first.
            if hover_check and edges[-1] - edges[-2] > edges[1] - edges[0]:
                self.hovered = self.hover_lifts(drawn)
                if self.hovered:
                    self.check(True, "a hovered tile lifts in hand %d" % self.hand_no)
                else:
                    # Kept for a look; the next own turn of the hand tries again.
                    self.hover_misses += 1
                    shutil.copy(os.path.join(self.out, "hover.png"),
                                os.path.join(self.out, "hover-miss-%d-%d.png" % (self.hand_no, self.hover_misses)))
            self.click(drawn + 18, self.hand_first[1] + 30)
            return "discard"
        if is_button(self.pixel(path, bx + 10, by + 10)):
            self.click(bx + 10, by + 10)
            return "pass"
        return None

    def play(self):
        self.hand_no = 1
        hover_due = False
        handled = None
        last_click = 0.0
        results_seen = 0
        # A hand takes a minute or two; on a machine busy with other work,
        # four times as long.
        end = time.monotonic() + HAND_BUDGET * self.hands
        while time.monotonic() < end:
            events = self.events_list()
            results = sum(1 for e in events if e.get("dir") == "send" and e.get("id") == HAND_RESULT)
            if results > results_seen:
                if hover_due and self.hover_misses:
                    self.check(False, "a hovered tile lifts in hand %d (no lift on %d own turn(s))"
                               % (self.hand_no, self.hover_misses))
                self.hover_misses = 0
                results_seen = results
                self.own_turns = set()
                self.finish_hand(results)
                if results >= self.hands:
                    return
                self.hand_no += 1
                hover_due = True
                continue
            open_at = self.pending(events)
            if open_at is not None and open_at[1] & OWN_TURN:
                self.own_turns.add(open_at[0])
                turn, case = TRUSTEE_PLAN.get(self.hand_no, (0, ""))
                if self.trustee and self.hand_no not in self.timed_out and len(self.own_turns) == turn:
                    self.timed_out.add(self.hand_no)
                    self.let_the_countdown_run_out(case)
                    continue
            if open_at is not None and (open_at[0] != handled or time.monotonic() - last_click > 3):
                # A decision not clicked yet, or one whose click came to nothing.
                # A moment for the offer's buttons and the drawn tile; what
                # is not there yet is looked at again on the next round.
                time.sleep(0.1)
                if self.pending(self.events_list()) != open_at:
                    continue
                self.hovered = False
                did = self.decide(open_at[1], hover_due and bool(open_at[1] & OWN_TURN))
                if self.hovered:
                    hover_due = False
                if did is not None:
                    handled, last_click = open_at[0], time.monotonic()
            if self.server.poll() is not None:
                raise RuntimeError("the server ended after %d result(s)" % results_seen)
            time.sleep(0.2)
        raise TimeoutError("the hands did not end in time")

    def client_log(self):
        """What the client logged in this run (GBK bytes)."""
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_mark)
                return f.read()
        except OSError:
            return b""

    def trustee_button(self):
        """The centre of the frame's trustee button (command 183)."""
        left, top, right, bottom = theme_section_values(self.bin, "lMainWnd", "rcMainButton14")[:4]
        return (left + right) // 2, (top + bottom) // 2

    def event_after(self, marker, direction, msg_id, timeout, match=lambda e: True):
        """The first event of the kind after the first marker events."""
        def found():
            for e in self.events_list()[marker:]:
                if e.get("dir") == direction and e.get("id") == msg_id and match(e):
                    return e
            return None
        return self.wait_for("%s 0x%X" % (direction, msg_id), found, timeout)

    def trustee_button_face(self, path):
        """The pixels of the frame's trustee button (its words among them)."""
        left, top, right, bottom = theme_section_values(self.bin, "lMainWnd", "rcMainButton14")[:4]
        return xpointer.region(path, left, top, right - left, bottom - top)

    def notice_up(self):
        rc, _ = self.playtool("boxrect", NOTICE_TITLE, "0")
        return rc == 0

    def notice_gone(self):
        """No notice is up, as playtool found none (not as it failed)."""
        rc, _ = self.playtool("boxrect", NOTICE_TITLE, "0")
        return rc == 1

    def let_the_countdown_run_out(self, case):
        """No click: the turn's countdown ends, the seat goes into trustee
        and its notice offers 取消托管. "notice": its click gives the seat
        back. "result" and "nothing": it is left up; the server plays the
        hand out and gives the seat back as the hand ends, and the notice
        closes by itself."""
        hand = self.hand_no
        marker = len(self.events_list())
        notice = self.event_after(marker, "send", TRUSTEE_NOTICE, TURN_SECONDS + 20,
                                  lambda e: e.get("code") == 1 and e["fields"]["kind"] == 2)
        self.check(True, "hand %d: the countdown ran out: the server plays the seat" % hand)
        times = notice["fields"]["values"] & 0xFF
        self.check(times == TRUSTEE_TIMES[hand], "hand %d: the notice tells %d time(s) left (%d expected)"
                   % (hand, times, TRUSTEE_TIMES[hand]))
        rc, text = self.playtool("boxrect", NOTICE_TITLE, "20")
        m = re.match(r"(-?\d+),(-?\d+) (\d+)x(\d+)", text.strip())
        self.check(rc == 0 and m is not None, "hand %d: the trustee notice shows (%s)" % (hand, text.strip()))
        if not m:
            return
        bx, by = self.trustee_button()
        # The button is painted in its new look a moment after the notice
        # shows: pictures until it is, or a generous time has passed.
        look = {}

        def looked():
            look["path"] = self.shot("trustee-notice-%d" % hand)
            look["face"] = self.pixel(look["path"], bx, by)
            return look["face"] is not None and max(look["face"]) > 60
        try:
            self.wait_for("the trustee look", looked, 10)
        except TimeoutError:
            pass
        path, face = look["path"], look["face"]
        self.check(face is not None and max(face) > 60, "the trustee button shows its trustee look, not black (%s in %s)"
                   % (face, os.path.basename(path)))
        self.trustee_look = self.trustee_button_face(path)
        if case == "notice":
            # The notice's trustee button (at 113, 107 of the box), clicked.
            x, y = int(m.group(1)) + 113 + 40, int(m.group(2)) + 107 + 14
            self.pointer.click(x, y)
            try:
                self.event_after(marker, "recv", TRUSTEE_REQUEST, 10, lambda e: e["fields"]["state"] == 0)
                self.check(True, "取消托管 asked for the seat back")
                self.event_after(marker, "send", TRUSTEE_NOTICE, 20,
                                 lambda e: e.get("code") == 1 and e["fields"]["kind"] == 0)
                self.check(True, "the seat is the player's again")
            except TimeoutError as e:
                self.check(False, "取消托管 gave the seat back (%s)" % e)
                return
            self.close_state_notice(hand)
            return
        # Left up: the server plays the seat a turn at a time until the
        # hand's end, and gives it back then.
        back = self.event_after(marker, "send", TRUSTEE_NOTICE, HAND_BUDGET,
                                lambda e: e.get("code") == 1 and e["fields"]["kind"] == 0)
        result = self.event_after(marker, "send", HAND_RESULT, 30)
        self.check(back["t"] <= result["t"], "hand %d: the seat is given back as the hand ends, before its result"
                   % hand)
        sent = [e["t"] for e in self.events_list()[marker:] if e.get("dir") == "send" and e.get("id") == DISCARD]
        gaps = [b - a for a, b in zip(sent, sent[1:])]
        self.check(gaps and min(gaps) >= MOVE_SECONDS - 0.1,
                   "hand %d: the server played the seat at the table's pace (discards %.1f s apart at least)"
                   % (hand, min(gaps) if gaps else 0))
        # The notices show one at a time: the one that the seat is back
        # shows once the trustee notice has closed by itself.
        if self.close_state_notice(hand):
            self.check(True, "hand %d: the trustee notice closed by itself once the seat came back" % hand)

    def close_state_notice(self, hand):
        """The notice that the seat is the player's again tells the times
        still left; the player reads it and clicks its 确定, and no notice
        is left up. It comes up as the seat's turn opens or as the result
        shows, whose countdowns run on under it, so one question to Wine
        reads the box, its button and its text together."""
        left = TRUSTEE_TIMES[hand] - 1

        def state_box():
            # The trustee notice may still be up a moment, the same title.
            rc, out = self.playtool("boxread", NOTICE_TITLE, "1")
            lines = out.strip().split("\n")
            if rc or len(lines) < 3 or "托管状态已改变" not in out:
                return None
            m = re.match(r"(-?\d+),(-?\d+)$", lines[1].strip())
            return (int(m.group(1)), int(m.group(2)), " ".join(lines[2:]).strip()) if m else None
        try:
            x, y, text = self.wait_for("the notice that the seat is back", state_box, 60)
        except TimeoutError:
            self.shot("state-notice-missing-%d" % hand)
            self.check(False, "hand %d: a notice says the seat is back" % hand)
            return False
        self.check("还可以托管 %d 次" % left in text,
                   "hand %d: the notice that the seat is back tells %d time(s) left (%s)" % (hand, left, text))
        self.shot("state-notice-%d" % hand)
        # A click that a window coming up at the same time swallowed is
        # clicked again, as a player would.
        for _ in range(3):
            self.pointer.click(x, y)
            try:
                self.wait_for("the notice closes", self.notice_gone, 10)
                return True
            except TimeoutError:
                pass
        self.shot("notice-left-%d" % hand)
        self.check(False, "hand %d: the notice that the seat is back closes on its 确定" % hand)
        return False

    def finish_hand(self, results):
        """The result window shows; its 继续 starts the next hand."""
        cx, cy = self.continue_at
        # The client may show the hand well after the server ended it (a
        # hand the server played in a burst is animated move by move).
        shot = self.wait_pixel("result-%d" % results, cx, cy, lambda c: c is not None and c[0] > 150 and c[1] < 120,
                               120)
        self.check(shot is not None, "the result window of hand %d shows its 继续 button" % results)
        check_result_advert(self, shot)
        self.check_score_bubbles(shot, results)
        self.check_sorted_hand(shot, results)
        case = TRUSTEE_PLAN[results][1] if self.trustee else ""
        if case in ("result", "nothing"):
            # The seat came back with the hand's end: nothing still reads
            # 取消托管, and no notice is left up.
            self.check(self.trustee_button_face(shot) != self.trustee_look and self.notice_gone(),
                       "hand %d: after the result nothing offers 取消托管 any more" % results)
        marker = len(self.events_list())
        if results >= self.hands:
            # The score sheet numbers the table's hands one by one.
            # A drawn hand's result leads with 1 (the drawn word).
            last = [e for e in self.events_list() if e.get("dir") == "send" and e.get("id") == HAND_RESULT][-1:]
            won = not last or not last[0].get("hex", "").startswith("01000000")
            check_score_sheet(self, results, "scores-%d" % results, won)
        if case == "nothing":
            # No click: the result's own countdown asks for the next hand.
            try:
                self.event_after(marker, "recv", READY, RESULT_COUNTDOWN + 10)
                self.check(True, "hand %d: the result's countdown started the next hand" % results)
            except TimeoutError:
                self.check(False, "hand %d: the result's countdown started the next hand" % results)
            return
        if results >= self.hands:
            return
        marker = len(self.events_list())
        for _ in range(3):
            self.click(cx, cy)
            try:
                self.wait_for("the ready", lambda: any(
                    e.get("dir") == "recv" and e.get("id") == READY for e in self.events_list()[marker:]), 5)
                self.check(True, "继续 started hand %d" % (results + 1))
                # The result window has gone: the table has the activation.
                _, state = self.playtool("active", "Kelmora", "5", tool="wintool.exe")
                self.check("foreground=1" in state or "active=1" in state,
                           "the table is active again after 继续 (%s)" % state.strip())
                return
            except TimeoutError:
                pass
        self.check(False, "继续 started hand %d" % (results + 1))

    def check_score_bubbles(self, shot, hand):
        """The bodies of the seats' score bubbles lie clear of the result
        window, the chat pane and the side seats' melds (the left seat's run
        down from their first place, the right seat's up). A body fills
        whole rows of a place; the thin tail pointing at a plate may cross
        one."""
        wx, wy = theme_section_values(self.bin, "lResultWnd", "ptResultWnd")[:2]
        cl, ct, cr, cb = theme_section_values(self.bin, "lMainWnd", "rcChatDlg")[:4]
        lx, ly = theme_section_values(self.bin, "lMainWnd", "ptShowFirstTile0")[:2]
        rx, ry = theme_section_values(self.bin, "lMainWnd", "ptShowFirstTile2")[:2]
        places = {"the result window": (wx, wy, 590, 430), "the chat pane": (cl, ct, cr - cl, cb - ct),
                  "the left seat's melds": (lx, ly, 36, 660 - ly), "the right seat's melds": (rx, 30, 36, ry + 60 - 30)}
        covered = {}
        for what, (x, y, w, h) in places.items():
            rows = [xpointer.row(shot, x, y + k, w) for k in range(h)]
            n = sum(1 for r in rows if longest_run(r, BUBBLE) >= 30)
            if n > 2:
                covered[what] = n
        self.check(not covered, "hand %d: the score bubbles cover nothing (%s)" % (hand, covered or "clear"))
        # Shown while the client is busy with the hand's end, a bubble is
        # painted at once: none stands on the table as a black box.
        width, height = self.size
        black = sum(1 for y in range(24, height) if longest_run(xpointer.row(shot, 0, y, width), (0, 0, 0)) >= 30)
        self.check(black == 0, "hand %d: no black box stands on the table (%d rows)" % (hand, black))

    def check_sorted_hand(self, shot, hand):
        """The player's own standing tiles at the end of a hand another seat
        won or nobody won keep their sorted order, whatever order the result
        lists them in: tiles of one kind stand side by side."""
        result = [e for e in self.events_list() if e.get("dir") == "send" and e.get("id") == HAND_RESULT][-1]
        body = bytes.fromhex(result["hex"])
        drawn, winner = struct.unpack_from("<II", body, 0)
        if not drawn and winner == 0:
            return
        count = struct.unpack_from("<i", body, 192)[0]
        codes = list(struct.unpack_from("<%dI" % count, body, 208))
        kinds = [c & ~0xF for c in sorted(codes)]
        edges = self.hand_edges(shot)
        if len(edges) != count:
            self.check(False, "hand %d: %d own tiles stand at the end (%d listed)" % (hand, len(edges), count))
            return
        faces = [self.tile_face(shot, x) for x in edges]
        want = [kinds[i] == kinds[i + 1] for i in range(count - 1)]
        shown = [faces[i] == faces[i + 1] for i in range(count - 1)]
        self.check(shown == want, "hand %d: the own tiles stand sorted at the end of the hand" % hand)

    def verify(self):
        events = self.events_list()
        errors = [e.get("text", "") for e in events if e.get("dir") == "error"]
        self.check(not errors, "the server logged no errors%s" % (": " + errors[0] if errors else ""))
        if not self.trustee:
            self.check(not any(e.get("dir") == "send" and e.get("id") == TRUSTEE_NOTICE for e in events),
                       "the player's seat never went into trustee")
        else:
            # The times left were never used up: nobody asked the player to
            # leave, neither the server nor the client itself.
            self.check(not any(e.get("dir") == "send" and e.get("id") == SERVER_BOX for e in events),
                       "the server never asked the player to leave")
            self.check(b"the own seat is in trustee: leaving" not in self.client_log(),
                       "the client never left for a seat in trustee")
        per_hand, hand = [0], 0
        for e in events:
            if e.get("dir") == "send" and e.get("id") == HAND_RESULT:
                hand += 1
                per_hand.append(0)
            elif e.get("dir") == "recv" and e.get("id") == DISCARD:
                per_hand[hand] += 1
        played = per_hand[:self.hands]
        # A hand whose first own turn ran out into trustee for good is the
        # server's to play.
        mine = [n for k, n in enumerate(played, 1) if not (self.trustee and TRUSTEE_PLAN.get(k) == (1, "nothing"))]
        self.check(len(played) == self.hands and all(n > 0 for n in mine),
                   "every hand the player played had discards clicked by the player (%s)" % played)
        self.check(not self.start_shown, "no start button while a hand is played%s"
                   % (" (shown in hand %d)" % self.start_shown if self.start_shown else ""))
        for side, name in VIEW_NAMES.items():
            self.check(self.side_faces[side] >= 6 and not self.side_cut[side],
                       "the %s seat's discards read face by face, none covering another (at most %d whole%s)"
                       % (name, self.side_faces[side], "; cut: " + self.side_cut[side] if self.side_cut[side] else ""))


def main():
    args = sys.argv[1:]
    mode = args[-1] if args and args[-1] in ("wm", "trustee") else ""
    if mode:
        args = args[:-1]
    if len(args) not in (2, 3):
        print(__doc__)
        return 2
    hands = int(args[2]) if len(args) == 3 else 3
    p = Hands(os.path.abspath(args[0]), os.path.abspath(args[1]), hands, mode == "trustee")
    started = time.monotonic()
    try:
        p.start(mode == "wm")
        p.check_first_walls()
        p.play()
        p.check(p.close_client(), "the client's window closes")
        try:
            p.server.wait(30)
        except subprocess.TimeoutExpired:
            p.check(False, "the server ended after the client left")
        p.verify()
        p.check(p.server.returncode == 0, "the server played every hand cleanly (exit %s)" % p.server.returncode)
    except Exception as e:  # a step that never came
        p.check(False, "the hands ran to their end (%s: %s)" % (type(e).__name__, e))
        try:
            p.shot("failure")
        except Exception:
            pass
    finally:
        p.stop()
    print("%d failure(s) in %.0f s; screenshots in %s" % (len(p.failures), time.monotonic() - started, p.out))
    return 1 if p.failures else 0


if __name__ == "__main__":
    sys.exit(main())
