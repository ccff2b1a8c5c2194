#!/usr/bin/env python3
"""A ready hand declared with the mouse in Kelmora.exe under Wine against
the table server, on a private Xvfb with real pointer events, at a table
whose rules have no wild tiles.

    play_listen.py BIN_DIR OUT_DIR

The wall is the one of tests/e2e/e2e_listen.py: the client's seat is the
banker and its dealt hand is ready on its first turn by throwing the east
or the north wind. The run checks, by pixel samples of its screenshots:
- resting the pointer on the table off the hand shows no wild-tile tip;
- the listen button (听) marks the two ready discards and no other tile;
- the pointer over a marked tile lifts it and shows the hint panel above it
  with the tile it would wait on (the east wind for the north, the north
  for the east): the panel is centred on the tile and its bottom edge lies
  level with the chat pane's bottom; over an unmarked tile nothing lifts
  and no panel shows;
- a click on the north wind declares the ready hand with that discard,
  and the marks go.
Exit status 0 when every check holds, 1 otherwise.
"""

import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import xpointer  # noqa: E402
from e2e_listen import EAST, NORTH, READY_WALL  # noqa: E402
from play_clicks import Play, is_button, theme_values  # noqa: E402
from won_hand import is_table, is_tile_face  # noqa: E402

LISTEN = 0x35118


def is_mark(p):
    """The theme's orange tab of a marked tile."""
    return p is not None and p[0] > 200 and 100 < p[1] < 180 and p[2] < 60


class Listen(Play):
    def server_args(self):
        wall = os.path.join(self.work, "wall.json")
        with open(wall, "w") as f:
            json.dump(READY_WALL, f)
        return ["--seed", "5", "--wall", wall]

    def marked(self, path, edges, raised=False):
        """The table x of the standing tiles (of those at edges) that carry
        the mark at their top; raised: as they stand lifted."""
        hx, hy = self.hand_first
        pixels = xpointer.row(path, 0, hy + 5 - (12 if raised else 0), 800)
        return [x for x in edges if is_mark(pixels[x + 16])]

    def column_above(self, path, x):
        """The pixels of the column over the middle of the tile at table x,
        from a little above its raised top up to 120 pixels higher."""
        hy = self.hand_first[1]
        raw = xpointer.region(path, x + 16, hy - 140, 1, 124)
        return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]

    def hover(self, name, x):
        """Rests the pointer on the tile at table x; the screenshot once the
        table under the pointer holds still."""
        hx, hy = self.hand_first
        self.pointer.move(self.origin[0] + x + 16, self.origin[1] + hy + 30)
        last = None
        for _ in range(15):
            time.sleep(0.2)
            path = self.shot(name)
            column = self.column_above(path, x)
            if column == last:
                return path
            last = column
        return path


def is_hint_edge(p):
    """The hint panel's gold edge, blended over the table."""
    return p is not None and p[0] > 140 and p[1] > 115 and p[2] < 120 and p[0] > p[2] + 40


def hint_edges(path, x, y):
    """The nearest columns of the hint's edge left and right of table x on
    row y; None where there is none within 100 pixels."""
    row = xpointer.row(path, 0, y, 1024)
    left = next((c for c in range(x, max(x - 100, 0), -1) if is_hint_edge(row[c])), None)
    right = next((c for c in range(x, min(x + 100, 1023)) if is_hint_edge(row[c])), None)
    return left, right


def faces(column):
    """The number of light tile-front pixels in a column."""
    return sum(1 for p in column if is_tile_face(p))


