"""The item messages of the table: items on, the item list, and one item
use answered step by step.

The client tells the server an item was chosen (0x2110); the server
answers with an item reply (0x80035194) of one step, pick a seat, with
its prompt text; the client's item request (0x35194) names the seat, and
the server relays the use to the table as an item record (0x80035195).
Every field of what the client sends is checked."""

import struct

ITEM_CHOSEN = 0x2110          # client: 64 bytes
ITEM_SWITCH = 0x3515B         # server: u32 enable
ITEM_LIST = 0x3515C           # server: value, count, codes
ITEM_REQUEST = 0x35194        # client: 64 + 28 n bytes
ITEM_REPLY = 0x80035194       # server: the steps of one use
ITEM_RECORD = 0x80035195      # server: an item used at the table
FIND_INFO = 0x80035161        # server: a tile, a number per seat, one more

CLIENT_IDS = (ITEM_CHOSEN, ITEM_REQUEST)

KIND_SEAT = 1
KIND_OWN_TILES = 3
KIND_PICKER = 7
# The item chosen decides the use: a seat step with its prompt, a Yes/No
# use of one own tile, a Mopai use repeated at most twice, a tile of the
# picker, or two seat steps, each with its prompt. The find item is
# answered at once with the information on the own first tile.
ITEM_SEAT, ITEM_YESNO, ITEM_MOPAI, ITEM_PICKER, ITEM_TWO_SEATS = 70001, 70002, 70003, 70004, 70005
ITEM_FIND = 70006
WORD_TEXTS, WORD_YESNO, WORD_MOPAI = 0, 1, 3
MOPAI_USES = 2
USE_SECONDS = 30
LIST_VALUE = 1
LIST_CODES = (11004, 11006)
RECORD_CODE = 11004
PROMPT = "请选择使用道具的玩家"
TWO_PROMPTS = ("请选择第一位玩家", "请选择第二位玩家")
ITEM_KEY = 0x0000000700000009
ENTRY_SIZE = 28
REQUEST_HEAD = 64
RECORD_BODY = 76


def name_field(raw):
    return raw.split(b"\0", 1)[0].decode("gbk", "replace")


def reply_body(value, key, user, steps, texts=None, seconds=-1, word=None):
    """Body of 0x80035194: steps are (kind, needed) pairs; texts (kind word
    0) follow the entries."""
    if word is None:
        word = WORD_TEXTS if texts is not None else WORD_YESNO
    body = bytearray(68)
    struct.pack_into("<IQIIi", body, 0, value, key, word, 0, seconds)
    struct.pack_into("<40s", body, 24, user.encode("gbk"))
    struct.pack_into("<i", body, 64, len(steps))
    for kind, needed in steps:
        body += struct.pack("<ii5i", kind, needed, -1, -1, -1, -1, -1)
    for text in texts or ():
        body += text.encode("gbk") + b"\0"
    return bytes(body)


def record_body(user, source, target, code, mode=0, count=1):
    body = bytearray(RECORD_BODY)
    struct.pack_into("<40s", body, 0, user.encode("gbk"))
    struct.pack_into("<iiIIIIiII", body, 40, source, target, code, 0, mode, 0, count, 0, 0)
    return bytes(body)


