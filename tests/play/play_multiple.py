#!/usr/bin/env python3
"""The multiple-score popup in Kelmora.exe under Wine against the table
server, on a private Xvfb.

    play_multiple.py BIN_DIR OUT_DIR

As the first hand begins the server offers the client's seat a score
multiple (0x3510A: indexes 0..2 allowed, base 1) with a 30-second
countdown. The popup shows at "rcWnd" of "lMultipleScore" with the
buttons "x1", "x2" and "x4" labelled at "rcButton0..2" (the other two
hidden) and the tip at "ptTip"; its countdown at "rcTimer" goes down. A
click on "x2" hides the popup and the choice, index 1, goes back to the
server (at once, or when the hand's dice have landed). Exit status 0 when
every check holds, 1 otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from play_clicks import Play, is_table, pixels, run_script, theme_section_values, wait_or  # noqa: E402

MULTIPLE = 0x3510A
SECTION = "lMultipleScore"
HIGHEST, CURRENT, BASE, SECONDS = 2, 1, 1, 30


class MultiplePlay(Play):
    def server_args(self):
        args = super().server_args()
        # No seat tip: the popup alone over the middle of the table.
        at = args.index("--seat-tip")
        del args[at:at + 2]
        return args + ["--multiple-offer"] + [str(v) for v in (HIGHEST, CURRENT, BASE, SECONDS)]


def near(c, want, slack=40):
    return all(abs(a - b) <= slack for a, b in zip(c, want))


def count(path, box, test):
    left, top, right, bottom = box
    return sum(1 for c in pixels(path, left, top, right - left, bottom - top) if test(c))


def is_label(c):
    return near(c, (128, 202, 233))


def is_tip(c):
    return near(c, (155, 199, 224), 30)


def check_multiple(p):
    wl, wt = theme_section_values(p.bin, SECTION, "rcWnd")[:2]

    def on_table(box):
        return (wl + box[0], wt + box[1], wl + box[2], wt + box[3])
    buttons = [on_table(theme_section_values(p.bin, SECTION, "rcButton%d" % i)[:4]) for i in range(5)]
    tx, ty = theme_section_values(p.bin, SECTION, "ptTip")[:2]
    tip = on_table((tx, ty, tx + 200, ty + 18))
    tl, tt, tr, tb = theme_section_values(p.bin, SECTION, "rcTimer")[:4]
    # Tens at "rcTimer", units one box width to its right.
    timer = on_table((tl, tt, tr + (tr - tl), tb))

    def shown():
        path = p.shot("0-offer")
        return path if all(count(path, b, is_label) >= 10 for b in buttons[:HIGHEST + 1]) else None
    path = p.wait_for("the multiple-score popup with its three buttons", shown, 60)
    for i, b in enumerate(buttons):
        n = count(path, b, is_label)
        if i <= HIGHEST:
            p.check(n >= 10, "button %d shows its label \"x%d\" (%d label pixels)" % (i, BASE << i, n))
        else:
            p.check(n == 0, "button %d is hidden above the highest allowed index (%d label pixels)" % (i, n))
    n = count(path, tip, is_tip)
    p.check(n >= 20, "the tip shows at ptTip (%d tip pixels)" % n)

    first = pixels(path, timer[0], timer[1], timer[2] - timer[0], timer[3] - timer[1])

    def counted():
        later = p.shot("1-countdown")
        return later if pixels(later, timer[0], timer[1], timer[2] - timer[0], timer[3] - timer[1]) != first else None
    later = wait_or(p, "the countdown's next second", counted, 5, default=os.path.join(p.out, "1-countdown.png"))
    second = pixels(later, timer[0], timer[1], timer[2] - timer[0], timer[3] - timer[1])
    p.check(first != second, "the countdown at rcTimer goes down (0-offer.png and 1-countdown.png)")
    units = on_table((tr, tt, tr + (tr - tl), tb))
    n = count(later, units, is_table)
    p.check(n == 0, "the units digit shows whole inside the popup (%d table pixels in its box)" % n)
    p.check(not any(e.get("dir") == "recv" and e.get("id") == MULTIPLE for e in p.events_list()),
            "nothing is chosen before the player chooses")

    x2 = buttons[1]
    p.click((x2[0] + x2[2]) // 2, (x2[1] + x2[3]) // 2)
    try:
        choice = p.wait_event("recv", MULTIPLE, 30)
    except TimeoutError:
        choice = None
    fields = (choice or {}).get("fields") or {}
    p.check((fields.get("seat"), fields.get("value"), fields.get("seconds")) == (0, 1, 0),
            "the choice goes back as seat 0, index 1, 0 (%s)" % (fields or "nothing came"))
    notes = [e.get("text", "") for e in p.events_list() if e.get("dir") in ("note", "error")]
    p.check("multiple choice index 1: x2" in notes, "the server took the choice x2")
    p.check(not any(e.get("dir") == "error" for e in p.events_list()), "the server logged no error")

    def hidden():
        path = p.shot("2-chosen")
        return path if all(count(path, b, is_label) == 0 for b in buttons) else None
    try:
        p.wait_for("the popup hidden after the choice", hidden, 10)
        gone = True
    except TimeoutError:
        gone = False
    p.check(gone, "the popup hides once the player has chosen")


def main():
    return run_script(__doc__, MultiplePlay, [check_multiple])


if __name__ == "__main__":
    sys.exit(main())