def play(p):
    dealt = sorted(int(c, 16) for c in READY_WALL["hands"]["0"][:13])
    hx, hy = p.hand_first
    p.wait_event("recv", 0x80035112, 60)
    p.wait_event("send", 0x35114, 30, lambda e: e["fields"]["seat"] == 0 and e["fields"]["flags"] == 0x28)
    # The offer is taken once the start sign has stood the hand up sorted:
    # the listen button shows then.
    bx, by = theme_values(p.bin, "rcMainButton10")[:2]
    shot, edges = p.wait_hand("1-offered", 14, lambda path, e: is_button(p.pixel(path, bx + 10, by + 10)))
    east = edges[[c & ~0xF for c in dealt].index(EAST & ~0xF)]
    north = edges[-1]
    p.check(not p.marked(shot, edges), "no tile is marked before the listen button")

    # The button; the pointer then rests on the table above the hand.
    p.click(bx + 30, by + 14)
    shot, _ = p.wait_hand("2-marked", 14, lambda path, e: p.marked(path, edges))
    p.check(p.marked(shot, edges) == [east, north], "the listen button marks the east and the north wind, no other")
    # The wild-tile tip hangs 10 pixels above the pointer, right of it.
    p.check(all(is_table(p.pixel(shot, 512 + dx, 220 - dy)) for dx in (40, 100) for dy in (30, 50)),
            "no wild-tile tip over the table: its rules have no wild tiles")

    # Over an unmarked tile: nothing lifts, no hint.
    shot = p.hover("3-hover-unmarked", edges[0])
    p.check(not is_tile_face(p.pixel(shot, edges[0] + 4, hy - 6)), "an unmarked tile does not lift")
    p.check(faces(p.column_above(shot, edges[0])) == 0, "no hint over an unmarked tile")

    # Over each marked tile: it lifts, keeps its mark, and the hint above it
    # shows one wait, a tile of its own.
    hints = {}
    for name, x in (("north", north), ("east", east)):
        shot = p.hover("4-hint-" + name, x)
        p.check(is_tile_face(p.pixel(shot, x + 4, hy - 6)) and p.marked(shot, [x], raised=True),
                "the %s wind lifts with its mark" % name)
        column = p.column_above(shot, x)
        hints[name] = column
        p.check(faces(column) >= 10, "the hint above the %s wind shows the tile it waits on" % name)
        # Its bottom edge is level with the chat pane's bottom, and it is
        # centred on the tile.
        bottom = theme_values(p.bin, "rcChatDlg")[3]
        centre = x + 16
        p.check(is_hint_edge(p.pixel(shot, centre, bottom - 1)) and not is_hint_edge(p.pixel(shot, centre, bottom)),
                "the hint over the %s wind ends level with the chat pane's bottom" % name)
        left, right = hint_edges(shot, centre, bottom - 30)
        p.check(left is not None and right is not None and abs((right - centre) - (centre - left)) <= 2,
                "the hint over the %s wind is centred on it (edges %s, %s)" % (name, left, right))
    # The waits differ: the north waits on the east, the east on the north.
    p.check(hints["north"] != hints["east"], "each ready discard's hint shows its own wait")

    # The click on the north wind declares the ready hand with it.
    p.pointer.click(p.origin[0] + north + 16, p.origin[1] + hy + 30)
    got = p.wait_event("recv", LISTEN, 10)
    p.check(got["fields"]["code"] == NORTH, "the declaration names the clicked north wind")
    # The marks go with the declaration; the hand plays on by itself from
    # here (the drawn east wins), so the pictures are taken straight away.
    def unmarked():
        shot = p.shot("5-declared")
        return not p.marked(shot, edges) and not p.marked(shot, edges, raised=True)
    try:
        gone = p.wait_for("the marks gone", unmarked, 5)
    except TimeoutError:
        gone = False
    p.check(gone, "the marks are gone once declared")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    p = Listen(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    started = time.monotonic()
    try:
        p.start()
        play(p)
        errors = [e for e in p.events_list() if e.get("dir") == "error"]
        p.check(not errors, "the server logged no errors%s" % (": " + errors[0].get("text", "") if errors else ""))
    except Exception as e:  # a step that never came
        p.check(False, "the ready hand ran to its declaration (%s: %s)" % (type(e).__name__, e))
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
