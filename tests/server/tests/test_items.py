"""Item uses between the server and the scripted peer: items on at set-up,
the reply to a chosen item, and the record of the finished use. The bytes
are written out here from the message tables."""

import struct
import unittest

from tableserver.peer import Peer, Strategy
from tests.test_session import EAST, STACK, WHITE, Table


def sender(seat, user, second=None):
    return bytes([seat, seat if second is None else second]) + user.encode().ljust(20, b"\0") + b"room".ljust(20, b"\0")


def chosen(item_id, user="tester"):
    return struct.pack("<IIQ", item_id, 0, 5) + sender(0, user, 9) + bytes(6)


def request(value, key, target, user="tester"):
    head = struct.pack("<IIQ", value, 0, key) + sender(0, user) + bytes(2) + struct.pack("<i", 1)
    return head + struct.pack("<7i", 1, 1, target, -1, -1, -1, -1)


class ItemTest(unittest.TestCase):
    def run_table(self, frames):
        table = Table(stack=STACK, items=True)
        peer = Peer(table.port, strategy=Strategy(discards=[WHITE, EAST]), keep_alive=True)
        peer.login()
        for msg_id, body in frames:
            peer.send(msg_id, body)
        peer.play()
        peer.close()
        status, events = table.finish()
        return peer, status, [e["text"] for e in events if e.get("dir") == "error"]

    def test_a_use_is_answered_step_by_step(self):
        peer, status, errors = self.run_table([(0x2110, chosen(70001)),
                                               (0x35194, request(70001, 0x0000000700000009, 2))])
        self.assertEqual(errors, [])
        self.assertEqual(status, 0)
        switch, = peer.frames(0x3515B)
        self.assertEqual(switch.body, struct.pack("<I", 1))
        listed, = peer.frames(0x3515C)
        self.assertEqual(listed.body, struct.pack("<4I", 1, 2, 11004, 11006))
        reply, = peer.frames(0x80035194)
        value, key, kind, _, seconds = struct.unpack_from("<IQIIi", reply.body, 0)
        self.assertEqual((value, key, kind, seconds), (70001, 0x0000000700000009, 0, -1))
        self.assertEqual(reply.body[24:30], b"tester")
        self.assertEqual(struct.unpack_from("<8i", reply.body, 64), (1, 1, 1, -1, -1, -1, -1, -1))
        self.assertEqual(reply.body[96:].split(b"\0")[0].decode("gbk"), "请选择使用道具的玩家")
        record, = peer.frames(0x80035195)
        self.assertEqual(len(record.body), 76)
        self.assertEqual(struct.unpack_from("<iiIIIIi", record.body, 40), (0, 2, 11004, 0, 0, 0, 1))

    def test_a_two_step_use_carries_a_prompt_per_step_and_both_seats(self):
        head = struct.pack("<IIQ", 70005, 0, 0x0000000700000009) + sender(0, "tester") + bytes(2) + struct.pack("<i", 2)
        seats = struct.pack("<7i", 1, 1, 3, -1, -1, -1, -1) + struct.pack("<7i", 1, 1, 1, -1, -1, -1, -1)
        peer, status, errors = self.run_table([(0x2110, chosen(70005)), (0x35194, head + seats)])
        self.assertEqual(errors, [])
        self.assertEqual(status, 0)
        reply, = peer.frames(0x80035194)
        self.assertEqual(struct.unpack_from("<i", reply.body, 12), (0,))  # texts follow the entries
        self.assertEqual(struct.unpack_from("<i", reply.body, 64), (2,))
        texts = reply.body[68 + 2 * 28:].split(b"\0")
        self.assertEqual([t.decode("gbk") for t in texts[:2]], ["请选择第一位玩家", "请选择第二位玩家"])
        self.assertEqual(peer.frames(0x80035195), [])  # no record for this use
        # A request naming one seat only is an error.
        _, status, errors = self.run_table([(0x2110, chosen(70005)), (0x35194, head + seats[:28])])
        self.assertEqual(len(errors), 1, errors)
        self.assertEqual(status, 1)

    def test_the_find_item_is_answered_with_the_find_information(self):
        # Chosen before the deal: no own tile yet.
        peer, status, errors = self.run_table([(0x2110, chosen(70006))])
        self.assertEqual(errors, [])
        self.assertEqual(status, 0)
        self.assertEqual(peer.frames(0x80035194), [])
        info, = peer.frames(0x80035161)
        self.assertEqual(info.body, struct.pack("<I4iI", 0, 0, 0, 0, 0, 4))

    def test_mopai_repeats_are_bare_requests_at_most_twice(self):
        bare = struct.pack("<IIQ", 70003, 0, 0x0000000700000009) + sender(0, "tester") + bytes(6)
        peer, status, errors = self.run_table([(0x2110, chosen(70003))] + [(0x35194, bare)] * 3)
        reply, = peer.frames(0x80035194)
        self.assertEqual(struct.unpack_from("<IIi", reply.body, 12), (3, 0, 30))  # Mopai, 30 s
        self.assertEqual(struct.unpack_from("<i", reply.body, 64), (0,))
        self.assertEqual(errors, ["Mopai repeat 3 of at most 2"])
        self.assertEqual(status, 1)

    def test_wrong_fields_are_errors(self):
        _, status, errors = self.run_table([(0x35194, request(1, 2, 0)),          # no reply yet
                                            (0x2110, chosen(7, user="mallory")),
                                            (0x35194, request(7, 0x0000000700000009, 5)),
                                            (0x2110, chosen(8)[:60])])
        self.assertEqual(len(errors), 4, errors)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    unittest.main()
