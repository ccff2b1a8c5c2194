#!/usr/bin/env python3
"""Holds the client's judge against the table server's official scoring on
seeded random won hands: each hand is scored by the server's fans.py and by
judgetool (the client's judge, official fans only, the server's fan lists),
and the two must agree as judge_check.py holds a recorded win.

  judge_random.py <bin dir> [hands] [seed]

The hands: standard hands with up to four declared melds (kongs among them)
and the tile shapes, drawn mostly from one or two suits so that flushes,
crowded suits and their waits come often; self-drawn or on a discard, with
the flag fans, winds and flowers.

Exit 0 when every hand agrees, 1 on a disagreement (each printed with both
verdicts), 2 when the check cannot run.
"""
import os
import random
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import judge_check as J                    # noqa: E402
from tableserver import fans as F          # noqa: E402  (judge_check put tests/server on the path)
from tableserver import fansdat as D       # noqa: E402
from tableserver import hands as H         # noqa: E402
from tableserver import tiles as T         # noqa: E402
from tableserver.layouts import (MELD_CHOW, MELD_PUNG, MELD_KONG,  # noqa: E402
                                 MELD_CONCEALED_KONG)

HONOURS = [T.code(3, r, 0) for r in range(4)] + [T.code(4, r, 0) for r in range(3)]


class Deal:
    """The tiles handed out to one hand: at most four copies of a kind."""

    def __init__(self, rng):
        self.rng = rng
        self.used = Counter()
        suits = rng.sample(range(3), rng.choice((1, 1, 2, 2, 2, 3)))
        self.numbers = [T.code(s, r, 0) for s in suits for r in range(9)]
        self.honours = HONOURS if rng.random() < 0.5 else []

    def take(self, kind, n=1):
        if self.used[kind] + n > 4:
            raise ValueError("no copy left")
        codes = [kind + self.used[kind] + i + 1 for i in range(n)]
        self.used[kind] += n
        return codes

    def kind(self, numbers_only=False):
        pool = self.numbers if numbers_only or not self.honours else self.numbers + self.honours
        return self.rng.choice(pool)


def standard(rng, deal, declared):
    """(concealed codes, declared melds) of four sets and a pair."""
    concealed, melds = [], []
    for i in range(4):
        open_ = i < declared
        roll = rng.random()
        if roll < 0.55:
            k = deal.kind(numbers_only=True)
            k -= 0x10 * max(0, T.rank_of(k) - 6)
            codes = [deal.take(k + 0x10 * j)[0] for j in range(3)]
            if open_:
                melds.append((MELD_CHOW, codes))
            else:
                concealed += codes
        elif roll < 0.88 or not open_:
            codes = deal.take(deal.kind(), 3)
            if open_:
                melds.append((MELD_PUNG, codes))
            else:
                concealed += codes
        else:
            melds.append((rng.choice((MELD_KONG, MELD_CONCEALED_KONG)), deal.take(deal.kind(), 4)))
    return concealed + deal.take(deal.kind(), 2), melds


def tile_shape(rng, deal):
    """Fourteen concealed tiles of seven pairs, thirteen orphans or a
    knitted hand."""
    roll = rng.random()
    if roll < 0.6:
        tiles = []
        for _ in range(7):
            tiles += deal.take(deal.kind(), 2)
        return tiles
    if roll < 0.75:
        orphans = sorted(H.ORPHAN_KINDS)
        return [deal.take(k)[0] for k in orphans] + deal.take(rng.choice(orphans))
    classes = rng.sample(range(3), 3)
    knitted = [T.code(s, classes[s] + 3 * i, 0) for s in range(3) for i in range(3)] + HONOURS
    return [deal.take(k)[0] for k in rng.sample(knitted, 14)]


def knitted_straight(rng, deal):
    classes = rng.sample(range(3), 3)
    tiles = [deal.take(T.code(s, classes[s] + 3 * i, 0))[0] for s in range(3) for i in range(3)]
    rest, melds = standard(rng, deal, 4 - rng.choice((0, 0, 1)))
    return tiles + rest, melds[3:]


def random_win(rng):
    """A won hand as a win record of the server's event log, without the
    server's verdict."""
    while True:
        deal = Deal(rng)
        try:
            roll = rng.random()
            if roll < 0.86:
                concealed, melds = standard(rng, deal, rng.choice((0, 0, 1, 1, 2, 2, 3, 4)))
            elif roll < 0.96:
                concealed, melds = tile_shape(rng, deal), []
            else:
                concealed, melds = knitted_straight(rng, deal)
        except ValueError:
            continue
        if H.is_win(concealed, melds):
            break
    code = rng.choice(concealed)
    self_drawn = rng.random() < 0.45
    flags = 0x10 if self_drawn else 0
    if self_drawn and any(t in (MELD_KONG, MELD_CONCEALED_KONG) for t, _ in melds) and rng.random() < 0.3:
        flags |= 0x01
    if rng.random() < 0.05:
        flags |= 0x08
    elif not self_drawn and rng.random() < 0.04:
        flags |= 0x02
    if rng.random() < 0.06:
        flags |= 0x04
    flowers = [T.code(rng.choice((5, 6)), r, 1) for r in rng.sample(range(4), rng.choice((0, 0, 0, 1, 2)))]
    return {"seat": 0, "source": 0 if self_drawn else 1, "code": code, "concealed": concealed,
            "melds": [[t, codes] for t, codes in melds], "flags": flags,
            "round_wind": 0x300 + 0x10 * rng.randrange(4), "seat_wind": 0x300 + 0x10 * rng.randrange(4),
            "flowers": flowers}


def score(record):
    """The server's verdict written into the record, as its event log has it."""
    flags = record["flags"]
    win = F.Win(record["concealed"], record["melds"], record["code"], bool(flags & 0x10),
                wall_end=bool(flags & 0x08), kong_replacement=bool(flags & 0x01),
                robbed_kong=bool(flags & 0x02), last_copy=bool(flags & 0x04),
                seat_wind=(record["seat_wind"] >> 4) & 3, round_wind=(record["round_wind"] >> 4) & 3,
                flowers=len(record["flowers"]))
    v = F.score(win)
    record.update(shape=v.shape, total=v.total, fans={str(f): n for f, n in v.counts.items()},
                  also=[{str(f): n for f, n in c.items()} for c in v.alternatives])
    return record


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip())
        return 2
    hands = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    rng = random.Random(seed)
    records = [score(random_win(rng)) for _ in range(hands)]
    try:
        verdicts = J.judge(sys.argv[1], D.build(), records)
    except J.CheckFailed as e:
        print("judge random: cannot check: %s" % e)
        return 2
    found = J.disagreements(records, verdicts)
    print("judge random: %d hand(s), seed %d, %d disagreement(s)" % (hands, seed, len(found)))
    for text in found:
        print("JUDGE DISAGREES: " + text)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
