"""Whole hands over loopback between the server and the scripted peer. The
expected bytes are written out here from the message tables, not taken
from the server's own layout module."""

import json
import socket
import os
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

from tableserver import fansdat
from tableserver import tiles as T
from tableserver.peer import Peer, Strategy
from tableserver.server import Config, Seat, TableServer
from tests.test_rules import c

NORTH, EIGHT_DOTS, WHITE, EAST = 0x330, 0x270, 0x420, 0x300

# Seat 0 (banker) holds a pair of north winds and discards the white
# dragon; seat 1 throws its lone north wind, which seat 0 pengs; seat 0 then
# throws the east wind and waits on 8 dots, which it draws a round later.
# The computers throw their lone honours, which nobody can claim.
def kinds(text):
    return [T.kind(x) for x in c(text)]


STACK = {
    "dice": [3, 4],
    "hands": {0: kinds("NN 111p 234p 567p 8p B E"), 1: kinds("123m 456m 789m 123s N"),
              2: kinds("456s 789s 123m 456m W"), 3: kinds("123s 456s 789s 789m S")},
    "draws": [0x280, 0x400, 0x410, 0x400, 0x270],
}


def words(body, first, n):
    return list(struct.unpack_from("<%dI" % n, body, 4 * first))


class Table:
    """A server on a free loopback port, serving in a thread."""

    def __init__(self, **kw):
        self.dir = tempfile.TemporaryDirectory()
        self.events_path = os.path.join(self.dir.name, "events.jsonl")
        kw.setdefault("seed", 7)
        kw.setdefault("idle", 15)
        self.server = TableServer(Config(json_log=self.events_path,
                                         text_log=os.path.join(self.dir.name, "log.txt"), **kw))
        self.port = self.server.listen()
        self.status = None
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        self.status = self.server.serve()

    def finish(self):
        self.thread.join(30)
        assert not self.thread.is_alive(), "the server did not end"
        with open(self.events_path, encoding="utf-8") as f:
            events = [json.loads(line) for line in f]
        self.dir.cleanup()
        return self.status, events


def ids(frames):
    return [f.msg_id for f in frames]


