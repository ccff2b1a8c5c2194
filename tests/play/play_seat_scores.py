#!/usr/bin/env python3
"""The seats' score texts in Kelmora.exe under Wine against the table
server, on a private Xvfb.

    play_seat_scores.py BIN_DIR OUT_DIR

The table plays for multiples: the game information has bit 0x40 and the
server tells each seat's multiple (0x8003510A) once the table is set up;
every ready notice carries the banker's pending score. Each seat shows its
multiple in gold at its label rectangle ("rcMultiple%d" of its side), and
the banker (the own seat in the first hand) its pending score at its score
point ("ptEastWin3"). The won hand of play_clicks.py is then played to its
end with the same clicks and checks. Exit status 0 when every check holds,
1 otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from play_clicks import Play, pixels, play, run_script, theme_values, verify, watch_opening  # noqa: E402

DEAL_ACK = 0x80035112


class ScoresPlay(Play):
    def server_args(self):
        return super().server_args() + ["--multiple-score", "1", "0", "1", "2", "3", "--pending-score", "3"]


def is_gold(c):
    """The texts' colour 0xF9D903 (red 3, green 217, blue 249), or most of it
    where a glyph's edge is blended with the table."""
    return c[2] >= 170 and c[1] >= 140 and c[0] <= 110


def gold_in(path, left, top, width, height):
    return sum(1 for c in pixels(path, left, top, width, height) if is_gold(c))


def check_scores(p):
    labels = [theme_values(p.bin, "rcMultiple%d" % v)[:4] for v in range(4)]
    sx, sy = theme_values(p.bin, "ptEastWin3")[:2]

    def counts(path):
        shown = [gold_in(path, l - 8, t - 8, r - l + 16, b - t + 16) for l, t, r, b in labels]
        return shown, gold_in(path, sx, sy - 2, 1024 - sx, 18)

    def ready():
        path = p.shot("0-seat-scores")
        shown, score = counts(path)
        return path if min(shown) >= 8 and score >= 8 else None
    try:
        path = p.wait_for("every seat's multiple and the banker's pending score", ready, 30)
    except TimeoutError:
        path = os.path.join(p.out, "0-seat-scores.png")
    shown, score = counts(path)
    for v in range(4):
        p.check(shown[v] >= 8, "side %d shows its multiple at its label (%d gold pixels)" % (v, shown[v]))
    p.check(score >= 8, "the banker's pending score shows at its score point (%d gold pixels)" % score)


def main():
    # The start sign and the seat tip show a moment only, while the scores
    # are looked at: their bands are read from before the deal on.
    return run_script(__doc__, ScoresPlay, [watch_opening, lambda p: p.wait_event("recv", DEAL_ACK, 60), check_scores,
                                            play, verify])


if __name__ == "__main__":
    sys.exit(main())
