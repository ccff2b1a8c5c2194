"""The server's own scoring against worked examples of the official rules."""

import unittest

from tableserver import fans as F
from tableserver import tiles as T
from tableserver.layouts import MELD_CHOW, MELD_PUNG, MELD_KONG, MELD_CONCEALED_KONG
from tests.test_rules import c


def win(concealed, winning, melds=(), **flags):
    """A Win from the short notation; the winning tile is the last tile of
    its kind among the concealed ones."""
    codes = c(concealed)
    kind = T.kind(c(winning)[0])
    code = [x for x in codes if T.kind(x) == kind][-1]
    flags.setdefault("self_drawn", False)
    return F.Win(codes, [(t, c(m)) for t, m in melds], code, **flags)


# (what, concealed tiles, winning tile, declared melds, flags, fans)
HANDS = [
    ("花龙 with a single wait on the pair", "123m 456p 789s EE", "E", [(MELD_PUNG, "RRR")],
     dict(self_drawn=True),
     {F.MIXED_STRAIGHT: 1, F.ALL_TYPES: 1, F.DRAGON_PUNG: 1, F.SINGLE_WAIT: 1, F.SELF_DRAWN: 1}),
    ("老少配 and an edge wait", "123s 789s 456m 234p 99p", "7s", [], {},
     {F.TWO_TERMINAL_CHOWS: 1, F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.EDGE_WAIT: 1}),
    ("一色三同顺 beats reading the chows as pungs when two are melded", "123m 456s 99p", "9p",
     [(MELD_CHOW, "123m"), (MELD_CHOW, "123m")], dict(self_drawn=True),
     {F.PURE_TRIPLE_CHOW: 1, F.ALL_CHOWS: 1, F.SINGLE_WAIT: 1, F.SELF_DRAWN: 1}),
    ("three identical chows read as 一色三节高 and 三暗刻", "234m 234m 234m 567s 88s", "8s", [], {},
     {F.PURE_SHIFTED_PUNGS: 1, F.THREE_CONCEALED_PUNGS: 1, F.CONCEALED_HAND: 1, F.ALL_SIMPLES: 1,
      F.ONE_VOIDED_SUIT: 1}),
    ("三色三步高, 连六 and a single wait", "123m 234s 345p 678p 99m", "9m", [], {},
     {F.MIXED_SHIFTED_CHOWS: 1, F.SHORT_STRAIGHT: 1, F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1,
      F.SINGLE_WAIT: 1}),
    ("全带幺 with terminal pungs", "123m 789s 111p NN", "N", [(MELD_PUNG, "999m")], {},
     {F.OUTSIDE_HAND: 1, F.PUNG_OF_TERMINALS_OR_HONOURS: 2, F.SINGLE_WAIT: 1}),
    ("七对 with 五门齐, no single wait", "11m 22m 33p 44p 55s EE BB", "B", [], {},
     {F.SEVEN_PAIRS: 1, F.ALL_TYPES: 1}),
    ("七对 beats the chows, 四归一 and 自摸 counted", "11m 11m 22m 33m 44m 55m 66m", "6m", [],
     dict(self_drawn=True),
     {F.SEVEN_PAIRS: 1, F.FULL_FLUSH: 1, F.TILE_HOG: 1, F.SELF_DRAWN: 1}),
    ("七对 of terminals and honours", "11m 99m 11p 99s EE NN RR", "R", [], {},
     {F.SEVEN_PAIRS: 1, F.ALL_TERMINALS_AND_HONOURS: 1, F.ALL_TYPES: 1}),
    ("连七对", "11m 22m 33m 44m 55m 66m 77m", "7m", [], {}, {F.SEVEN_SHIFTED_PAIRS: 1}),
    ("十三幺 self-drawn", "19m 19s 19p ESWNRG BB", "B", [], dict(self_drawn=True),
     {F.THIRTEEN_ORPHANS: 1, F.SELF_DRAWN: 1}),
    ("十三幺 on the last copy", "19m 19s 19p ESWNRG BB", "B", [], dict(last_copy=True),
     {F.THIRTEEN_ORPHANS: 1, F.LAST_TILE: 1}),
    ("全不靠 holding 组合龙", "147m 258s 369p ESWNR", "R", [], {},
     {F.LESSER_HONOURS_KNITTED: 1, F.KNITTED_STRAIGHT: 1}),
    ("七星不靠", "147m 25s 36p ESWNRGB", "B", [], dict(self_drawn=True),
     {F.GREATER_HONOURS_KNITTED: 1, F.SELF_DRAWN: 1}),
    ("组合龙 with a chow and an honour pair", "147m 258s 369p 123m NN", "N", [], {},
     {F.KNITTED_STRAIGHT: 1, F.CONCEALED_HAND: 1, F.SINGLE_WAIT: 1}),
    ("组合龙 with a chow and a number pair is 平和", "147m 258s 369p 456m 55p", "5p", [], {},
     {F.KNITTED_STRAIGHT: 1, F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.SINGLE_WAIT: 1}),
    ("碰碰和 with 双暗刻: the pung the discard completes is not concealed",
     "222m 888p 999s 33s", "9s", [(MELD_PUNG, "555s")], {},
     {F.ALL_PUNGS: 1, F.TWO_CONCEALED_PUNGS: 1, F.PUNG_OF_TERMINALS_OR_HONOURS: 1,
      F.NO_HONOURS: 1}),
    ("two-sided wait, no wait fan", "234m 789m 345s 567p 99p", "2m", [], {},
     {F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1}),
    ("海底捞月", "234m 789m 345s 567p 99p", "2m", [], dict(wall_end=True),
     {F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.LAST_TILE_CLAIM: 1}),
    ("妙手回春 leaves 自摸 out", "234m 789m 345s 567p 99p", "2m", [],
     dict(self_drawn=True, wall_end=True),
     {F.ALL_CHOWS: 1, F.FULLY_CONCEALED: 1, F.LAST_TILE_DRAW: 1}),
    ("杠上开花 with a concealed kong", "234m 345s 567p 99p", "2m", [(MELD_CONCEALED_KONG, "WWWW")],
     dict(self_drawn=True, kong_replacement=True),
     {F.CONCEALED_KONG: 1, F.FULLY_CONCEALED: 1, F.OUT_WITH_REPLACEMENT: 1,
      F.PUNG_OF_TERMINALS_OR_HONOURS: 1}),
    ("抢杠和 leaves 和绝张 out", "234m 789m 345s 567p 99p", "2m", [],
     dict(robbed_kong=True, last_copy=True),
     {F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.ROBBING_THE_KONG: 1}),
    ("和绝张", "234m 789m 345s 567p 99p", "2m", [], dict(last_copy=True),
     {F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.LAST_TILE: 1}),
    ("坎张 and 连六", "123m 456m 789s 234p 55p", "8s", [], {},
     {F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.CLOSED_WAIT: 1, F.SHORT_STRAIGHT: 1}),
    ("门风刻 and 圈风刻 of different winds", "234m 567p 99s", "4m",
     [(MELD_PUNG, "EEE"), (MELD_PUNG, "SSS")], dict(seat_wind=1),
     {F.PREVALENT_WIND: 1, F.SEAT_WIND: 1}),
    ("east is both winds; another wind pung is 幺九刻", "234m 567p 99s", "4m",
     [(MELD_PUNG, "EEE"), (MELD_PUNG, "WWW")], {},
     {F.PREVALENT_WIND: 1, F.SEAT_WIND: 1, F.PUNG_OF_TERMINALS_OR_HONOURS: 1}),
    ("三风刻 holds its wind pungs", "123m 99m", "9m",
     [(MELD_PUNG, "SSS"), (MELD_PUNG, "WWW"), (MELD_PUNG, "NNN")], {},
     {F.BIG_THREE_WINDS: 1, F.HALF_FLUSH: 1, F.OUTSIDE_HAND: 1, F.SINGLE_WAIT: 1}),
    ("四归一 over a chow, a chow and the pair", "123m 345m 567p 89s 33m 7s", "7s", [], {},
     {F.ALL_CHOWS: 1, F.CONCEALED_HAND: 1, F.TILE_HOG: 1, F.EDGE_WAIT: 1}),
    ("无番和", "789p 345p NN", "3p", [(MELD_CHOW, "123m"), (MELD_CHOW, "567s")], {},
     {F.CHICKEN_HAND: 1}),
    ("flowers on top of 无番和", "789p 345p NN", "3p", [(MELD_CHOW, "123m"), (MELD_CHOW, "567s")],
     dict(flowers=2), {F.CHICKEN_HAND: 1, F.FLOWER_TILES: 2}),
    ("三色双龙会", "123m 789m 123s 789s 55p", "5p", [], {},
     {F.THREE_SUITED_TERMINAL_CHOWS: 1, F.CONCEALED_HAND: 1, F.SINGLE_WAIT: 1}),
    ("一色双龙会", "123m 123m 789m 789m 55m", "5m", [], {},
     {F.PURE_TERMINAL_CHOWS: 1, F.CONCEALED_HAND: 1, F.SINGLE_WAIT: 1}),
    ("九莲宝灯 self-drawn counts 自摸, not 不求人, and its 111 and 999 no 幺九刻", "1112345678999m 5m", "5m", [],
     dict(self_drawn=True),
     {F.NINE_GATES: 1, F.TWO_CONCEALED_PUNGS: 1, F.SELF_DRAWN: 1}),
    ("四暗刻 self-drawn", "222m 444m 666p 888s 55s", "5s", [], dict(self_drawn=True),
     {F.FOUR_CONCEALED_PUNGS: 1, F.ALL_SIMPLES: 1, F.SINGLE_WAIT: 1, F.SELF_DRAWN: 1}),
    ("大三元 with a melded kong", "123p 55p RRR", "5p", [(MELD_PUNG, "GGG"), (MELD_KONG, "BBBB")],
     {}, {F.BIG_THREE_DRAGONS: 1, F.HALF_FLUSH: 1, F.MELDED_KONG: 1, F.SINGLE_WAIT: 1}),
    ("清一色 一色三步高 with 一般高 on the fourth chow", "123s 234s 345s 345s 99s", "9s", [], {},
     {F.FULL_FLUSH: 1, F.PURE_SHIFTED_CHOWS: 1, F.PURE_DOUBLE_CHOW: 1, F.ALL_CHOWS: 1,
      F.TILE_HOG: 1, F.CONCEALED_HAND: 1, F.SINGLE_WAIT: 1}),
    ("全求人 leaves 单钓将 out", "55p", "5p",
     [(MELD_CHOW, "123m"), (MELD_CHOW, "678s"), (MELD_PUNG, "999p"), (MELD_PUNG, "WWW")], {},
     {F.MELDED_HAND: 1, F.PUNG_OF_TERMINALS_OR_HONOURS: 2}),
    ("two chows pair up once each: 一般高 twice and 连六 once", "123m 123m 456m 99s", "9s",
     [(MELD_CHOW, "456m")], {},
     {F.PURE_DOUBLE_CHOW: 2, F.SHORT_STRAIGHT: 1, F.ALL_CHOWS: 1, F.ONE_VOIDED_SUIT: 1,
      F.SINGLE_WAIT: 1}),
]