class ScriptedHandTest(unittest.TestCase):
    def play_stacked(self, strategy=None):
        table = Table(stack=STACK)
        peer = Peer(table.port, strategy=strategy or Strategy(discards=[WHITE, EAST]),
                    keep_alive=True)
        reply = peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        return reply, peer, status, events

    def test_login_reply_carries_four_seat_records(self):
        reply, peer, status, _ = self.play_stacked()
        self.assertEqual((reply.msg_id, reply.code), (0x80000200, 1))
        count, code_page = struct.unpack_from("<HH", reply.body, 0)
        self.assertEqual(count, 4)
        self.assertEqual(len(reply.body), 4 + 48 * 4 + 8)
        names = [reply.body[4 + 48 * i + 4:4 + 48 * i + 24].split(b"\0")[0] for i in range(4)]
        self.assertEqual(names[0], b"tester")
        self.assertEqual(names[1], "电脑南".encode("gbk"))
        self.assertEqual([struct.unpack_from("<I", reply.body, 4 + 48 * i)[0] for i in range(4)],
                         [0, 1, 2, 3])

    def test_table_set_up_and_hand_start_in_order(self):
        _, peer, status, _ = self.play_stacked()
        got = ids(peer.received)
        # The seats go out as the table forms (0x35105 before 0x35102) and
        # again with each hand; the hand starts (0x35121 with 3) once the
        # deal is acknowledged. The hand runs from its seats and wind on
        # (0x35109 {1, 0}) and is over with its result (0x35109 {0, 1}).
        setup = [0x80000200, 0x22D, 0x8000021C, 0x35101, 0x35104, 0x35121, 0x3516A, 0x35168, 0x35169,
                 0x35105, 0x35102, 0x80035103, 0x80035103, 0x80035103, 0x80035103, 0x35105,
                 0x35106, 0x35109, 0x35110, 0x35111, 0x35112, 0x35121]
        self.assertEqual(got[:len(setup)], setup)
        self.assertEqual([f.body for f in peer.frames(0x35109)], [struct.pack("<2I", 1, 0), struct.pack("<2I", 0, 1)])
        self.assertEqual(got[got.index(0x35108) + 1], 0x35109)
        body = {f.msg_id: f.body for f in reversed(peer.received)}
        self.assertEqual(body[0x22D], struct.pack("<I", 1))
        self.assertEqual([(f.code, f.body) for f in peer.frames(0x8000021C)], [(1, b"")])
        self.assertEqual(body[0x35101], struct.pack("<8I", 0, 4, 0x1F, 0, 2, 3, 0, 0))
        self.assertEqual(peer.frames(0x35121)[0].body, struct.pack("<I", 18))
        self.assertEqual(peer.frames(0x35121)[1].body, struct.pack("<I", 3))
        self.assertEqual(body[0x3516A], struct.pack("<9I", 0, 0, 0, 0, 0, 1, 1, 1, 1))
        info = body[0x35168]
        self.assertEqual(len(info), 4 + 152 * 4)
        self.assertEqual(struct.unpack_from("<I", info, 0)[0], 4)
        self.assertEqual([struct.unpack_from("<I", info, 4 + 152 * i + 144)[0] for i in range(4)],
                         [0, 1, 2, 3])
        self.assertEqual(info[4:4 + 20].split(b"\0")[0], b"tester")
        self.assertEqual(body[0x35169], struct.pack("<I", 0))
        game_info = body[0x35102]
        self.assertEqual(len(game_info), 200)
        # Listen analysis, the minimum enforced, auto-ready.
        self.assertEqual(words(game_info, 32, 1), [0x26])
        self.assertEqual(words(game_info, 36, 2), [1, 8])      # trustee button, minimum 8
        fans = body[0x35104]
        data = fansdat.build()
        self.assertEqual(struct.unpack_from("<Ii", fans, 0), (fansdat.VERSION, fansdat.byte_sum(data)))
        self.assertEqual(fans[8:], data)
        for f in peer.frames(0x80035103)[:4]:
            self.assertEqual((f.code, len(f.body)), (1, 56))
        self.assertEqual([words(f.body, 0, 1)[0] for f in peer.frames(0x80035103)], [0, 1, 2, 3])
        # Seats: slots 0..3, banker 0, own claim mask: chi from seat 3, peng
        # from the others, kong and win from everyone.
        self.assertEqual(body[0x35105], struct.pack("<6I", 0, 1, 2, 3, 0, 0x0F0F0E08))
        self.assertEqual(body[0x35106], struct.pack("<I", 0))
        self.assertEqual(body[0x35110], struct.pack("<6I", 0, 0, 17, 17, 17, 17))
        self.assertEqual(body[0x35111], struct.pack("<5I", 0, 0, 2, 3, 4))
        deal = body[0x35112]
        self.assertEqual(words(deal, 0, 3), [0, 7, 14])
        self.assertEqual([T.kind(x) for x in words(deal, 3, 14)], STACK["hands"][0])
        self.assertEqual(status, 0)

    def test_multiples_and_the_pending_score(self):
        table = Table(stack=STACK, multiple_score=(3, [0, 1, 2, 5]), pending_score=40)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        peer.play()
        peer.close()
        status, _ = table.finish()
        self.assertEqual(status, 0)
        got = ids(peer.received)
        # The multiples follow the game information that turns them on.
        self.assertEqual(got.index(0x8003510A), got.index(0x35102) + 1)
        game_info = peer.frames(0x35102)[0].body
        self.assertEqual(words(game_info, 32, 1)[0] & 0x40, 0x40)
        outcome = peer.frames(0x8003510A)
        self.assertEqual([(f.code, f.body) for f in outcome], [(1, struct.pack("<5I", 0, 1, 2, 5, 3))])
        for f in peer.frames(0x80035103):
            self.assertEqual(struct.unpack_from("<i", f.body, 36)[0], 40)

    def test_peng_and_self_drawn_win(self):
        _, peer, status, events = self.play_stacked()
        self.assertEqual(status, 0)
        self.assertEqual([e for e in events if e["dir"] == "error"], [])
        updates = [words(f.body, 0, 4) for f in peer.frames(0x35114) if words(f.body, 0, 1)[0] == 0]
        self.assertEqual(updates[0][2], 0x20)
        self.assertEqual(updates[1][2], 0x02)                  # peng on seat 1's north wind
        self.assertEqual(updates[-1][2], 0x30)                 # the drawn 9 dots wins
        self.assertTrue(all(u[1] and u[3] == 0 for u in updates))
        peng = peer.frames(0x3511A)[0].body
        self.assertEqual(len(peng), 24)
        self.assertEqual(words(peng, 0, 1), [0])
        self.assertEqual(T.kind(words(peng, 2, 1)[0]), NORTH)
        self.assertEqual({T.kind(x) for x in words(peng, 3, 3)}, {NORTH})
        sent = [e for e in events if e["dir"] == "recv" and e["id"] not in (0x201,)]
        self.assertEqual([e["id"] for e in sent], [0x200, 0x208, 0x35103, 0x80035112, 0x35116,
                                                   0x3511A, 0x35116, 0x3511C, 0x80035108, 0x35103])
        win_show = peer.frames(0x8003511C)
        self.assertEqual([f.code for f in win_show], [1, 0])
        drawn = peer.frames(0x35117)[-1].body
        eight = words(drawn, 4, 1)[0]
        self.assertEqual(T.kind(eight), EIGHT_DOTS)
        winner, source, code_, flags, kind = words(win_show[0].body, 0, 5)
        self.assertEqual((winner, source, code_, kind), (0, 0, eight, 1))
        self.assertTrue(flags & 0x10)
        shown = win_show[1].body
        self.assertEqual(words(shown, 4, 3)[1:], [11, 2000])
        self.assertIn(eight, words(shown, 7, 11))

        result = peer.results[0].body
        self.assertEqual(len(result), 2812)
        self.assertEqual(words(result, 0, 6), [0, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, eight])
        fan_words = words(result, 536 // 4, 281)
        total = fan_words[0]
        self.assertEqual(fan_words[1 + 48], 1)                 # half flush
        self.assertEqual(fan_words[1 + 79], 1)                 # self-drawn
        self.assertEqual(fan_words[129], 0)
        self.assertEqual(fan_words[130 + 12], 2)               # first meld: the exposed pung
        self.assertEqual(T.kind(fan_words[130]), NORTH)
        self.assertEqual(fan_words[250], 5)
        self.assertEqual(fan_words[251], eight)
        self.assertEqual(fan_words[279], 1)
        scores = list(struct.unpack_from("<4i", result, 32))
        self.assertEqual(scores, [3 * (8 + total), -(8 + total), -(8 + total), -(8 + total)])
        # The win as the event log keeps it, to be scored again elsewhere.
        record = next(e["win"] for e in events if e["dir"] == "note" and "win" in e)
        self.assertEqual((record["seat"], record["source"], record["code"]), (0, 0, eight))
        self.assertEqual(sorted(T.kind(x) for x in record["concealed"]), kinds("111p 234p 567p 88p"))
        self.assertEqual([(t, [T.kind(x) for x in m]) for t, m in record["melds"]], [(2, [NORTH] * 3)])
        self.assertEqual((record["round_wind"], record["seat_wind"], record["flowers"]), (0x300, 0x300, []))
        self.assertEqual(record["flags"], flags)
        self.assertEqual({int(f): n for f, n in record["fans"].items()},
                         {f: n for f, n in enumerate(fan_words[1:129]) if n})
        self.assertEqual(record["total"], total)
        self.assertEqual(struct.unpack_from("<I", result, 192)[0], 11)
        self.assertEqual(struct.unpack_from("<I", result, 528)[0], 15)

    def test_an_invalid_win_is_refused_and_offered_again(self):
        class BadFirst(Strategy):
            tries = 0

            def own_turn(self, peer, flags):
                if flags & 0x10 and not self.tries:
                    self.tries += 1
                    return ("raw", 0x3511C, lambda state: struct.pack("<IIIIi", 0, state, 0, 0, -1)
                            + bytes(508 - 20))
                return super().own_turn(peer, flags)

        _, peer, status, events = self.play_stacked(BadFirst(discards=[WHITE, EAST]))
        errors = [e["text"] for e in events if e["dir"] == "error"]
        self.assertEqual(len(errors), 1)
        self.assertIn("refused 0x3511C", errors[0])
        offers = [words(f.body, 0, 3) for f in peer.frames(0x35114) if words(f.body, 0, 1)[0] == 0]
        self.assertEqual([o[2] for o in offers[-2:]], [0x30, 0x30])
        self.assertNotEqual(offers[-2][1], offers[-1][1])       # a fresh state word
        self.assertEqual(words(peer.results[0].body, 1, 1), [0])
        self.assertEqual(status, 1)


class SessionTest(unittest.TestCase):
    def test_seeded_hands_play_to_the_end(self):
        for seed, flowers in ((3, False), (11, True)):
            with self.subTest(seed=seed, flowers=flowers):
                table = Table(seed=seed, hands=2,
                              rule_flags=T.RULES_WITH_FLOWERS if flowers else T.RULES_PLAIN)
                peer = Peer(table.port)
                peer.login()
                peer.play()
                peer.close()
                status, events = table.finish()
                self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
                self.assertEqual(len(peer.results), 2)
                self.assertTrue(peer.closed_by_server)
                if flowers:
                    self.assertEqual(words(peer.frames(0x35110)[0].body, 2, 4), [18] * 4)
                # Each seat-ready notice tells its seat the hand, the round's
                # wind (east all along), the banker and the seat's own wind,
                # which turns as the banker moves on.
                ready = [words(f.body, 0, 9) for f in peer.frames(0x80035103)]
                self.assertEqual(len(ready), 8)
                for w in ready:
                    seat, banker, rounds = w[0], w[4], w[5:9]
                    self.assertEqual(rounds, [banker, 0, banker, (seat - banker) % 4], "seat %d" % seat)
                self.assertEqual([w[8] for w in ready if w[0] == 0], [0, 3])

    def test_time_out_trustee_lets_the_server_play_the_seat(self):
        class TimeOut(Strategy):
            def own_turn(self, peer, flags):
                return ("trustee", 2)

        table = Table(seed=5)
        peer = Peer(table.port, strategy=TimeOut())
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        # Taken: the seat's new state as the table's notice (code 1), with
        # the times left and the seconds in its two byte values.
        notice = peer.frames(0x8000021B)[0]
        self.assertEqual(notice.code, 1)
        self.assertEqual(struct.unpack_from("<HBB", notice.body, 0), (2, 3, 120))
        self.assertEqual(notice.body[4:24].split(b"\0")[0], b"tester")
        own_discards = [f for f in peer.frames(0x35116) if words(f.body, 0, 1)[0] == 0]
        self.assertTrue(own_discards, "the server discards for the seat")
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])

    def test_a_seat_in_trustee_lifts_it_and_plays_its_own_turns_again(self):
        class LiftAtOnce(Strategy):
            asked = False

            def own_turn(self, peer, flags):
                if not self.asked:
                    self.asked = True
                    return ("trustee", 2)
                return super().own_turn(peer, flags)

            def on_trustee(self, peer, kind):
                return ("trustee", 0) if kind else None

        table = Table(seed=5)
        peer = Peer(table.port, strategy=LiftAtOnce())
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        notices = peer.frames(0x8000021B)
        self.assertEqual([(n.code, struct.unpack_from("<H", n.body, 0)[0]) for n in notices], [(1, 2), (1, 0)])
        lifted_at = next(i for i, e in enumerate(events)
                         if e["dir"] == "send" and e["id"] == 0x8000021B and e["fields"]["kind"] == 0)
        own = [e for e in events[lifted_at:] if e["dir"] == "recv" and e["id"] == 0x35116]
        self.assertTrue(own, "after the lift the client discards for itself")
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])

    def test_lifting_a_trustee_the_seat_is_not_in_is_refused(self):
        class LiftFirst(Strategy):
            asked = False

            def own_turn(self, peer, flags):
                if not self.asked:
                    self.asked = True
                    peer.act(("trustee", 0), 0)
                return super().own_turn(peer, flags)

        table = Table(seed=5)
        peer = Peer(table.port, strategy=LiftFirst())
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        notice = peer.frames(0x8000021B)[0]
        self.assertEqual((notice.code, struct.unpack_from("<H", notice.body, 0)[0]), (2, 0))
        self.assertEqual(peer.trustee, 0)
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])

    def test_spectator_watches_computer_seats(self):
        table = Table(seed=9)
        peer = Peer(table.port, seat=5)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual(words(peer.frames(0x3516A)[0].body, 0, 1), [1])
        self.assertEqual(peer.frames(0x35169)[0].body, struct.pack("<I", 1))
        deal = peer.frames(0x35112)[0].body
        self.assertEqual(words(deal, 2, 1), [13])
        draws = [words(f.body, 0, 5) for f in peer.frames(0x35117)]
        self.assertTrue(all((d[4] != 0) == (d[0] == 1) for d in draws))
        self.assertEqual(len(peer.results), 1)
        self.assertEqual(status, 0)
        self.assertNotIn(0x35103, [e["id"] for e in events if e["dir"] == "recv"])

    def test_joining_client_gets_the_running_hand_as_a_snapshot(self):
        # Snapshot words and offsets, from the message table.
        def seat_words(body, first):
            return words(body, first, 4)

        for seat in (5, 0):
            with self.subTest(seat=seat):
                table = Table(seed=9, snapshot=6)
                peer = Peer(table.port, seat=seat)
                peer.login()
                peer.play()
                peer.close()
                status, events = table.finish()
                self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
                got = ids(peer.received)
                # Nothing of the hand before it: no walls, dice, deal or turns.
                for held in (0x35110, 0x35111, 0x35112):
                    self.assertNotIn(held, got)
                at = got.index(0x3511D)
                self.assertNotIn(0x35116, got[:at])
                # The running hand is told with the snapshot, not before.
                self.assertGreater(got.index(0x35109), at)
                self.assertNotIn(0x35117, got[:at])
                self.assertIn(0x35105, got[:at])
                body = peer.frames(0x3511D)[0].body
                self.assertEqual(len(body), 4 * 561)
                self.assertEqual(words(body, 0, 1), [4])
                hands, melds = seat_words(body, 37), seat_words(body, 61)
                discards, flowers = seat_words(body, 273), seat_words(body, 469)
                self.assertGreaterEqual(sum(discards), 6)
                for s in range(4):
                    self.assertEqual(hands[s] + 3 * melds[s], 13, "seat %d between turns" % s)
                # The whole wall is told; the tiles out of it are all accounted for.
                stacks = words(body, 15, 4)
                self.assertEqual(2 * sum(stacks), 136)
                last_seat, last_code = words(body, 7, 2)
                river = list(struct.unpack_from("<%dI" % discards[last_seat], body, 1108 + 192 * last_seat))
                self.assertEqual(river[-1], last_code)
                own = seat % 4
                # The first hand, the east round, banker 0, the told seat's wind.
                self.assertEqual(words(body, 1, 4), [0, 0, 0, own])
                codes = list(struct.unpack_from("<%dI" % hands[own], body, 164))
                self.assertTrue(all(codes), "the own hand's codes are told")
                state = seat_words(body, 21)
                if seat > 3:
                    watched = peer.frames(0x80035107)
                    self.assertEqual(len(watched), 1)
                    self.assertEqual(words(watched[0].body, 0, 4), [own, own, 1, hands[own]])
                    self.assertEqual(words(watched[0].body, 4, hands[own]), codes)
                    self.assertEqual(state, [0, 0, 0, 0])
                else:
                    # A returning player's seat is still the server's.
                    self.assertNotIn(0x80035107, got)
                    self.assertEqual(state[own], 0x20)
                # The hand goes on from there to its result.
                self.assertIn(0x35117, got[at:])
                self.assertEqual(len(peer.results), 1)

    def test_malformed_body_is_refused_and_the_decision_offered_again(self):
        class ShortFirst(Strategy):
            sent = False

            def own_turn(self, peer, flags):
                if not self.sent:
                    self.sent = True
                    return ("raw", 0x35116, b"\0\0\0")
                return super().own_turn(peer, flags)

        table = Table(seed=4)
        peer = Peer(table.port, strategy=ShortFirst())
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        errors = [e["text"] for e in events if e["dir"] == "error"]
        self.assertEqual(len(errors), 1)
        self.assertIn("3-byte body", errors[0])
        self.assertEqual(len(peer.results), 1)

    def test_bad_frames_end_the_session_without_a_crash(self):
        cases = {
            "oversized": struct.pack("<II", 0x35116, 70000),
            "compressed": struct.pack("<II", 0x40035116, 8) + bytes(8),
            "game message before the login": struct.pack("<II", 0x35116, 16) + bytes(16),
        }
        for what, data in cases.items():
            with self.subTest(what):
                table = Table(seed=1)
                peer = Peer(table.port)
                if what != "game message before the login":
                    peer.login()
                peer.send_raw(data)
                while peer.recv() is not None:
                    pass
                peer.close()
                status, events = table.finish()
                self.assertEqual(status, 1)
                self.assertTrue([e for e in events if e["dir"] == "error"])


