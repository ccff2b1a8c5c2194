"""The message frame: little-endian id, body length, an optional code word
(present when bit 31 of the id is set) and the body."""

import struct

MAX_FRAME = 65536
BIT_CODE = 0x80000000
BIT_COMPRESSED = 0x40000000
SERVER_CLOSE = 0xFFFFFFFF


class FrameError(Exception):
    """The peer sent bytes that are not a valid frame."""


class Frame:
    __slots__ = ("msg_id", "code", "body")

    def __init__(self, msg_id, body=b"", code=None):
        self.msg_id = msg_id & 0xFFFFFFFF
        self.body = bytes(body)
        if self.has_code and code is None:
            code = 0
        self.code = code if self.has_code else None

    @property
    def has_code(self):
        return bool(self.msg_id & BIT_CODE)

    def header_size(self):
        return header_size(self.msg_id)

    def __repr__(self):
        code = "" if self.code is None else " code=%d" % self.code
        return "Frame(0x%X%s len=%d)" % (self.msg_id, code, len(self.body))


def header_size(msg_id):
    return 12 if msg_id & BIT_CODE else 8


def encode(frame):
    """Bytes of one frame. We never compress: bit 30 is refused here."""
    if frame.msg_id & BIT_COMPRESSED and frame.msg_id != SERVER_CLOSE:
        raise FrameError("compressed frames are never sent")
    size = frame.header_size() + len(frame.body)
    if size > MAX_FRAME:
        raise FrameError("frame of %d bytes is over the %d limit" % (size, MAX_FRAME))
    head = struct.pack("<II", frame.msg_id, len(frame.body))
    if frame.has_code:
        head += struct.pack("<I", frame.code & 0xFFFFFFFF)
    return head + frame.body


class FrameReader:
    """Reassembles frames from a byte stream fed in arbitrary pieces."""

    def __init__(self):
        self._buf = bytearray()

    def feed(self, data):
        self._buf += data

    def pending(self):
        return len(self._buf)

    def next_frame(self):
        """Return the next whole frame, None when more bytes are needed.
        Raises FrameError on a frame that cannot be valid."""
        if len(self._buf) < 8:
            return None
        msg_id, length = struct.unpack_from("<II", self._buf, 0)
        head = header_size(msg_id)
        if head + length > MAX_FRAME:
            raise FrameError("id 0x%X announces %d body bytes, over the frame limit"
                             % (msg_id, length))
        if msg_id & BIT_COMPRESSED and msg_id != SERVER_CLOSE:
            # The client sends its bodies plain; a compressed one is not
            # something this server can read.
            raise FrameError("id 0x%X has the compressed bit set" % msg_id)
        if len(self._buf) < head + length:
            return None
        code = struct.unpack_from("<I", self._buf, 8)[0] if head == 12 else None
        body = bytes(self._buf[head:head + length])
        del self._buf[:head + length]
        return Frame(msg_id, body, code)