class OfficialScoringTest(unittest.TestCase):
    def test_worked_examples(self):
        for what, concealed, winning, melds, flags, fans in HANDS:
            with self.subTest(what):
                verdict = F.score(win(concealed, winning, melds, **flags))
                self.assertIsNotNone(verdict)
                self.assertEqual(verdict.counts, fans, verdict.describe())
                self.assertEqual(verdict.total, sum(F.POINTS[f] * n for f, n in fans.items()))

    def test_flowers_do_not_count_toward_the_minimum(self):
        verdict = F.score(win("789p 345p NN", "3p", [(MELD_CHOW, "123m"), (MELD_CHOW, "567s")],
                              flowers=3))
        self.assertEqual((verdict.total, verdict.points), (11, 8))

    def test_no_winning_shape(self):
        self.assertIsNone(F.score(win("123m 456m 789m 123s NS", "S")))

    def test_table_matches_the_official_points(self):
        self.assertEqual(len(F.FANS), 81)
        bands = [(0, 6, 88), (7, 12, 64), (13, 14, 48), (15, 17, 32), (18, 26, 24), (27, 32, 16),
                 (33, 37, 12), (38, 46, 8), (47, 53, 6), (54, 57, 4), (58, 67, 2), (68, 80, 1)]
        for lo, hi, points in bands:
            for fan in range(lo, hi + 1):
                self.assertEqual(F.POINTS[fan], points, F.NAMES[fan])
        for fan, excluded in F.EXCLUDES.items():
            self.assertTrue(all(F.POINTS[x] <= F.POINTS[fan] for x in excluded), F.NAMES[fan])


if __name__ == "__main__":
    unittest.main()
