"""The server playing the client's seat: from the deal in trustee, once a
turn's countdown runs out, and by autoplay for a silent player. These wait
on the server's own pacing, so they run as a test of their own beside the
other sessions."""

import struct
import unittest

from tableserver.peer import Peer, Strategy
from tests.test_session import Table, drive, ids, words


class Silent(Strategy):
    """A player who answers every decision with a message the server does
    not take."""

    def own_turn(self, peer, flags):
        return ("raw", 0x201, b"")

    def claim_offer(self, peer, flags, tile):
        return ("raw", 0x201, b"")


class ServerPlaysTheClientSeatTest(unittest.TestCase):
    def played(self, table, strategy=None):
        """The peer after it played the table's hands, and the server's
        events: the server ended without an error."""
        peer = Peer(table.port, strategy=strategy)
        peer.login()
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        return peer, events

    def test_trustee_from_the_deal_plays_a_drawn_hand_for_the_client(self):
        # Seed 31 runs the wall out with every seat played by the server;
        # the end-to-end drawn-hand test relies on it.
        table = Table(seed=31, trustee=True)
        peer, events = self.played(table)
        notices = peer.frames(0x8000021B)
        # Taken at the deal, given back as the hand ends.
        self.assertEqual([(n.code, struct.unpack_from("<H", n.body, 0)[0]) for n in notices], [(1, 2), (1, 0)])
        self.assertEqual(notices[0].body[4:4 + len(peer.user)], peer.user.encode())
        # The notice comes after the deal acknowledgement, before any turn;
        # the seat is given back before the result.
        order = ids(peer.received)
        self.assertLess(order.index(0x35112), order.index(0x8000021B))
        self.assertLess(order.index(0x8000021B), order.index(0x35116))
        self.assertEqual(order[order.index(0x35108) - 1], 0x8000021B)
        self.assertEqual(words(peer.results[0].body, 0, 1), [1])
        # The peer sent no decision: only the acknowledgements and the ready.
        self.assertEqual(sorted(set(ids(peer.sent))), [0x200, 0x208, 0x35103, 0x80035108, 0x80035112])

    def test_a_countdown_that_runs_out_hands_the_seat_to_the_server(self):
        table = Table(seed=5, turn_seconds=1)
        peer, events = self.played(table, Silent())
        notes = [e["text"] for e in events if e["dir"] == "note"]
        self.assertTrue(any("countdown run out" in n for n in notes), notes)
        notices = peer.frames(0x8000021B)
        self.assertEqual([(n.code, struct.unpack_from("<H", n.body, 0)[0]) for n in notices], [(1, 2), (1, 0)])
        self.assertEqual(len(peer.results), 1)

    def test_autoplay_decides_for_a_silent_player_without_trustee(self):
        table = Table(seed=5, hands=2, autoplay=0.2)
        peer, events = self.played(table, Silent())
        self.assertEqual(len(peer.results), 2)
        # Never marked trustee: the seat stays the player's from hand to hand.
        self.assertEqual(peer.frames(0x8000021B), [])
        notes = [e["text"] for e in events if e["dir"] == "note"]
        self.assertTrue(any("autoplay decides" in n for n in notes), notes)
        outcomes = [n for n in notes if n.startswith("outcome of hand")]
        self.assertEqual(len(outcomes), 2, outcomes)
        for line in outcomes:
            self.assertRegex(line, r"wins .* \d+ points: |a drawn hand")

    def test_every_later_hand_begins_with_the_game_information_again(self):
        # The hand's result disables the trustee button; the next hand's
        # game information enables it again, without a second auto-ready.
        table = Table(seed=5, hands=2)
        peer = Peer(table.port)
        peer.login()
        peer.play(hands=2)
        peer.close()
        status, events = table.finish()
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        infos = peer.frames(0x35102)
        self.assertEqual(len(infos), 2)
        ids = [f.msg_id for f in peer.received]
        second_info = ids.index(0x35102, ids.index(0x35108) + 1)
        self.assertLess(second_info, ids.index(0x35112, second_info))
        first, later = (words(f.body, 32, 5) for f in infos)
        self.assertEqual(later[4], 1)                  # the trustee button
        self.assertTrue(first[0] & 0x20)
        self.assertFalse(later[0] & 0x20)
        # Every seat readied: the later copy says so, so no start button shows.
        self.assertEqual(words(infos[0].body, 41, 8), [0] * 8)
        self.assertEqual(words(infos[1].body, 41, 8), [1] * 8)

    def test_a_late_decision_after_the_server_took_over_is_no_fault(self):
        table = Table(seed=3, trustee=True)
        peer = Peer(table.port)
        peer.login()

        def late_discard(f):
            # A discard on its way when the notice arrived.
            if f.msg_id == 0x8000021B:
                peer.send(0x35116, struct.pack("<4I", 0, 1, peer.hand[0], 0))
                return True
            return False

        drive(peer, late_discard)
        peer.trustee = 2
        peer.play()
        peer.close()
        status, events = table.finish()
        self.assertEqual(status, 0, [e for e in events if e["dir"] == "error"])
        self.assertTrue(any("seat the server plays" in e.get("text", "") for e in events))
