#!/usr/bin/env python3
"""The award popup in Kelmora.exe under Wine against the table server, on a
private Xvfb.

    play_award.py BIN_DIR OUT_DIR

Once the first deal is acknowledged the server announces two awards of the
hand (0x3510B for seat -1): a fan award of -5 (kind 0, fan 12), then a
combination of two tiles worth 30 (kind 5, tiles 0x131 and 0x132). The
popup shows at "rcWnd" of "lAward": the fan's name and the combination in
the text colour at "ptRequest1" and "ptRequest2", and both amounts in gold
at "ptAward1" and "ptAward2", the first one signed; the background's
key-coloured corners are cut away. The pointer resting on the fan's name
shows the fan's picture from the help folder in the tip. Exit status 0
when every check holds, 1 otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from play_clicks import Play, pixels, run_script, theme_section_values  # noqa: E402

DEAL_ACK = 0x80035112


class AwardPlay(Play):
    def server_args(self):
        return super().server_args() + ["--award", "0", "12", "-5", "--award", "5", "0x01310132", "30"]


def near(c, want, slack=40):
    return all(abs(a - b) <= slack for a, b in zip(c, want))


def is_text(c):
    return near(c, (106, 234, 202))


def is_gold(c):
    return near(c, (255, 210, 0), 60)


def is_picture_title(c):
    # The title band of the generated fan pictures.
    return near(c, (150, 36, 30), 12)


def xs_of(path, left, top, width, height, test):
    """The columns of a box holding a pixel that passes `test`."""
    cols = set()
    for i, c in enumerate(pixels(path, left, top, width, height)):
        if test(c):
            cols.add(i % width)
    return sorted(cols)


def check_award(p):
    section = "lAward"
    wl, wt, wr, wb = theme_section_values(p.bin, section, "rcWnd")[:4]
    r1 = theme_section_values(p.bin, section, "ptRequest1")[:2]
    r2 = theme_section_values(p.bin, section, "ptRequest2")[:2]
    a1 = theme_section_values(p.bin, section, "ptAward1")[:2]
    a2 = theme_section_values(p.bin, section, "ptAward2")[:2]

    def line(path, at, right, test):
        x, y = at
        return xs_of(path, wl + x, wt + y, min(right, wr - wl) - x, 18, test)

    def shown():
        path = p.shot("0-award")
        ok = all([line(path, r1, a1[0], is_text), line(path, r2, a2[0], is_text),
                  line(path, a1, wr - wl, is_gold), line(path, a2, wr - wl, is_gold)])
        return path if ok else None
    try:
        path = p.wait_for("the award popup with both its lines", shown, 30)
    except TimeoutError:
        path = os.path.join(p.out, "0-award.png")
    first = line(path, r1, a1[0], is_text)
    second = line(path, r2, a2[0], is_text)
    p.check(len(first) >= 8, "the fan award names its fan at ptRequest1 (%d columns)" % len(first))
    p.check(len(second) >= 16, "the combination names its two tiles at ptRequest2 (%d columns)" % len(second))
    gold1 = line(path, a1, wr - wl, is_gold)
    gold2 = line(path, a2, wr - wl, is_gold)
    # "-5" takes two narrow cells; read unsigned it would be ten digits.
    span1 = gold1[-1] - gold1[0] + 1 if gold1 else 0
    p.check(0 < span1 <= 24, "the first amount shows as a signed -5 at ptAward1 (%d px wide)" % span1)
    p.check(len(gold2) >= 6, "the combination's amount shows at ptAward2 (%d columns)" % len(gold2))
    # The background's key-coloured corners are cut away: the table shows there.
    corners = [(wl + 1, wt + 1), (wr - 2, wt + 1), (wl + 1, wb - 2), (wr - 2, wb - 2)]
    keyed = [xy for xy in corners if near(pixels(path, xy[0], xy[1], 1, 1)[0], (255, 0, 255), 30)]
    p.check(not keyed, "no key-coloured corner shows around the popup (%s)" % keyed)

    # The fan's picture shows in the tip while the pointer rests on its name.
    hx, hy = wl + r1[0] + 12, wt + r1[1] + 7
    around = (max(0, hx - 200), max(0, hy - 120), 400, 240)

    def titles(shot):
        return sum(1 for c in pixels(shot, *around) if is_picture_title(c))
    before = titles(path)
    p.pointer.move(p.origin[0] + hx, p.origin[1] + hy)

    def tipped():
        shot = p.shot("1-fan-picture")
        p.pointer.move(p.origin[0] + hx + 1, p.origin[1] + hy)
        return shot if titles(shot) > before + 200 else None
    try:
        shot = p.wait_for("the fan's picture in the tip", tipped, 20)
    except TimeoutError:
        shot = os.path.join(p.out, "1-fan-picture.png")
    p.check(titles(shot) > before + 200,
            "the fan's picture shows in the tip over its name (%d title pixels, %d before)" % (titles(shot), before))


def main():
    return run_script(__doc__, AwardPlay, [lambda p: p.wait_event("recv", DEAL_ACK, 60), check_award])


if __name__ == "__main__":
    sys.exit(main())
