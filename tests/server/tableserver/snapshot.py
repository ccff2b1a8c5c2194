"""The table snapshot (0x3511D) that a watcher or a returning player gets in
place of the deal when it joins a running hand, and the watched seat's hand
(0x80035107) that follows for a watcher."""
import struct

from . import layouts as L

TABLE_SNAPSHOT = 0x3511D
WATCHED_HAND = 0x80035107

PHASE_PLAYING = 4
NO_SEAT = 0xFFFFFFFF

# Body word numbers and byte offsets of the snapshot.
W_PHASE = 0
W_ROUND_WORDS = 1            # four
W_LAST_DISCARD = 7           # seat, code
W_LAST_KONG = 9              # seat, code
W_DICE = 13                  # seat, total
W_WALL_STACKS = 15           # + table slot
W_INDICATOR = 19
W_WILD = 20
W_STATE = 21                 # + seat
W_LISTEN = 25                # + seat
W_OPEN_HAND = 33             # the own (watched) seat's
W_HAND_COUNT = 37            # + seat
OFF_OWN_HAND = 164           # 14 codes
W_MELD_COUNT = 61            # + seat
OFF_MELDS = 260              # + 208 x seat: 4 meld records
W_DISCARD_COUNT = 273        # + seat
OFF_DISCARDS = 1108          # + 192 x seat: 48 codes
W_FLOWER_COUNT = 469         # + seat
OFF_FLOWERS = 1892           # + 32 x seat: 8 codes
W_SCORES = 505               # four groups of four words
W_SHADED = 521               # + seat
OFF_CLAIMS = 2100            # + 32 x seat + 8 x meld: code, source seat
W_BANKER_SCORE = 557
W_DRAWN_SEAT = 558
W_DRAWN_CODE = 560
BODY = 4 * (W_DRAWN_CODE + 1)

OWN_HAND_CODES = 14
MELDS, DISCARDS, FLOWERS = 4, 48, 8


class SeatView:
    """What the snapshot tells of one seat."""

    def __init__(self, hand=(), melds=(), discards=(), flowers=(), listen=0, state=0, total=0):
        self.hand = list(hand)
        self.melds = list(melds)        # (meld type, codes, claimed code, source seat)
        self.discards = list(discards)
        self.flowers = list(flowers)
        self.listen = listen
        self.state = state
        self.total = total


def snapshot_body(seats, own_seat, wall_stacks, dice_seat, dice_total, last_discard, round_words=(0, 0, 0, 0),
                  open_hand=1):
    """seats: four SeatView; own_seat: the seat whose hand codes are told
    (the player's, or the watched one); last_discard: (seat, code) or None;
    round_words: as the seat-ready notice tells them to own_seat.
    ValueError when a seat holds more than its blocks take."""
    body = bytearray(BODY)

    def word(n, value):
        struct.pack_into("<I", body, 4 * n, value & 0xFFFFFFFF)

    def at(off, value):
        struct.pack_into("<I", body, off, value & 0xFFFFFFFF)

    word(W_PHASE, PHASE_PLAYING)
    for i, w in enumerate(round_words):
        word(W_ROUND_WORDS + i, w)
    seat, code = last_discard if last_discard else (NO_SEAT, 0)
    word(W_LAST_DISCARD, seat)
    word(W_LAST_DISCARD + 1, code)
    word(W_LAST_KONG, NO_SEAT)
    word(W_DICE, dice_seat)
    word(W_DICE + 1, dice_total)
    for slot, stacks in enumerate(wall_stacks):
        word(W_WALL_STACKS + slot, stacks)
    word(W_OPEN_HAND, open_hand)
    word(W_DRAWN_SEAT, NO_SEAT)
    for s, v in enumerate(seats):
        if len(v.melds) > MELDS or len(v.discards) > DISCARDS or len(v.flowers) > FLOWERS:
            raise ValueError("seat %d holds more than the snapshot takes" % s)
        word(W_STATE + s, v.state)
        word(W_LISTEN + s, v.listen)
        word(W_HAND_COUNT + s, len(v.hand))
        word(W_MELD_COUNT + s, len(v.melds))
        for m, (meld_type, codes, claimed, source) in enumerate(v.melds):
            off = OFF_MELDS + 208 * s + L.MELD_RECORD * m
            body[off:off + L.MELD_RECORD] = L.meld_record(codes[:4], meld_type)
            at(OFF_CLAIMS + 32 * s + 8 * m, claimed)
            at(OFF_CLAIMS + 32 * s + 8 * m + 4, source)
        word(W_DISCARD_COUNT + s, len(v.discards))
        for k, c in enumerate(v.discards):
            at(OFF_DISCARDS + 192 * s + 4 * k, c)
        word(W_FLOWER_COUNT + s, len(v.flowers))
        for k, c in enumerate(v.flowers):
            at(OFF_FLOWERS + 32 * s + 4 * k, c)
        word(W_SCORES + s, v.total)
    own = seats[own_seat]
    if len(own.hand) > OWN_HAND_CODES:
        raise ValueError("the own hand holds %d codes" % len(own.hand))
    for i, c in enumerate(own.hand):
        at(OFF_OWN_HAND + 4 * i, c)
    return bytes(body)


def watched_hand_body(watched_seat, open_hand, codes):
    """The watcher's seat, the seat shown, its open-hand flag, n, n codes."""
    return L.words(watched_seat, watched_seat, open_hand, len(codes), *codes)