class PhraseTest(unittest.TestCase):
    def test_own_phrase_goes_to_the_table_and_others_are_refused(self):
        table = Table(stack=STACK)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        def phrase(seat, user, index):
            return struct.pack("<I", seat) + user.encode("gbk").ljust(20, b"\0") + struct.pack("<3I", 7, 0, index)
        own = phrase(0, peer.user, 10003)
        peer.send(0x35120, own)
        peer.send(0x35120, phrase(1, peer.user, 10004))      # another seat: refused
        peer.send(0x35120, phrase(0, "someone", 10005))      # another user: refused
        peer.send(0x35120, own[:32])                         # short: refused
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual([f.body for f in peer.frames(0x35120)], [own])
        errors = [e["text"] for e in events if e.get("dir") == "error"]
        self.assertEqual(len(errors), 3, errors)
        self.assertEqual(status, 1)


class MoodTest(unittest.TestCase):
    def mood(self, seat, mood_id, text):
        return struct.pack("<3I", seat, 1, mood_id) + text.encode("gbk").ljust(64, b"\0")

    def test_own_mood_is_relayed_and_the_computers_answer(self):
        table = Table(stack=STACK, moods=True)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        own = self.mood(0, 4, "开心")
        peer.send(0x3511F, own)
        peer.send(0x3511F, self.mood(2, 1, "not mine"))   # another seat's: refused
        peer.send(0x3511F, own[:70])                       # short: refused
        peer.play()
        peer.close()
        status, events = table.finish()
        moods = [f.body for f in peer.frames(0x3511F)]
        self.assertEqual(moods[0], own)
        self.assertEqual(len(moods), 4)
        self.assertEqual([struct.unpack_from("<3I", b, 0) for b in moods[1:]],
                         [(1, 1, 1), (2, 1, 2), (3, 1, 3)])
        self.assertEqual(moods[1][12:].split(b"\0")[0], "电脑南的心情".encode("gbk"))
        floras = [struct.unpack_from("<4I", f.body) for f in peer.frames(0x35167)]
        self.assertEqual(floras, [(1, 3, 50, 100), (2, 4, 50, 100), (3, 5, 50, 100)])
        errors = [e["text"] for e in events if e.get("dir") == "error"]
        self.assertEqual(len(errors), 2, errors)
        self.assertEqual(status, 1)


    def test_upgrade_pages_are_answered_with_their_rows(self):
        table = Table(stack=STACK)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        peer.send(0x3516B, struct.pack("<HHI", 2, 0, 0))
        peer.send(0x3516B, struct.pack("<HHI", 1, 0, 0))
        peer.send(0x3516B, b"\x01\x00")                 # short: refused
        peer.play()
        peer.close()
        status, events = table.finish()
        answers = peer.frames(0x8003516B)
        self.assertEqual([f.code for f in answers], [1, 1])
        records, levels = answers[0].body, answers[1].body
        self.assertEqual(struct.unpack_from("<HH", records), (2, 7))
        self.assertEqual(len(records), 4 + 7 * 28)
        self.assertEqual(struct.unpack_from("<HHI", records, 4), (2, 88, 1230854400))
        self.assertEqual(struct.unpack_from("<HH", levels), (1, 7))
        self.assertEqual(levels[12:32].split(b"\0")[0], "花神1级".encode("gbk"))
        errors = [e["text"] for e in events if e.get("dir") == "error"]
        self.assertEqual(len(errors), 1, errors)

    def test_a_charge_notice_carries_its_picture_and_its_answer_is_taken(self):
        table = Table(stack=STACK, charge=True)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        peer.send(0x242, b"AB12\0")
        peer.play()
        peer.close()
        status, events = table.finish()
        notice = peer.frames(0x241)
        self.assertEqual(len(notice), 1)
        body = notice[0].body
        self.assertEqual(struct.unpack_from("<2I4H", body), (300, 200, 50, 40, 10, 1))
        text_end = body.index(b"\0", 16)
        self.assertEqual(body[16:text_end].decode("gbk"), "充值提示")
        self.assertEqual(body[text_end + 1:text_end + 3], b"BM")
        notes = [e["text"] for e in events if e.get("dir") == "note"]
        self.assertIn("charge answered with code 'AB12'", notes)
        self.assertFalse([e for e in events if e.get("dir") == "error"])


