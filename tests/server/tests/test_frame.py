import struct
import unittest

from tableserver.frame import Frame, FrameError, FrameReader, encode


class FrameCodecTest(unittest.TestCase):
    def test_plain_and_code_headers(self):
        # id, length, body / id, length, code, body: little-endian, no magic.
        self.assertEqual(encode(Frame(0x201)), bytes.fromhex("0102000000000000"))
        self.assertEqual(encode(Frame(0x80000200, b"\x04\x00", code=1)),
                         bytes.fromhex("0002008002000000010000000400"))

    def test_reassembles_frames_fed_in_pieces(self):
        data = encode(Frame(0x35116, bytes(range(16)))) + encode(Frame(0x80035114, b"x" * 12, 0))
        reader = FrameReader()
        got = []
        for cut in (3, 5, 7, 1, len(data)):
            reader.feed(data[:cut])
            data = data[cut:]
            while True:
                f = reader.next_frame()
                if not f:
                    break
                got.append(f)
        self.assertEqual([(f.msg_id, f.code, f.body) for f in got],
                         [(0x35116, None, bytes(range(16))), (0x80035114, 0, b"x" * 12)])
        self.assertEqual(reader.pending(), 0)

    def test_size_limit_is_the_whole_frame(self):
        self.assertEqual(len(encode(Frame(0x35104, b"\0" * (65536 - 8)))), 65536)
        with self.assertRaises(FrameError):
            encode(Frame(0x35104, b"\0" * (65536 - 7)))
        with self.assertRaises(FrameError):
            encode(Frame(0x80035108, b"\0" * (65536 - 11), 1))

    def test_refused_headers(self):
        cases = {
            "over the limit": struct.pack("<II", 0x35116, 65536),
            "compressed body": struct.pack("<II", 0x40035116, 4) + b"\0" * 4,
        }
        for what, data in cases.items():
            with self.subTest(what):
                reader = FrameReader()
                reader.feed(data)
                with self.assertRaises(FrameError):
                    reader.next_frame()

    def test_server_close_id_is_not_compressed(self):
        reader = FrameReader()
        reader.feed(struct.pack("<III", 0xFFFFFFFF, 1, 2) + b"\0")
        f = reader.next_frame()
        self.assertEqual((f.msg_id, f.code, f.body), (0xFFFFFFFF, 2, b"\0"))
        self.assertEqual(encode(f)[:12], struct.pack("<III", 0xFFFFFFFF, 1, 2))


if __name__ == "__main__":
    unittest.main()
