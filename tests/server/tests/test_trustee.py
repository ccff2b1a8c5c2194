"""A player's seat left to the server: the trustee allowance that its
notices tell, the seat given back at the hand's end, the server's pace,
and the trustee exit of a player who leaves a running hand."""

import struct
import time
import unittest

from tableserver.peer import Peer, Strategy
from tests.test_session import Table, ids, words

TRUSTEE_NOTICE, SERVER_BOX, HAND_RESULT, DISCARD = 0x8000021B, 0x234, 0x35108, 0x35116


def notices(peer):
    """(code, kind, times left, seconds) of every trustee notice."""
    return [(f.code,) + struct.unpack_from("<HBB", f.body, 0) for f in peer.frames(TRUSTEE_NOTICE)]


def own_discards_after(peer, frame):
    """The client seat's discards received after the given frame."""
    at = next(i for i, f in enumerate(peer.received) if f is frame)
    return [f for f in peer.received[at:] if f.msg_id == DISCARD and words(f.body, 0, 1)[0] == 0]


def leave_texts(peer):
    return [f.body[12:].split(b"\0")[0].decode("gbk") for f in peer.frames(SERVER_BOX)]


class TimesOut(Strategy):
    """Lets the countdown of its first own turn in each listed hand run out
    (asking for time-out trustee as the client does) and plays the other
    turns; with lift set it asks for the seat back as soon as it is told of
    the trustee."""

    def __init__(self, hands=(1,), lift=False):
        super().__init__(claim=False)
        self.hands = set(hands)
        self.lift = lift
        self.done = set()

    def own_turn(self, peer, flags):
        hand = len(peer.results) + 1
        if hand in self.hands and hand not in self.done:
            self.done.add(hand)
            return ("trustee", 2)
        return super().own_turn(peer, flags)

    def on_trustee(self, peer, kind):
        return ("trustee", 0) if kind and self.lift else None


def play(strategy, **table):
    table.setdefault("seed", 5)
    t = Table(**table)
    peer = Peer(t.port, strategy=strategy)
    peer.login()
    peer.play()
    peer.close()
    status, events = t.finish()
    return peer, status, events


class AllowanceTest(unittest.TestCase):
    def test_the_seat_comes_back_at_the_hands_end_and_plays_the_next_hand(self):
        # The player does nothing after its time-out: the server plays the
        # hand out, gives the seat back before the result, and the player
        # plays the next hand. Nobody is asked to leave.
        peer, status, events = play(TimesOut(), hands=2)
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        # The notice that gives the seat back tells the allowance left.
        self.assertEqual(notices(peer), [(1, 2, 3, 120), (1, 0, 2, 120)])
        got = ids(peer.received)
        self.assertLess(got.index(TRUSTEE_NOTICE, got.index(TRUSTEE_NOTICE) + 1), got.index(HAND_RESULT))
        self.assertEqual(peer.frames(SERVER_BOX), [])
        self.assertTrue(own_discards_after(peer, peer.results[0]), "the player discards in the next hand")

    def test_each_time_uses_one_of_the_times_the_notice_tells(self):
        peer, status, events = play(TimesOut(hands=(1, 2)), hands=2)
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertEqual([n[2] for n in notices(peer) if n[1]], [3, 2])

    def test_a_used_up_allowance_asks_the_player_to_leave_and_keeps_the_seat(self):
        # Out of times: the second time-out finds none left. Out of time:
        # the trustee lasts longer than its seconds.
        cases = [
            ("times", dict(trustee_times=1, hands=2), (1, 2), "您的托管次数已用完,系统请您退出!"),
            ("seconds", dict(trustee_seconds=0, hands=1), (1,), "您托管的时间已用完,系统请您退出!"),
        ]
        for what, table, hands, text in cases:
            with self.subTest(what):
                peer, status, events = play(TimesOut(hands=hands), **table)
                self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
                self.assertEqual(leave_texts(peer), [text])
                box = peer.frames(SERVER_BOX)[0]
                after = [f for f in peer.received[peer.received.index(box):] if f.msg_id == TRUSTEE_NOTICE]
                self.assertEqual(after, [], "the seat is the server's to the hand's end")

    def test_a_lift_after_the_request_to_leave_is_refused(self):
        peer, status, events = play(TimesOut(lift=True), trustee_seconds=0, hands=1)
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertEqual(notices(peer), [(1, 2, 3, 0), (2, 0, 0, 0)])


class PaceTest(unittest.TestCase):
    def test_the_server_takes_its_time_and_takes_a_lift_between_turns(self):
        # Each turn the server plays takes a tenth of a second; a lift asked
        # as soon as the trustee is told comes back before the seat's next
        # turn, which the player then plays.
        peer, status, events = play(TimesOut(lift=True), move_seconds=0.1)
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertEqual([n[:2] for n in notices(peer)], [(1, 2), (1, 0)])
        lift = peer.frames(TRUSTEE_NOTICE)[1]
        self.assertTrue(own_discards_after(peer, lift), "the player discards after the lift")
        sent = [e["t"] for e in events if e["dir"] == "send" and e["id"] == DISCARD
                and e["fields"]["seat"] != 0]
        gaps = [b - a for a, b in zip(sent, sent[1:])]
        self.assertGreaterEqual(min(gaps), 0.09, "a computer seat's discards come a turn's time apart")


class TrusteeExitTest(unittest.TestCase):
    def test_leaving_a_running_hand_hands_the_seat_to_the_server(self):
        class Leaves(Strategy):
            def own_turn(self, peer, flags):
                return ("raw", 0x21A, b"tester\0")

        peer, status, events = play(Leaves())
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        quit_ = peer.received[-1]
        self.assertEqual((quit_.msg_id, quit_.code, quit_.body.split(b"\0")[0]), (0x8000021A, 1, b"tester"))


if __name__ == "__main__":
    unittest.main()
