import configparser
import random
import struct
import unittest

from tableserver import fansdat
from tableserver import hands as H
from tableserver import layouts as L
from tableserver import tiles as T
from tableserver import wall as W


def c(text):
    """Codes from a short notation: "123m 55p EE" (m characters, s bamboos,
    p dots; E S W N winds; R G B dragons); copies are numbered per kind."""
    suits = {"m": 0, "s": 1, "p": 2}
    honours = {"E": (3, 0), "S": (3, 1), "W": (3, 2), "N": (3, 3),
               "R": (4, 0), "G": (4, 1), "B": (4, 2)}
    out, used = [], {}
    for word in text.split():
        if word[-1] in suits:
            kinds = [(suits[word[-1]], int(d) - 1) for d in word[:-1]]
        else:
            kinds = [honours[ch] for ch in word]
        for s, r in kinds:
            used[(s, r)] = used.get((s, r), 0) + 1
            out.append(T.code(s, r, used[(s, r)]))
    return out


class FansDatTest(unittest.TestCase):
    def setUp(self):
        self.data = fansdat.build()
        self.ini = configparser.ConfigParser()
        self.ini.read_string(self.data.decode("ascii"))

    def lists(self):
        for mode in range(9):
            for colour in range(6):
                value = self.ini["mode%d" % mode]["color%d" % colour]
                yield mode, colour, [int(x) for x in value.split()]

    def test_every_list_is_present_and_well_formed(self):
        self.assertEqual(self.ini["Info"]["Version"], str(fansdat.VERSION))
        for mode, colour, ids in self.lists():
            with self.subTest(mode=mode, colour=colour):
                self.assertTrue(all(0 <= i <= 100 for i in ids))
                self.assertEqual(len(ids), len(set(ids)))
                base = [i for i in ids if i <= 80]
                self.assertEqual(base, sorted(base), "base fans in points order")
                if 81 in ids:
                    self.assertEqual(ids[0], 81, "四方大发财 before the fans it implies")
                self.assertFalse(set(ids) & fansdat.DRIVER_FANS, "fans the judge sets itself")
                self.assertLessEqual(len(" ".join(map(str, ids))), 255)

    def test_fans_that_always_hold_stand_only_where_they_are_true(self):
        where = {6: {(6, 5)}, 18: {(5, c) for c in range(6)}, 47: {(4, c) for c in range(6)},
                 48: {(m, 2) for m in range(6)}, 10: {(4, 1), (5, 1)},
                 50: {(m, 5) for m in (0, 1, 2, 3, 4, 5, 8)}, 33: {(7, c) for c in range(6)},
                 34: {(m, c) for m in (7, 8) for c in range(6)}}
        for fan, places in where.items():
            found = {(m, col) for m, col, ids in self.lists() if fan in ids}
            self.assertEqual(found, places, "fan %d" % fan)

    def test_official_fans_stand_in_every_composition_they_can_take(self):
        # (fan, mode, colour) of official hands, e.g. 123s 456s 789s 234p EE.
        cases = [(27, 0, 3), (29, 1, 4), (22, 0, 4), (13, 0, 4), (15, 0, 4), (14, 4, 4),
                 (23, 3, 3), (1, 3, 3), (62, 8, 4), (63, 8, 4), (50, 8, 5), (74, 5, 3)]
        lists = {(m, col): ids for m, col, ids in self.lists()}
        for fan, mode, colour in cases:
            with self.subTest(fan=fan, mode=mode, colour=colour):
                self.assertIn(fan, lists[(mode, colour)])

    def test_thirteen_orphans_list_is_that_fan_alone(self):
        self.assertEqual(self.ini["mode6"]["color5"], "6")

    def test_checksum_is_a_signed_byte_sum(self):
        self.assertEqual(fansdat.byte_sum(bytes([0x80, 0x01])), -127)
        self.assertEqual(fansdat.byte_sum(self.data), sum(self.data))   # plain text