class ItemTest(unittest.TestCase):
    def use(self, seat, target, name, item, count):
        return struct.pack("<2I20s2I", seat, target, name.encode("gbk"), item, count)

    def test_emotes_and_item_uses_come_back_as_broadcasts(self):
        table = Table(stack=STACK, gifts=True)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        east = "电脑南"
        peer.send(0x3516C, struct.pack("<3I", 7, 0, 1))
        peer.send(0x3516E, struct.pack("<I", 0))
        peer.send(0x35170, self.use(0, 1, east, 2, 1))            # gift 2 (20) over seat 1
        peer.send(0x35170, self.use(0, 1, east, 1, 3))            # cheaper: seat 1 keeps gift 2
        peer.send(0x35171, self.use(0, 0xFFFFFFFF, "far", 70001, 2))
        peer.send(0x35170, self.use(0, 2, east, 1, 1))            # name and seat disagree: refused
        peer.send(0x3516C, struct.pack("<3I", 7, 2, 1))           # another seat's emote: refused
        peer.play()
        peer.close()
        status, events = table.finish()

        faces = [struct.unpack("<3I", f.body) for f in peer.frames(0x3516C)]
        self.assertIn((7, 0, 1), faces)
        self.assertIn((5, 1, 0), faces)                            # --gifts: seat 1's emote
        packages = peer.frames(0x8003516E)[0].body
        self.assertEqual(struct.unpack_from("<3I", packages, 0), (0, 1, 501))
        gifts = [f.body for f in peer.frames(0x80035170)]
        # The client's two uses, then (--gifts, after the deal) seat 2 gives
        # the client gift 1.
        fields = [struct.unpack_from("<2I", b, 0) + struct.unpack_from("<4I", b, 28) +
                  struct.unpack_from("<2I", b, 76) for b in gifts]
        self.assertEqual(fields, [(0, 1, 2, 1, 2, 20, 0, 1), (0, 1, 1, 1, 2, 20, 0, 3),
                                  (2, 0, 1, 0, 1, 10, 0, 1)])
        self.assertEqual(len(gifts[0]), 84)
        props = [f.body for f in peer.frames(0x80035171)]
        self.assertEqual(struct.unpack_from("<2I", props[0], 0), (0, 0xFFFFFFFF))
        self.assertEqual(props[0][8:28].split(b"\0")[0], b"far")
        self.assertEqual(struct.unpack_from("<2I", props[0], 28), (70001, 2))
        errors = [e["text"] for e in events if e.get("dir") == "error"]
        self.assertEqual(len(errors), 2, errors)
        self.assertEqual(status, 1)