class ItemDesk:
    def __init__(self, table):
        self.table = table
        self.pending = None     # (item id, value, key) of the use under way
        self.uses = []          # (item id, target seat) of each finished use
        self.repeats = 0        # Mopai repeats of the use under way

    def setup(self):
        t = self.table
        t.send(ITEM_SWITCH, struct.pack("<I", 1))
        t.send(ITEM_LIST, struct.pack("<II", LIST_VALUE, len(LIST_CODES)) +
               b"".join(struct.pack("<I", c) for c in LIST_CODES))

    def error(self, text):
        self.table.log.error(text)

    def check_sender(self, body, what):
        t = self.table
        seat0, seat1 = body[16], body[17]
        user = name_field(body[18:38])
        if seat0 != t.client_seat:
            self.error("%s names seat %d, the client sits at %d" % (what, seat0, t.client_seat))
        if user != t.user:
            self.error("%s names user %r, the client is %r" % (what, user, t.user))
        return seat1

    def on_frame(self, frame):
        if frame.msg_id == ITEM_CHOSEN:
            self.on_chosen(frame.body)
        else:
            self.on_request(frame.body)

    def on_chosen(self, body):
        t = self.table
        if len(body) != 64:
            self.error("0x2110 with a %d-byte body, expected 64" % len(body))
            return
        item_id, zero, value = struct.unpack_from("<IIQ", body, 0)
        self.check_sender(body, "item choice")
        if zero != 0 or any(body[58:64]):
            self.error("item choice with non-zero padding")
        t.log.note("item %d chosen (value %d)" % (item_id, value))
        self.pending = (item_id, item_id & 0xFFFFFFFF, ITEM_KEY)
        self.repeats = 0
        if item_id == ITEM_FIND:
            self.pending = None
            t.send(FIND_INFO, self.find_body(), code=1)
            return
        if item_id == ITEM_YESNO:
            body = reply_body(item_id, ITEM_KEY, t.user, [(KIND_OWN_TILES, 1)], seconds=USE_SECONDS, word=WORD_YESNO)
        elif item_id == ITEM_PICKER:
            body = reply_body(item_id, ITEM_KEY, t.user, [(KIND_PICKER, 1)], [""])
        elif item_id == ITEM_TWO_SEATS:
            body = reply_body(item_id, ITEM_KEY, t.user, [(KIND_SEAT, 1)] * 2, list(TWO_PROMPTS))
        elif item_id == ITEM_MOPAI:
            body = reply_body(item_id, ITEM_KEY, t.user, [], seconds=USE_SECONDS, word=WORD_MOPAI)
        else:
            body = reply_body(item_id, ITEM_KEY, t.user, [(KIND_SEAT, 1)], [PROMPT])
        t.send(ITEM_REPLY, body, code=1)

    def find_body(self):
        """Body of 0x80035161 for the own first tile: the tile, how many of
        it each seat holds, and how many of its four no hand holds."""
        t = self.table
        hand = t.seats[t.client_seat].hand
        tile = hand[0] if hand else 0
        held = [list(t.seats[s].hand).count(tile) if tile else 0 for s in range(4)]
        return struct.pack("<I4iI", tile, *held, max(0, 4 - sum(held)))

    def on_request(self, body):
        t = self.table
        if self.pending is None:
            self.error("item request without an item reply")
            return
        item_id, value, key = self.pending
        if item_id == ITEM_MOPAI:
            self.on_repeat(body, value, key)
            return
        steps = 2 if item_id == ITEM_TWO_SEATS else 1
        if len(body) != REQUEST_HEAD + steps * ENTRY_SIZE:
            self.error("0x35194 with a %d-byte body, expected %d" % (len(body), REQUEST_HEAD + steps * ENTRY_SIZE))
            return
        got_value, zero, got_key = struct.unpack_from("<IIQ", body, 0)
        second = self.check_sender(body, "item request")
        index, = struct.unpack_from("<i", body, 60)
        kind, count, target = struct.unpack_from("<iii", body, REQUEST_HEAD)
        others = struct.unpack_from("<4i", body, REQUEST_HEAD + 12)
        if (got_value, zero, got_key) != (value, 0, key):
            self.error("item request echoes value %d key %#x, expected %d %#x" % (got_value, got_key, value, key))
        if second != t.client_seat:
            self.error("item request's second seat byte is %d" % second)
        if item_id == ITEM_YESNO:
            hand = t.seats[t.client_seat].hand
            if index != 0 or kind != KIND_OWN_TILES or count != 1 or target not in hand or others != (-1,) * 4:
                self.error("Yes/No item request: index %d kind %d count %d tile %#x %s"
                           % (index, kind, count, target, others))
                return
            t.log.note("item %d used on the own tile %#x" % (item_id, target))
            self.uses.append((item_id, target))
            self.pending = None
            return
        if item_id == ITEM_TWO_SEATS:
            entries = [struct.unpack_from("<7i", body, REQUEST_HEAD + i * ENTRY_SIZE) for i in range(steps)]
            if index != steps or any(e[:2] != (KIND_SEAT, 1) or not 0 <= e[2] < 4 or e[3:] != (-1,) * 4
                                     for e in entries):
                self.error("two-seat item request: index %d entries %s" % (index, entries))
                return
            t.log.note("item %d used on seats %d and %d" % (item_id, entries[0][2], entries[1][2]))
            self.uses.append((item_id, entries[1][2]))
            self.pending = None
            return
        if item_id == ITEM_PICKER:
            if index != 1 or kind != KIND_PICKER or count != 1 or not 0 < target < 0x500 or others != (-1,) * 4:
                self.error("picker item request: index %d kind %d count %d tile %#x %s"
                           % (index, kind, count, target, others))
                return
            t.log.note("item %d used on the picked tile %#x" % (item_id, target))
            self.uses.append((item_id, target))
            self.pending = None
            return
        if index != 1 or kind != KIND_SEAT or count != 1 or not 0 <= target < 4 or others != (-1,) * 4:
            self.error("item request step: index %d kind %d count %d targets %d %s"
                       % (index, kind, count, target, others))
            return
        t.log.note("item %d used on seat %d" % (item_id, target))
        self.uses.append((item_id, target))
        self.pending = None
        t.send(ITEM_RECORD, record_body(t.user, t.client_seat, target, RECORD_CODE), code=1)

    def on_repeat(self, body, value, key):
        """A Mopai repeat: the bare 64-byte request, at most MOPAI_USES."""
        t = self.table
        if len(body) != REQUEST_HEAD:
            self.error("Mopai repeat with a %d-byte body, expected %d" % (len(body), REQUEST_HEAD))
            return
        got_value, zero, got_key = struct.unpack_from("<IIQ", body, 0)
        self.check_sender(body, "Mopai repeat")
        index, = struct.unpack_from("<i", body, 60)
        if (got_value, zero, got_key, index) != (value, 0, key, 0):
            self.error("Mopai repeat: value %d key %#x index %d" % (got_value, got_key, index))
        self.repeats += 1
        if self.repeats > MOPAI_USES:
            self.error("Mopai repeat %d of at most %d" % (self.repeats, MOPAI_USES))
        t.log.note("item %d repeated (%d)" % (value, self.repeats))