class WallTest(unittest.TestCase):
    def test_segments_and_dice(self):
        wall = T.Wall([1] * 136, [17] * 4)
        self.assertEqual([wall.start_of(s) for s in range(4)], [0, 102, 68, 34])
        wall.set_dice(1, 12)
        self.assertEqual((wall.front, wall.back, wall.partner), (126, 124, 125))
        wall.set_dice(1, 17)          # lands at or past the end: slot 0, no wrap
        self.assertEqual((wall.front, wall.back), (0, 134))

    def test_back_order_takes_upper_then_lower_then_the_stack_before(self):
        wall = T.Wall(list(range(1, 137)), [17] * 4)
        wall.set_dice(0, 2)
        self.assertEqual([wall.draw(False) - 1 for _ in range(4)], [2, 3, 0, 1])
        self.assertEqual(wall.draw(False) - 1, 134)     # from slot 1 on to count - 2

    def test_deal_gives_the_banker_fourteen_in_client_order(self):
        wall = T.Wall(list(range(1, 137)), [17] * 4)
        wall.set_dice(2, 7)
        hands = W.deal(wall, 2)
        self.assertEqual({s: len(h) for s, h in hands.items()}, {0: 13, 1: 13, 2: 14, 3: 13})
        start = 68 + 14
        self.assertEqual(hands[2][:4], [start + 1 + i for i in range(4)])
        self.assertEqual(hands[3][:4], [start + 5 + i for i in range(4)])
        self.assertEqual(wall.remaining(), 136 - 53)

    def test_stacked_hands_and_draws_come_out_of_the_deal(self):
        stack = {"dice": [3, 4], "hands": {0: c("123m 456m 789m 123s N"), 2: [0x330]},
                 "draws": [0x401, 0x241]}
        slots, per, dice = W.build(T.RULES_PLAIN, random.Random(5), 1, stack)
        self.assertEqual(sorted(slots), sorted(T.full_set(T.RULES_PLAIN)))
        wall = T.Wall(slots, per)
        wall.set_dice(1, sum(dice))
        hands = W.deal(wall, 1)
        self.assertEqual(hands[0], c("123m 456m 789m 123s N"))
        self.assertEqual(T.kind(hands[2][0]), 0x330)
        self.assertEqual([wall.draw(True), wall.draw(True)], [0x401, 0x241])

    def test_impossible_stacks_are_refused(self):
        for stack in ({"hands": {0: [0x011] * 2}}, {"hands": {0: [0x501]}},
                      {"hands": {1: c("1m") * 15}}):
            with self.subTest(stack=stack), self.assertRaises(ValueError):
                W.build(T.RULES_PLAIN, random.Random(1), 0, stack)


def declaration(shape, groups=(), tiles=(), exposed=0):
    body = bytearray(L.WIN_BODY)
    struct.pack_into("<iII", body, 16, shape, len(groups) or 14, exposed)
    for i, (t, codes) in enumerate(groups):
        body[28 + 52 * i:80 + 52 * i] = L.meld_record(codes, t)
    for i, code in enumerate(tiles):
        body[340 + 12 * i:352 + 12 * i] = L.tile_record(code)
    return L.parse_win(bytes(body))


class HandsTest(unittest.TestCase):
    def test_winning_shapes(self):
        cases = [
            ("123m 456m 789m 123s NN", [], {H.SHAPE_STANDARD}),
            ("11m 22m 33p 44p 55s EE BB", [], {H.SHAPE_SEVEN_PAIRS}),
            ("19m 19s 19p ESWNRGB B", [], {H.SHAPE_ORPHANS}),
            ("147m 258s 369p ESWNR", [], {H.SHAPE_KNITTED}),
            ("147m 258s 369p 123m NN", [], {H.SHAPE_KNITTED_STRAIGHT}),
            ("456m 789m 123s NN", [(L.MELD_PUNG, c("EEE"))], {H.SHAPE_STANDARD}),
            ("123m 456m 789m 123s NS", [], set()),
            ("123m 456m 789m 123s N", [], set()),
        ]
        for hand, exposed, shapes in cases:
            with self.subTest(hand=hand):
                found = {s for s, _ in H.win_shapes(c(hand), exposed)}
                self.assertEqual(found & shapes, shapes)
                if not shapes:
                    self.assertEqual(found, set())

    def test_declarations(self):
        hand = c("123m 456m 789m 123s NN")
        good = [(L.MELD_CHOW, c("123m")), (L.MELD_CHOW, c("456m")), (L.MELD_CHOW, c("789m")),
                (L.MELD_CHOW, c("123s")), (L.MELD_PAIR, c("NN"))]
        self.assertEqual(H.check_declaration(declaration(0, good), hand, [])[0], 0)
        bad = {
            "no decomposition": declaration(-1),
            "pair not last": declaration(0, good[4:] + good[:4]),
            "group not a run": declaration(0, [(L.MELD_CHOW, c("124m"))] + good[1:]),
            "tiles not the hand": declaration(0, [(L.MELD_CHOW, c("234m"))] + good[1:]),
            "four groups": declaration(0, good[1:]),
            "wrong shape": declaration(5, tiles=hand),
        }
        for what, decl in bad.items():
            with self.subTest(what), self.assertRaises(ValueError):
                H.check_declaration(decl, hand, [])
        pairs = c("11m 22m 33p 44p 55s EE BB")
        self.assertEqual(H.check_declaration(declaration(5, tiles=pairs), pairs, [])[0], 5)

    def test_exposed_melds_come_first_and_must_match(self):
        hand = c("456m 789m 123s NN")
        exposed = [(L.MELD_PUNG, c("EEE"))]
        groups = [(L.MELD_PUNG, c("EEE")), (L.MELD_CHOW, c("456m")), (L.MELD_CHOW, c("789m")),
                  (L.MELD_CHOW, c("123s")), (L.MELD_PAIR, c("NN"))]
        self.assertEqual(H.check_declaration(declaration(0, groups, exposed=1), hand, exposed)[0], 0)
        with self.assertRaises(ValueError):
            H.check_declaration(declaration(0, groups, exposed=0), hand, exposed)
        moved = groups[1:4] + groups[:1] + groups[4:]
        with self.assertRaises(ValueError):
            H.check_declaration(declaration(0, moved, exposed=1), hand, exposed)


if __name__ == "__main__":
    unittest.main()