class CommandLineTest(unittest.TestCase):
    def run_server(self, *args):
        here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        env = dict(os.environ, PYTHONPATH=here)
        return subprocess.Popen([sys.executable, "-m", "tableserver"] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                text=True)

    def test_plays_a_hand_and_writes_the_event_log(self):
        with tempfile.TemporaryDirectory() as d:
            events_path = os.path.join(d, "events.jsonl")
            proc = self.run_server("--port", "0", "--seed", "5", "--events", events_path,
                                   "--idle", "20")
            line = proc.stdout.readline()
            self.assertRegex(line, r"^listening on 127\.0\.0\.1:\d+$")
            peer = Peer(int(line.rsplit(":", 1)[1]))
            peer.login()
            peer.play()
            peer.close()
            out, err = proc.communicate(timeout=30)
            self.assertEqual(proc.returncode, 0, err)
            with open(events_path, encoding="utf-8") as f:
                events = [json.loads(x) for x in f]
            recv = [e for e in events if e["dir"] == "recv"]
            self.assertEqual(recv[0]["id"], 0x200)
            self.assertEqual(recv[0]["fields"]["user"], "tester")
            ack = [e for e in recv if e["id"] == 0x80035112][0]
            self.assertEqual(ack["fields"], {"seat": 0})
            self.assertEqual(ack["hex"], "00000000")

    def test_gives_up_when_nobody_connects(self):
        proc = self.run_server("--port", "0", "--seed", "1", "--idle", "0.5")
        out, err = proc.communicate(timeout=20)
        self.assertEqual(proc.returncode, 2)
        self.assertIn("listening on 127.0.0.1:", out)

    def test_refuses_bad_arguments(self):
        for bad in (["--hands", "0"], ["--result-seconds", "0"]):
            with self.subTest(bad=bad):
                proc = self.run_server("--port", "0", "--seed", "1", *bad)
                proc.communicate(timeout=20)
                self.assertEqual(proc.returncode, 2)


if __name__ == "__main__":
    unittest.main()


class ClaimTest(unittest.TestCase):
    def play(self, stack, strategy):
        table = Table(stack=stack)
        peer = Peer(table.port, strategy=strategy)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual([e["text"] for e in events if e["dir"] == "error"], [])
        self.assertEqual(status, 0)
        return peer

    def test_kongs_draw_their_replacement_from_the_back(self):
        others = {1: kinds("123m 456m 789m 123s N"), 2: kinds("456s 789s 123m 456m W"),
                  3: kinds("123s 456s 789s 789m S")}
        cases = {
            # four east winds in the deal: a concealed kong on the own turn
            "concealed": ({0: kinds("EEEE 123m 456m 789m 5p")}, [], 1,
                          ["EEEE"], [0x240]),
            # three north winds: seat 1's north wind is taken as a kong
            "on a discard": ({0: kinds("NNN 111p 234p 567p 8p B")}, [WHITE], 0,
                             ["NNN"], [0x270]),
        }
        for what, (hand, discards, flags, melded, back) in cases.items():
            with self.subTest(what):
                stack = dict(STACK, hands={**others, **hand}, back=back)
                peer = self.play(stack, Strategy(discards=discards, kong=True))
                gang = peer.frames(0x3511B)[0].body
                self.assertEqual(len(gang), 32)
                seat, _, code_, kong_flags = words(gang, 0, 4)
                self.assertEqual((seat, kong_flags), (0, flags))
                self.assertEqual({T.kind(x) for x in words(gang, 4, 4)}, {T.kind(c(melded[0])[0])})
                self.assertEqual(len(set(words(gang, 4, 4))), 4)
                replacement = [words(f.body, 0, 5) for f in peer.frames(0x35117)][-1]
                self.assertEqual(replacement[:4], [0, 4, 0, 0])     # kong kind, from the back
                self.assertEqual(T.kind(replacement[4]), back[0])
                win = words(peer.frames(0x8003511C)[0].body, 0, 4)
                self.assertEqual(win[:3], [0, 0, replacement[4]])
                self.assertEqual(win[3] & 0x11, 0x11)               # self-drawn after a kong
                self.assertEqual(words(peer.results[0].body, 1, 1), [0])

    def test_chi_on_the_left_seat_discard(self):
        stack = {
            "dice": [2, 2],
            "hands": {0: kinds("111p 33p 46p 777p 99p B E"), 1: kinds("123m 456m 789m 123s N"),
                      2: kinds("456s 789s 123m 456m W"), 3: kinds("123s 456s 789s 789m 5p")},
            "draws": [0x180, 0x400, 0x100, 0x410, 0x210, 0x310, 0x220],
        }
        peer = self.play(stack, Strategy(discards=[WHITE, EAST], chi=True))
        offer = [words(f.body, 0, 3) for f in peer.frames(0x35114)
                 if words(f.body, 0, 1)[0] == 0 and not words(f.body, 2, 1)[0] & 0x20][0]
        self.assertEqual(offer[2], 0x01)
        chi = peer.frames(0x35119)[0].body
        self.assertEqual(len(chi), 24)
        self.assertEqual(words(chi, 0, 1), [0])
        self.assertEqual(T.kind(words(chi, 2, 1)[0]), 0x240)
        group = sorted(T.kind(x) for x in words(chi, 3, 3))
        self.assertIn(0x240, group)
        self.assertEqual(group, [group[0], group[0] + 0x10, group[0] + 0x20])
        self.assertEqual(len(peer.results), 1)


