#!/usr/bin/env python3
"""The fan calculator in Kelmora.exe under Wine against the table server, on
a private Xvfb.

    play_fan_helper.py BIN_DIR OUT_DIR

Once the deal is acknowledged the server shows the calculator (0x35163).
It opens at "rcWnd" of "lFanHelper" over the table with the own dealt hand
laid from "ptFirstTile": thirteen tiles 20 px apart and the fourteenth (the
banker's drawn tile) apart at 265 px; the hint text shows in the list
area "rcResult". A click on the compute button ("ptBtn0") judges the hand:
the dealt hand does not win, so "没有和牌" shows in green, centred in the
list area, in place of the hint. The hide button ("ptBtn2") hides the
window. Exit status 0 when every check holds, 1 otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from play_clicks import Play, pixels, run_script, theme_section_values, wait_or  # noqa: E402

DEAL_ACK = 0x80035112
SECTION = "lFanHelper"
# The generated theme's window picture: its title bar's red.
TITLE_RED = (150, 36, 30)


class FanHelperPlay(Play):
    def server_args(self):
        return super().server_args() + ["--fan-helper"]


def near(c, want, slack=30):
    return all(abs(a - b) <= slack for a, b in zip(c, want))


def is_hint(c):
    return near(c, (0xCD, 0xE0, 0xEE), 24)


def is_green(c):
    return c[1] >= 200 and c[0] <= 60 and c[2] <= 60


def is_face(c):
    """The light front of a tile's face."""
    return min(c) >= 200


def count(path, box, test):
    left, top, right, bottom = box
    return sum(1 for c in pixels(path, left, top, right - left, bottom - top) if test(c))


def check_fan_helper(p):
    wl, wt = theme_section_values(p.bin, SECTION, "rcWnd")[:2]
    fx, fy = theme_section_values(p.bin, SECTION, "ptFirstTile")[:2]
    rl, rt, rr, rb = theme_section_values(p.bin, SECTION, "rcResult")[:4]
    result = (wl + rl, wt + rt, wl + rr, wt + rb)
    btn_compute = theme_section_values(p.bin, SECTION, "ptBtn0")[:2]
    btn_hide = theme_section_values(p.bin, SECTION, "ptBtn2")[:2]

    def slots(path):
        """The hand slots whose face shows light at the calculator's strip:
        thirteen 20 px apart, the winning tile at 265."""
        xs = [fx + 20 * s for s in range(13)] + [fx + 265]
        return [x for x in xs if count(path, (wl + x + 4, wt + fy + 6, wl + x + 16, wt + fy + 18), is_face) >= 20]

    def opened():
        path = p.shot("0-fan-helper")
        ok = (near(pixels(path, wl + 10, wt + 8, 1, 1)[0], TITLE_RED) and len(slots(path)) == 14
              and count(path, result, is_hint) >= 40)
        return path if ok else None
    path = wait_or(p, "the fan calculator with the own hand", opened, 40, os.path.join(p.out, "0-fan-helper.png"))
    p.check(near(pixels(path, wl + 10, wt + 8, 1, 1)[0], TITLE_RED),
            "the calculator opens at rcWnd of lFanHelper (%d,%d)" % (wl, wt))
    shown = slots(path)
    p.check(len(shown) == 14, "the own dealt hand lies on the strip, the last tile apart (%d of 14 slots)" % len(shown))
    p.check(count(path, result, is_hint) >= 40, "the hint shows in the list area before a computation")

    p.click(wl + btn_compute[0] + 20, wt + btn_compute[1] + 12)

    def judged():
        path = p.shot("1-fan-helper-judged")
        return path if count(path, result, is_green) >= 40 else None
    path = wait_or(p, "the judged hand", judged, 20, os.path.join(p.out, "1-fan-helper-judged.png"))
    greens = count(path, result, is_green)
    p.check(greens >= 40, "the dealt hand, not a win, shows 没有和牌 in green (%d pixels)" % greens)
    mid = (result[0] + result[2]) // 2
    left = count(path, (result[0], result[1], mid, result[3]), is_green)
    p.check(greens and abs(2 * left - greens) <= greens // 4, "the words are centred in the list area")
    p.check(count(path, result, is_hint) < 10, "the hint gives way to the result")

    p.click(wl + btn_hide[0] + 20, wt + btn_hide[1] + 12)

    def hidden():
        path = p.shot("2-fan-helper-hidden")
        return path if not near(pixels(path, wl + 10, wt + 8, 1, 1)[0], TITLE_RED) else None
    p.check(wait_or(p, "the calculator hidden", hidden, 20) is not None, "the hide button hides the calculator")


def main():
    return run_script(__doc__, FanHelperPlay, [lambda p: p.wait_event("recv", DEAL_ACK, 60), check_fan_helper])


if __name__ == "__main__":
    sys.exit(main())