class DrawnHandTest(unittest.TestCase):
    def test_the_server_plays_a_trustee_seat_to_an_empty_wall(self):
        class TimeOut(Strategy):
            def own_turn(self, peer, flags):
                return ("trustee", 2)

        for seed in range(60):
            table = Table(seed=seed)
            peer = Peer(table.port, strategy=TimeOut(claim=False))
            peer.login()
            peer.play()
            peer.close()
            status, events = table.finish()
            self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
            result = peer.results[0].body
            if words(result, 0, 1) == [1]:
                break
        else:
            self.fail("no drawn hand in 60 seeds")
        self.assertEqual(words(result, 1, 4), [0xFFFFFFFF] * 4)
        self.assertEqual(list(struct.unpack_from("<4i", result, 32)), [0, 0, 0, 0])
        self.assertEqual(peer.frames(0x8003511C), [])
        # Every tile of the wall was dealt or drawn.
        self.assertEqual(len(peer.frames(0x35117)), 136 - 53)

    def test_drawn_result_names_no_winner_and_shows_every_hand(self):
        from tableserver.server import Seat
        server = TableServer(Config())
        server.seats = [Seat(i, "p%d" % i, "", i != 0) for i in range(4)]
        for i, s in enumerate(server.seats):
            s.hand = c("123m 456m 789m 1234s")[: 10 + i]
        body = server.hand_result_body(None, [0, 0, 0, 0])
        server.close()
        self.assertEqual(len(body), 2812)
        self.assertEqual(words(body, 0, 5), [1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF])
        self.assertEqual(list(struct.unpack_from("<4I", body, 192)), [10, 11, 12, 13])
        self.assertEqual(words(body, 208 // 4 + 20 * 3, 13), c("123m 456m 789m 1234s")[:13])
        self.assertEqual(body[536:2804], bytes(2804 - 536))
        self.assertEqual(struct.unpack_from("<I", body, 528)[0], 15)

    def test_result_carries_the_tables_countdown(self):
        from tableserver.server import Seat
        server = TableServer(Config(result_seconds=4))
        server.seats = [Seat(i, "p%d" % i, "", i != 0) for i in range(4)]
        body = server.hand_result_body(None, [0, 0, 0, 0])
        server.close()
        self.assertEqual(struct.unpack_from("<I", body, 528)[0], 4)


class ExpectToolTest(unittest.TestCase):
    def test_checks_order_and_errors(self):
        import contextlib
        import io
        from tableserver import expect
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "e.jsonl")
            entries = [{"dir": "recv", "id": 0x200}, {"dir": "recv", "id": 0x201},
                       {"dir": "send", "id": 0x35112}, {"dir": "recv", "id": 0x80035112},
                       {"dir": "recv", "id": 0x35116}]
            cases = [(entries, ["--recv", "0x200,0x80035112,0x35116", "--no-errors"], 0),
                     (entries, ["--recv", "0x35116,0x80035112"], 1),
                     (entries, ["--sent", "0x35112"], 0),
                     (entries, ["--sent", "0x35114"], 1),
                     (entries + [{"dir": "error", "text": "x"}], ["--no-errors"], 1)]
            for log, args, status in cases:
                with self.subTest(args=args):
                    with open(path, "w", encoding="utf-8") as f:
                        f.write("".join(json.dumps(e) + "\n" for e in log))
                    with contextlib.redirect_stdout(io.StringIO()):
                        self.assertEqual(expect.main([path] + args), status)


class FaultInjectionTest(unittest.TestCase):
    def test_faults_on_purpose(self):
        cases = {
            "truncate": (("truncate", 0x35112), lambda peer: len(peer.frames(0x35112)[0].body) == 3),
            "garble": (("garble", 0x35105),
                       lambda peer: peer.frames(0x35105)[0].body == b"\xff" * 24),
            "disconnect": (("disconnect", 0x35116),
                           lambda peer: ids(peer.received)[-1] == 0x35116),
            "remove": (("remove", 0x35116),
                       lambda peer: ids(peer.received)[-2:] == [0x35116, 0x8000021A]
                       and peer.received[-1].code == 1
                       and peer.received[-1].body.split(b"\0")[0] == peer.user.encode()),
            "twice": (("twice", 0x35105),
                      lambda peer: len(peer.frames(0x35105)) == 3
                      and peer.frames(0x35105)[0].body == peer.frames(0x35105)[1].body),
            "restart": (("restart", 0x35114),
                        lambda peer: [struct.unpack_from("<I", f.body, 4)[0] for f in peer.frames(0x35101)] == [4, 9]),
            "strayseat": (("strayseat", 0x35114),
                          lambda peer: [struct.unpack_from("<I", f.body)[0] for f in peer.frames(0x35116)][:1] == [7]),
            "baddice": (("baddice", 0x35112),
                        lambda peer: [struct.unpack_from("<I", f.body, 4)[0] for f in peer.frames(0x35112)][:1] == [99]
                        and 2 <= struct.unpack_from("<I", peer.frames(0x35112)[1].body, 4)[0] <= 12),
        }
        for what, (fault, check) in cases.items():
            with self.subTest(what):
                table = Table(seed=2, idle=3, faults=[fault])
                peer = Peer(table.port, timeout=5)
                peer.login()
                try:
                    peer.play()
                except (OSError, AssertionError, struct.error, IndexError):
                    pass      # the scripted client may trip over the bad bytes
                peer.close()
                status, events = table.finish()
                self.assertTrue(check(peer), ids(peer.received)[-3:])
                self.assertIn("fault injected", " ".join(e.get("text", "") for e in events))
                if what in ("disconnect", "remove"):
                    self.assertEqual(status, 0)

    def test_silent_server_keeps_the_connection_open(self):
        table = Table(seed=2, idle=1.5, faults=[("silent", 0x35102)])
        peer = Peer(table.port, timeout=0.7)
        peer.login()
        while peer.received[-1].msg_id != 0x35102:
            peer.recv()
        peer.send_ready()
        with self.assertRaises(socket.timeout):
            peer.recv()
        peer.close()
        status, _ = table.finish()
        self.assertEqual(status, 0)

    def test_a_stalled_frame_a_withheld_login_and_a_long_question(self):
        # Stalled: the header and six body bytes of the game information,
        # then nothing while the connection stays open.
        table = Table(seed=2, idle=1.5, faults=[("stall", 0x35102)])
        peer = Peer(table.port, timeout=0.7)
        peer.login()
        with self.assertRaises(socket.timeout):
            while True:
                peer.recv()
        self.assertEqual(peer.reader.pending(), 8 + 6)
        self.assertEqual(peer.frames(0x35102), [])
        peer.close()
        self.assertEqual(table.finish()[0], 0)

        # Withheld: the login is never answered.
        table = Table(seed=2, idle=1.5, faults=[("withhold", 0x80000200)])
        peer = Peer(table.port, timeout=0.7)
        with self.assertRaises(socket.timeout):
            peer.login()
        peer.close()
        self.assertEqual(table.finish()[0], 0)

        # The long question follows the game information once; its answer
        # is noted without what was typed.
        table = Table(seed=2, idle=3, faults=[("longbox", 0x35102)])
        peer = Peer(table.port, timeout=5)
        peer.login()
        while peer.received[-1].msg_id != 0x230:
            peer.recv()
        box = peer.received[-1]
        echo, style, countdown, wants_input = words(box.body, 0, 4)
        text = box.body[16:].split(b"\0")[0].decode("gbk")
        self.assertEqual((style, countdown, wants_input), (0x21, 0, 1))
        self.assertEqual(len(text.split("\n")), 81)
        peer.send(0x80000230, struct.pack("<II", echo, 1) + b"secret\0", code=0)
        peer.close()
        _, events = table.finish()
        notes = " ".join(e.get("text", "") for e in events)
        self.assertIn("box answered with button 1 and 6 bytes typed", notes)
        self.assertNotIn("secret", notes)
        self.assertEqual([e for e in events if e["dir"] == "error"], [])
        self.assertEqual(len([e for e in events if e.get("id") == 0x230]), 1)


def drive(peer, done):
    """Answers as the client does (ready, deal and result acknowledgements)
    until done(frame) says so."""
    while True:
        f = peer.recv()
        assert f is not None, "the server ended the session"
        if f.msg_id == 0x35104:
            peer.fans = (words(f.body, 0, 1)[0], struct.unpack_from("<i", f.body, 4)[0], b"")
        elif f.msg_id == 0x35102:
            peer.send_ready()
        elif f.msg_id == 0x35112:
            peer.hand = list(struct.unpack_from("<%dI" % words(f.body, 2, 1)[0], f.body, 12))
            peer.send(0x80035112, struct.pack("<I", 0), code=0)
        elif f.msg_id == 0x35108:
            peer.results.append(f)
            peer.send(0x80035108, struct.pack("<II", 0, 0), code=1)
            peer.send_ready()
        if done(f):
            return


class PlayModeTest(unittest.TestCase):
    def test_play_goes_on_until_the_client_leaves(self):
        table = Table(seed=7, play=True, trustee=True)
        peer = Peer(table.port)
        peer.login()
        # Two hands, then the player closes the window between hands.
        drive(peer, lambda f: len(peer.results) >= 2)
        peer.send(0x202)
        peer.close()
        status, events = table.finish()
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertGreaterEqual(table.server.hands_played, 2)


# Seat 0 (banker) is ready once it throws the north wind: 123m 456s 789p
# and the red-dragon pung wait on the east wind, which seat 0 draws after
# one round of computer discards nobody can use.
READY_STACK = {
    "dice": [3, 4],
    "hands": {0: kinds("123m 456s 789p RRR E N"), 1: kinds("1155m 226s 99p SWGB"),
              2: kinds("2288m 337s 11p SWGB"), 3: kinds("4499m 448s 55p SWGB")},
    "draws": [0x310, 0x410, 0x420, 0x300],
}


class ListenTest(unittest.TestCase):
    def declare(self, code_kind):
        class Declares(Strategy):
            done = False

            def own_turn(self, peer, flags):
                if flags & 0x08 and not self.done:
                    self.done = True
                    tile = next(x for x in peer.hand if T.kind(x) == code_kind)
                    return ("raw", 0x35118, lambda state: struct.pack("<7I", 0, state, tile, 1, 0, 0, 0))
                return super().own_turn(peer, flags)

        table = Table(stack=READY_STACK)
        peer = Peer(table.port, strategy=Declares(), keep_alive=True)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        return peer, status, events

    def test_a_ready_hand_is_offered_declared_and_wins_on_its_wait(self):
        peer, status, events = self.declare(NORTH)
        self.assertEqual([e for e in events if e["dir"] == "error"], [])
        first = [words(f.body, 0, 3) for f in peer.frames(0x35114) if words(f.body, 0, 1)[0] == 0][0]
        self.assertEqual(first[2], 0x28)
        declared = peer.frames(0x35118)
        self.assertEqual(len(declared), 1)
        seat, _, tile, self_draw, kong, listen, _ = words(declared[0].body, 0, 7)
        self.assertEqual((seat, T.kind(tile), self_draw, kong, listen), (0, NORTH, 1, 0, 2))
        self.assertEqual(peer.frames(0x35116)[0].body[:4], struct.pack("<I", 1))  # no own discard
        self.assertEqual(words(peer.results[0].body, 1, 1), [0])   # seat 0 won
        self.assertEqual(status, 0)

    def test_a_declaration_that_leaves_no_ready_hand_is_refused(self):
        peer, status, events = self.declare(0x400)    # a red dragon of the pung
        errors = [e["text"] for e in events if e["dir"] == "error"]
        self.assertTrue(errors and "refused 0x35118" in errors[0])
        self.assertEqual(peer.frames(0x35118), [])


# Seat 0 (banker) throws the east wind and is left with 234m 678m 345s 67p
# 99p, whose draw of 8 dots wins with 平和, 不求人 and 喜相逢: 7 points. The
# computers throw honours nobody claims.
LOW_SELF_DRAW = {
    "dice": [3, 4],
    "hands": {0: kinds("234m 678m 345s 67p 99p E"), 1: kinds("123m 456m 789m 123s N"),
              2: kinds("456s 789s 123m 456m W"), 3: kinds("123s 456s 789s 789m S")},
    "draws": [0x400, 0x410, 0x420, 0x270],
}
# Seat 1 waits on 5 or 8 dots with 234m 678m 345s 67p 99p; seat 0 throws 8
# dots at once: a win on the discard of 5 points.
LOW_DISCARD = {
    "dice": [3, 4],
    "hands": {0: kinds("8p 123m 456m 789m 123s N"), 1: kinds("234m 678m 345s 67p 99p"),
              2: kinds("456s 789s 123m 456m W"), 3: kinds("123s 456s 789s 789m S")},
}


class MinimumPointsTest(unittest.TestCase):
    def play(self, stack, strategy, **kw):
        table = Table(stack=stack, **kw)
        peer = Peer(table.port, strategy=strategy, keep_alive=True)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        return peer, status, events

    def test_a_win_below_the_minimum_is_not_offered_and_its_declaration_refused(self):
        class DeclaresOnce(Strategy):
            tried = False

            def own_turn(self, peer, flags):
                if not self.tried and EIGHT_DOTS in [T.kind(c) for c in peer.hand]:
                    self.tried = True
                    return ("win",)
                return super().own_turn(peer, flags)

        peer, status, events = self.play(LOW_SELF_DRAW, DeclaresOnce(discards=[EAST]))
        offers = [words(f.body, 0, 3)[2] for f in peer.frames(0x35114) if words(f.body, 0, 1)[0] == 0]
        self.assertFalse(offers[1] & 0x10, "the 7-point win was offered")
        errors = [e["text"] for e in events if e["dir"] == "error"]
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("7 points, below the table's minimum of 8", errors[0])
        self.assertEqual(status, 1)

        # Without a minimum the same win is offered, declared and scored.
        peer, status, events = self.play(LOW_SELF_DRAW, Strategy(discards=[EAST]), min_points=0)
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        game_info = next(f for f in peer.received if f.msg_id == 0x35102).body
        self.assertEqual(words(game_info, 32, 1), [0x22])    # the minimum not enforced
        self.assertEqual(words(game_info, 37, 1), [0])
        result = peer.results[0].body
        self.assertEqual(words(result, 1, 1), [0])
        fan_words = words(result, 536 // 4, 129)
        self.assertEqual(fan_words[0], 7)
        self.assertEqual({f: n for f, n in enumerate(fan_words[1:]) if n}, {62: 1, 55: 1, 69: 1})

    def test_computer_seats_take_no_win_below_the_minimum(self):
        def after_first_discard(events):
            sent = [e for e in events if e["dir"] == "send"]
            i = next(i for i, e in enumerate(sent) if e["id"] == 0x35116)
            return next(e["id"] for e in sent[i + 1:] if e["id"] in (0x35117, 0x8003511C))

        _, status, events = self.play(LOW_DISCARD, Strategy(discards=[EIGHT_DOTS]))
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertEqual(after_first_discard(events), 0x35117)     # seat 1 draws
        peer, _, events = self.play(LOW_DISCARD, Strategy(discards=[EIGHT_DOTS]), min_points=0)
        self.assertEqual(after_first_discard(events), 0x8003511C)  # seat 1 wins on it
        self.assertEqual(words(peer.results[0].body, 1, 3), [1, 0xFFFFFFFF, 0])


class WinFlagsTest(unittest.TestCase):
    def test_a_win_on_the_last_open_copy_is_flagged(self):
        server = TableServer(Config())
        server.seats = [Seat(i, "u", "u", True) for i in range(4)]
        server.banker, server.first_turn = 0, [False] * 4
        server.wall = T.Wall([0x101] * 8, [1] * 4)
        five, six, eight = (T.code(0, r, 0) for r in (4, 5, 7))
        server.seats[2].melds = [(2, [five + 1, five + 2, five + 3])]
        server.seats[1].discards = [six + 1, six + 2, eight + 1, eight + 2, eight + 4]
        server.seats[3].discards = [eight + 3]
        server.seats[0].hand = [six + 3]
        cases = [("three in an open pung", 0, five + 4, True),
                 ("one of three in the winner's own hand", 0, six + 4, False),
                 ("the discard itself is not one of the three", 1, eight + 4, True)]
        for what, source, code, flagged in cases:
            with self.subTest(what):
                flags = server.win_flags(0, source, code)
                self.assertEqual(bool(flags & 0x04), flagged)
                self.assertEqual(bool(flags & 0x10), source == 0)


class FanHelperTest(unittest.TestCase):
    def play(self, seat=0, **kw):
        table = Table(seed=3, hands=2, **kw)
        peer = Peer(table.port, seat=seat)
        peer.login()
        peer.play()
        peer.close()
        status, _ = table.finish()
        self.assertEqual(status, 0)
        return ids(peer.received), peer.frames(0x35163)

    def test_the_fan_calculator_is_shown_once_each_hand_is_dealt(self):
        got, shown = self.play(fan_helper=True)
        self.assertEqual([f.body for f in shown], [struct.pack("<I", 1)] * 2)
        deals = [i for i, m in enumerate(got) if m == 0x35112]
        shows = [i for i, m in enumerate(got) if m == 0x35163]
        for deal, show in zip(deals, shows):
            # After the deal, before the hand's first decision.
            self.assertLess(deal, show)
            self.assertNotIn(0x35114, got[deal:show])
        self.assertEqual(self.play()[1], [])                        # not unless asked
        self.assertEqual(self.play(seat=5, fan_helper=True)[1], [])  # nor to a watcher


class ChoosingStrategy(Strategy):
    """Answers the multiple offer on its first own turn with the given
    (seat, index, word 2) choices, then plays as usual."""

    def __init__(self, choices):
        super().__init__(discards=[WHITE, EAST])
        self.choices = list(choices)

    def own_turn(self, peer, flags):
        while self.choices:
            peer.send(0x3510A, struct.pack("<3I", *self.choices.pop(0)))
        return super().own_turn(peer, flags)


class MultipleOfferTest(unittest.TestCase):
    def play(self, choices, **kw):
        table = Table(stack=STACK, multiple_offer=(2, 1, 3, 9), **kw)
        peer = Peer(table.port, strategy=ChoosingStrategy(choices), keep_alive=True)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        return status, peer, events

    def test_the_offer_comes_before_the_walls_and_a_good_choice_is_taken(self):
        status, peer, events = self.play([(0, 2, 0)])
        self.assertEqual(status, 0)
        got = ids(peer.received)
        offer = got.index(0x3510A)
        self.assertEqual(got[offer + 1], 0x35110)
        # Seat 0; m = 2, c = 1, b = 3 packed as b << 16 | c << 8 | m; 9 seconds.
        self.assertEqual(peer.frames(0x3510A)[0].body, struct.pack("<3I", 0, 0x30102, 9))
        self.assertEqual(words(peer.frames(0x35102)[0].body, 32, 1)[0] & 0x100, 0x100)
        self.assertIn("multiple choice index 2: x12", [e.get("text") for e in events])

    def test_bad_choices_are_errors(self):
        for choice, error in [((1, 0, 0), "names seat 1"), ((0, 3, 0), "index 3"), ((0, 1, 5), "word 2: 5")]:
            with self.subTest(choice=choice):
                status, _, events = self.play([choice])
                self.assertEqual(status, 1)
                errors = [e["text"] for e in events if e["dir"] == "error"]
                self.assertTrue(any(error in t for t in errors), errors)

    def test_no_offer_without_the_option(self):
        table = Table(stack=STACK)
        peer = Peer(table.port, strategy=ChoosingStrategy([(0, 0, 0)]), keep_alive=True)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual(peer.frames(0x3510A), [])
        self.assertEqual(words(peer.frames(0x35102)[0].body, 32, 1)[0] & 0x100, 0)
        self.assertIn("multiple choice 0 without an offer", [e.get("text") for e in events])
        self.assertEqual(status, 1)

# Seat 0 (banker) throws the white dragon, pengs seat 1's lone 5 dots, throws
# the east wind and draws the fourth 5 dots a round later, which it adds to
# its pung. Seat 2 waits on 5 dots with 46p: 6 points on a discard, so it
# lets seat 1's go, but robbing the kong adds 抢杠和.
ROB_STACK = {
    "dice": [3, 4],
    "hands": {0: kinds("55p 19m 19s 19p 2m 2s 8s B E"), 1: kinds("123m 456m 789m 123s 5p"),
              2: kinds("46p 123m 345s 678s 99m"), 3: kinds("2468m 2468s 2468p S")},
    "draws": [0x100, 0x310, 0x320, 0x330, 0x240],
}


class RobbingTheKongTest(unittest.TestCase):
    def test_a_computer_seat_robs_the_added_kong(self):
        five = T.code(2, 4, 0)
        table = Table(stack=ROB_STACK)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST], kong=True),
                    keep_alive=True)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertEqual(T.kind(words(peer.frames(0x3511A)[0].body, 2, 1)[0]), five)  # the peng
        kong = peer.frames(0x3511B)[0].body
        self.assertEqual(words(kong, 0, 1), [0])
        robbed = words(kong, 2, 1)[0]
        self.assertEqual(T.kind(robbed), five)
        winner, source, code, flags = words(peer.frames(0x8003511C)[0].body, 0, 4)
        self.assertEqual((winner, source, code), (2, 0, robbed))
        self.assertEqual(flags & 0x12, 0x02)                   # robbed, not self-drawn
        fans = words(peer.results[0].body, 536 // 4, 129)
        counts = {f: n for f, n in enumerate(fans[1:]) if n}
        self.assertEqual(counts.get(46), 1)                    # 抢杠和
        self.assertNotIn(57, counts)                           # no 和绝张 beside it
        self.assertEqual(fans[0], 14)
        self.assertTrue(any("robbing the kong of seat 0" in e.get("text", "") for e in events))
