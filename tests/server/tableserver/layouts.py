"""Message ids and body layouts, as this server speaks them.

Offsets count from the first body byte (after the 8-byte header, or after
the 12-byte header of ids with bit 31 set). Every word is a little-endian
u32 unless a field says otherwise. Each layout is a list of
(name, struct format, offset); the builders and parsers below are the only
places that turn bodies into bytes.
"""

import struct

# --- platform ids -----------------------------------------------------------
LOGIN = 0x200                 # client: user, texts, seat
LOGIN_REPLY = 0x80000200      # server: code low byte 1 = accepted
KEEP_ALIVE = 0x201            # client: empty, every second; accepted silently
DISCONNECT = 0x202            # client: empty, before it closes
FIRST_REQUEST = 0x208         # client: empty, once its window exists
TRUSTEE_EXIT = 0x21A          # client: user name; the server takes the seat over
TRUSTEE_REQUEST = 0x21B       # client: u32 state (1 enter, 0 leave, 2 time-out), name[20]
CLOSE_PERMISSION = 0x22D      # server: u32 1 lets the window close
TIP = 0x249                   # server: caption[128], page address[512], u32 width, u32 height
SERVER_BOX = 0x234            # server: u32 string id, u32 style, u32 countdown, text (id 0: the text)
BOX_REQUEST = 0x230           # server: u32 echo, u32 style, u32 countdown, u32 wants input, text
BOX_ANSWER = 0x80000230       # client: u32 echo, u32 button, the text entered (when asked and given)
SERVER_OPTIONS = 0x8000021C    # server: the code word; bit 0 allows a trustee exit
SEAT_CHANGE = 0x1AB           # client: seat change request
SEAT_CHANGED = 0x800001AB     # server: code 0 refused
KICK = 0x111                  # client: name[20], u32 8
STATE_QUERY = 0x23A           # server: asks for the client's state
STATE_ANSWER = 0x8000023A     # client: code 1, 636-byte body
TRUSTEE_QUIT = 0x8000021A     # server: code 1 and the own name tell the client to quit
TRUSTEE_NOTICE = 0x8000021B   # server: u16 kind, u16 values, name
SERVER_CLOSE = 0xFFFFFFFF     # server: code = reason, text
USER_OFFLINE = 0x229          # server: a seat's user name, its connection is lost
USER_BACK = 0x22A             # server: a seat's user name, it is connected again
CHARGE_NOTICE = 0x241         # server (577): u32 a, u32 b, u16 c, d, e, flag, text, then a picture
CHARGE_REPLY = 0x242          # client (578): empty, or the typed code and its terminator

# --- game ids ---------------------------------------------------------------
GAME_OBJECT = 0x35101         # server: eight init words
GAME_INFO = 0x35102           # server: 50 words of table rules
READY = 0x35103               # client: seat, watchable, 0, fans version, checksum, 1001
SEAT_READY = 0x80035103       # server: a seat is ready for the next hand
FANS_LIST = 0x35104           # server: version, checksum, fans.dat bytes
SEATS = 0x35105               # server: table slots, banker, own claim mask
ROUND_WIND = 0x35106          # server: round wind
WATCHABLE = 0x35107           # client: seat, watchable
HAND_RESULT = 0x35108         # server: 2812-byte hand result
HAND_STATE = 0x35109          # server: u32 1 while a hand runs (else 0), u32 0 while it runs (else 1)
MULTIPLE_OUTCOME = 0x8003510A  # server: each seat's shift at 0..12, the base at 16
MULTIPLE = 0x3510A            # server: seat, packed offer, seconds; client: seat, chosen index, 0
RESULT_ACK = 0x80035108       # client: code 1; seat, value
WALLS = 0x35110               # server: stack counts per table slot
DICE = 0x35111                # server: throwing seat, flags, n, n dice
DEAL = 0x35112                # server: dice seat, dice total, n, n own codes
DEAL_ACK = 0x80035112         # client: own seat
HAND_UPDATE = 0x35114         # server: seat, state word, option flags, seconds
PASS = 0x80035114             # client: code 0; seat, state word, 0
FLOWER = 0x35115              # both: seat, state, flower code
DISCARD = 0x35116             # both: seat, state, code, mark
DRAW = 0x35117                # server: seat, draw kind, from front, skip, code
LISTEN = 0x35118              # both: a ready hand declared with its discard
CHI = 0x35119                 # both
PENG = 0x3511A                # both
GANG = 0x3511B                # both
WIN = 0x3511C                 # client: 508-byte win declaration
WIN_SHOW = 0x8003511C         # server: code 0 show hand / non-zero win animation
MOOD = 0x3511F                # client: seat, show, mood id, char[64]
PHRASE = 0x35120              # client: seat, char[20] user, value, 0, phrase index;
                              # to the table as a seat effect (variant at 24, pack at 28, effect at 32)
RESULT_ADVERT = 0x205         # server: platform notice, word 0 the game id (0x35101: an advert record)
CHAT_COMMAND = 0x35140        # client: char[20] user name, char[64] command ("^^...")
CHAT_COMMAND_RESULT = 0x80035140  # server: code 1 done, other codes failed; no body
GAME_UI = 0x35121             # both: sub-code (server 18 builds the popups, 3 starts a hand)
SEAT_TIP = 0x35123            # server: seat, kind (6..8 show the seat's tip)
AWARD = 0x3510B               # server: seat (-1 the award itself), 0, amount, kind, value
FAN_HELPER = 0x35163          # server: u32 non-zero shows the fan calculator, 0 destroys it
PLAYER_INFO = 0x35168         # server: n, n records of 152 bytes
REQ_FACE = 0x3516C            # both: emote id, seat, kind (0 small, 1 big, 2+ a package's)
SEAT_GIFTS = 0x3516D          # server: n, n seat gift records of 44 bytes
FACE_PACKAGES_REQUEST = 0x3516E   # client: own seat
FACE_PACKAGES_EXPIRED = 0x3516F   # client: own seat
GIFT_USE = 0x35170            # client: item use (own seat, target seat, name[20], id, count)
PROP_USE = 0x35171            # client: item use
PACKAGE_GIFT = 0x35172        # client: item use
FACE_PACKAGES = 0x8003516E    # server: seat, n, n records (u32 id, char[32] expiry)
FACE_PACKAGES_EXPIRE = 0x8003516F  # server: seat, the time now as text
GIFT_BROADCAST = 0x80035170   # server: giver, receiver, name[20], gift id, record, fly only, count
PROP_BROADCAST = 0x80035171   # server: user, target, name[20], prop id, count
PACKAGE_BROADCAST = 0x80035172     # server: giver, receiver, name[20], package id, expiry[30], count
NOT_SEATED = 0xFFFFFFFF
OWN_SEAT = 0x35169            # server: own seat
TABLE_STATE = 0x3516A         # server: spectator flag, 4 ready, 4 seated
FLORA = 0x35167               # server: seat, level, health, maximum, char[20], animate
UPGRADE_ASK = 0x3516B         # client: u16 page (1 levels, 2 records), u16 0, seat
HIGH_FAN = 0x8003516B         # server (code 1): u16 page, u16 n, n entries of 28 bytes

# Option flags of a hand update.
OPT_CHI, OPT_PENG, OPT_GANG, OPT_LISTEN, OPT_WIN, OPT_OWN_TURN, OPT_FLOWER = (
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40)

# Meld types of meld records.
MELD_CHOW, MELD_PUNG, MELD_PAIR, MELD_KONG, MELD_CONCEALED_KONG, MELD_KNITTED, MELD_WILD = (
    1, 2, 3, 4, 5, 6, 7)

# Draw kinds of 0x35117 (this server's choice): a turn's draw, a flower
# replacement, a kong replacement.
DRAW_TURN, DRAW_FLOWER, DRAW_KONG = 2, 1, 4

# Kong flags of a server 0x3511B.
KONG_FROM_DISCARD, KONG_CONCEALED, KONG_ADDED = 0, 0x01, 0x02
# Kong modes of a client 0x3511B.
GANG_MODE_DISCARD, GANG_MODE_CONCEALED, GANG_MODE_ADDED = 0, 1, 2

# Sizes.
LOGIN_BODY = 108
LOGIN_RECORD = 48
PLAYER_RECORD = 152
GAME_INFO_BODY = 200
WIN_BODY = 508
TILE_RECORD = 12
MELD_RECORD = 52
FAN_RESULT = 1124
HAND_RESULT_BODY = 2812

# --- fixed layouts ----------------------------------------------------------
# (name, format, offset)
# The item use the client sends for a gift, a prop or a face package.
ITEM_USE = [("seat", "I", 0), ("target", "I", 4), ("name", "20s", 8), ("item", "I", 28), ("count", "I", 32)]


def seat_gifts_body(records):
    """0x3516D: (seat, gift id, price) records, their last 32 bytes zero."""
    body = struct.pack("<I", len(records))
    for seat, gift, price in records:
        body += struct.pack("<III", seat, gift, price) + bytes(32)
    return body


def face_packages_body(seat, packages):
    """0x8003516E: (package id, expiry text) records."""
    body = struct.pack("<II", seat, len(packages))
    for pid, expiry in packages:
        body += struct.pack("<I32s", pid, expiry.encode("gbk"))
    return body


LAYOUT = {
    LOGIN: [("user", "20s", 0), ("text6", "40s", 20), ("text4", "40s", 60),
            ("number5", "H", 100), ("seat", "H", 102), ("kind", "B", 104)],
    TRUSTEE_REQUEST: [("state", "I", 0), ("user", "20s", 4)],
    TRUSTEE_EXIT: [("user", "20s", 0)],
    CLOSE_PERMISSION: [("allowed", "I", 0)],
    TIP: [("caption", "128s", 0), ("message", "512s", 128), ("width", "I", 640), ("height", "I", 644)],
    TRUSTEE_NOTICE: [("kind", "H", 0), ("values", "H", 2), ("user", "20s", 4)],
    TRUSTEE_QUIT: [("user", "20s", 0)],
    READY: [("seat", "I", 0), ("watchable", "I", 4), ("zero", "I", 8),
            ("fans_version", "I", 12), ("fans_checksum", "i", 16), ("rule_version", "I", 20)],
    # The offer packs the highest index m (bits 0..7), the current index c
    # (8..15) and the base multiple b (16..31) in word 1 ("value"); the client's
    # answer has the chosen index there and 0 in word 2.
    MULTIPLE: [("seat", "I", 0), ("value", "I", 4), ("seconds", "I", 8)],
    MULTIPLE_OUTCOME: [("shift0", "I", 0), ("shift1", "I", 4), ("shift2", "I", 8), ("shift3", "I", 12),
                       ("base", "I", 16)],
    SEAT_READY: [("seat", "I", 0), ("word2", "I", 4), ("open_hand", "I", 8),
                 ("word4", "I", 12), ("banker", "I", 16), ("round0", "I", 20),
                 ("round1", "I", 24), ("round2", "I", 28), ("round3", "I", 32),
                 ("pending_score", "i", 36), ("next0", "I", 40), ("next1", "I", 44),
                 ("next2", "I", 48), ("next3", "I", 52)],
    SEATS: [("slot0", "I", 0), ("slot1", "I", 4), ("slot2", "I", 8), ("slot3", "I", 12),
            ("banker", "I", 16), ("claim_mask", "I", 20)],
    ROUND_WIND: [("wind", "I", 0)],
    HAND_STATE: [("in_hand", "I", 0), ("between_hands", "I", 4)],
    FAN_HELPER: [("show", "I", 0)],
    WATCHABLE: [("seat", "I", 0), ("watchable", "I", 4)],
    RESULT_ACK: [("seat", "I", 0), ("value", "I", 4)],
    WALLS: [("unused0", "I", 0), ("unused1", "I", 4), ("stacks0", "I", 8),
            ("stacks1", "I", 12), ("stacks2", "I", 16), ("stacks3", "I", 20)],
    DEAL_ACK: [("seat", "I", 0)],
    HAND_UPDATE: [("seat", "I", 0), ("state", "I", 4), ("flags", "I", 8), ("seconds", "I", 12)],
    PASS: [("seat", "I", 0), ("state", "I", 4), ("zero", "I", 8)],
    FLOWER: [("seat", "I", 0), ("state", "I", 4), ("code", "I", 8)],
    DISCARD: [("seat", "I", 0), ("state", "I", 4), ("code", "I", 8), ("mark", "I", 12)],
    DRAW: [("seat", "I", 0), ("kind", "I", 4), ("from_front", "I", 8), ("skip", "I", 12),
           ("code", "I", 16)],
    # Client chi/peng: claimed code, then the group's three codes. The server's
    # broadcast has the same shape (word 3 is 0).
    CHI: [("seat", "I", 0), ("state", "I", 4), ("claimed", "I", 8), ("c0", "I", 12),
          ("c1", "I", 16), ("c2", "I", 20)],
    PENG: [("seat", "I", 0), ("state", "I", 4), ("claimed", "I", 8), ("c0", "I", 12),
           ("c1", "I", 16), ("c2", "I", 20)],
    # Client gang: first code, mode, four codes. Server gang: code, kong flags,
    # four codes.
    GANG: [("seat", "I", 0), ("state", "I", 4), ("code", "I", 8), ("mode", "I", 12),
           ("c0", "I", 16), ("c1", "I", 20), ("c2", "I", 24), ("c3", "I", 28)],
    # Client: seat, state, the discard, the two setup choices. Server: the
    # same with the listen state at 20.
    LISTEN: [("seat", "I", 0), ("state", "I", 4), ("code", "I", 8), ("self_draw_only", "I", 12),
             ("kong_allowed", "I", 16), ("listen", "I", 20), ("spare", "I", 24)],
    WIN: [("seat", "I", 0), ("state", "I", 4), ("source", "I", 8), ("code", "I", 12),
          ("shape", "i", 16), ("meld_count", "I", 20), ("exposed_count", "I", 24)],
    WIN_SHOW: [("winner", "I", 0), ("source", "I", 4), ("code", "I", 8), ("flags", "I", 12),
               ("kind", "I", 16), ("n", "I", 20), ("duration", "I", 24)],
    MOOD: [("seat", "I", 0), ("show", "I", 4), ("mood", "I", 8), ("text", "64s", 12)],
    PHRASE: [("seat", "I", 0), ("user", "20s", 4), ("value", "I", 24), ("zero", "I", 28), ("phrase", "I", 32)],
    UPGRADE_ASK: [("page", "H", 0), ("zero", "H", 2), ("seat", "I", 4)],
    FLORA: [("seat", "I", 0), ("level", "I", 4), ("health", "I", 8), ("maximum", "I", 12),
            ("text", "20s", 16), ("animate", "I", 36)],
    CHAT_COMMAND: [("user", "20s", 0), ("text", "64s", 20)],
    REQ_FACE: [("emote", "I", 0), ("seat", "I", 4), ("kind", "I", 8)],
    FACE_PACKAGES_REQUEST: [("seat", "I", 0)],
    FACE_PACKAGES_EXPIRED: [("seat", "I", 0)],
    GIFT_USE: ITEM_USE,
    PROP_USE: ITEM_USE,
    PACKAGE_GIFT: ITEM_USE,
    GIFT_BROADCAST: [("giver", "I", 0), ("receiver", "I", 4), ("name", "20s", 8), ("gift", "I", 28),
                     ("r_seat", "I", 32), ("r_gift", "I", 36), ("r_price", "I", 40), ("r_rest", "32s", 44),
                     ("fly_only", "I", 76), ("count", "I", 80)],
    PROP_BROADCAST: [("user", "I", 0), ("target", "I", 4), ("name", "20s", 8), ("prop", "I", 28),
                     ("count", "I", 32)],
    PACKAGE_BROADCAST: [("giver", "I", 0), ("receiver", "I", 4), ("name", "20s", 8), ("package", "I", 28),
                        ("expiry", "30s", 32), ("count", "I", 64)],
    GAME_UI: [("sub", "I", 0)],
    SEAT_TIP: [("seat", "I", 0), ("kind", "I", 4)],
    AWARD: [("seat", "I", 0), ("amount", "I", 8), ("kind", "I", 12), ("value", "I", 16)],
    OWN_SEAT: [("seat", "I", 0)],
    SEAT_CHANGE: [("zero", "I", 0), ("seat", "B", 4), ("mode", "I", 8)],
}

# Body lengths the client must use for what it sends (None: any length).
CLIENT_LENGTH = {
    LOGIN: LOGIN_BODY, KEEP_ALIVE: 0, DISCONNECT: 0, FIRST_REQUEST: 0,
    TRUSTEE_REQUEST: 24, READY: 24, WATCHABLE: 8, RESULT_ACK: 8, DEAL_ACK: 4,
    PASS: 12, FLOWER: 12, DISCARD: 16, LISTEN: 28, CHI: 24, PENG: 24, GANG: 32,
    WIN: WIN_BODY, MOOD: 76, SEAT_CHANGE: 12, KICK: 24, STATE_ANSWER: 636,
    TRUSTEE_EXIT: None, CHARGE_REPLY: None, BOX_ANSWER: None, GAME_UI: 8, CHAT_COMMAND: 84, PHRASE: 36, 0x35122: 12, UPGRADE_ASK: 8,
    REQ_FACE: 12, FACE_PACKAGES_REQUEST: 4, FACE_PACKAGES_EXPIRED: 4, GIFT_USE: 36, PROP_USE: 36,
    PACKAGE_GIFT: 36, MULTIPLE: 12,
}

# Word offsets of the game information (0x35102) that this server fills.
INFO_RULES = 32          # 0x02 listen analysis, 0x04 minimum points enforced,
                         # 0x20 the client reports ready at once, 0x100 clear:
                         # no queued first dice throw (set: the client plays
                         # the throws one after another and then answers a
                         # multiple offer)
INFO_RULE_FLAGS = 33     # also given to the judge; 0x200 would mean double wins
INFO_PANEL_A = 34
INFO_PANEL_B = 35
INFO_TRUSTEE_BUTTON = 36  # 1 enables the trustee button
INFO_MIN_POINTS = 37
INFO_PANEL_TEXT = 64     # byte offset of the table panel's text
INFO_SEAT_PANEL = 41     # four words: the seats marked ready in the game object
INFO_READY_MARKS = 45    # four words: the seats' ready marks on the table
INFO_WATCH_CONTROL = 49  # non-zero keeps the watch control

# Offsets of the hand result (0x35108) body.
RESULT = {
    "drawn": 0, "winner0": 4, "winner1": 8, "source0": 12, "source1": 16,
    "code0": 20, "code1": 24, "shown_first": 28, "score": 32, "total": 48,
    "value18": 64, "level": 80, "value26": 96, "records": 112, "hand_count": 192,
    "hand_codes": 208, "countdown": 528, "start_delay": 532, "fans0": 536,
    "fans1": 536 + FAN_RESULT, "round_end0": 2804, "round_end1": 2808,
}

# Word indexes of a fan result.
FR_TOTAL, FR_COUNTS, FR_SHAPE, FR_MELDS, FR_TILES, FR_GROUPS = 0, 1, 129, 130, 208, 250
FR_WIN_CODE, FR_FLOWERS, FR_FLOWER_COUNT, FR_ROUND_WIND, FR_SEAT_WIND = 251, 252, 276, 277, 278
FR_EXPOSED, FR_WIN_FLAGS = 279, 280


def pack(msg_id, **values):
    """Body for a fixed layout; unnamed fields and gaps are zero."""
    fields = LAYOUT[msg_id]
    size = max(off + struct.calcsize("<" + fmt) for _, fmt, off in fields)
    body = bytearray(size)
    for name, fmt, off in fields:
        value = values.pop(name, 0)
        if fmt.endswith("s") and isinstance(value, str):
            value = value.encode("gbk")
        struct.pack_into("<" + fmt, body, off, value)
    if values:
        raise KeyError("fields not in the layout of 0x%X: %s" % (msg_id, sorted(values)))
    return bytes(body)


def unpack(msg_id, body):
    """Dict of the layout's fields; ValueError when the body is too short."""
    out = {}
    for name, fmt, off in LAYOUT[msg_id]:
        if off + struct.calcsize("<" + fmt) > len(body):
            raise ValueError("body of 0x%X is %d bytes, too short for %s at %d"
                             % (msg_id, len(body), name, off))
        value = struct.unpack_from("<" + fmt, body, off)[0]
        if fmt.endswith("s"):
            value = cstring(value)
        out[name] = value
    return out


def cstring(raw):
    """Text of a zero-terminated field, decoded from GBK."""
    raw = raw.split(b"\0", 1)[0]
    return raw.decode("gbk", errors="replace")


def fixed_text(text, size):
    raw = text.encode("gbk")[:size - 1]
    return raw + b"\0" * (size - len(raw))


def words(*values):
    return struct.pack("<%dI" % len(values), *[v & 0xFFFFFFFF for v in values])


# --- variable bodies ----------------------------------------------------------

def login_reply_body(records, code_page=936):
    """u16 count, u16 code page, 48-byte records {u32 value (code page in the
    high half, 0 = local), name at 4, text at 24}, then two empty extras."""
    body = struct.pack("<HH", len(records), code_page)
    for value, user, text in records:
        rec = struct.pack("<I", value & 0xFFFF) + fixed_text(user, 20) + fixed_text(text, 24)
        body += rec
    return body + words(0, 0)


def game_object_body(players, rule_flags, deal_take, deal_rounds, jump, wild_mode):
    """The eight init words: reserved, player count, rule flags, reserved,
    deal take, deal rounds, jump count, wild mode."""
    return words(0, players, rule_flags, 0, deal_take, deal_rounds, jump, wild_mode)


def game_info_body(rules, min_points, panel_text="", trustee_button=1, watch_control=True, ready=(0, 0, 0, 0)):
    w = [0] * (GAME_INFO_BODY // 4)
    for seat, mark in enumerate(ready):
        w[INFO_SEAT_PANEL + seat] = w[INFO_READY_MARKS + seat] = 1 if mark else 0
    w[INFO_RULES] = rules
    w[INFO_TRUSTEE_BUTTON] = trustee_button
    w[INFO_MIN_POINTS] = min_points
    w[INFO_WATCH_CONTROL] = 1 if watch_control else 0
    body = bytearray(words(*w))
    text = fixed_text(panel_text, 64)
    body[INFO_PANEL_TEXT:INFO_PANEL_TEXT + 64] = text
    return bytes(body)


def fans_list_body(version, checksum, data):
    return struct.pack("<Ii", version, checksum) + data


def table_state_body(spectator, ready, seated):
    return words(spectator, *ready, *seated)


def player_info_body(players):
    """players: list of (seat, user, nick, value). Each 152-byte entry holds the
    144-byte information record (name, nickname, values, mood id -1 at word
    18, seat id at word 36 of the record space) then u32 seat and u32 value."""
    body = words(len(players))
    for seat, user, nick, value in players:
        rec = bytearray(PLAYER_RECORD)
        rec[0:20] = fixed_text(user, 20)
        rec[20:40] = fixed_text(nick, 20)
        struct.pack_into("<i", rec, 72, -1)        # mood id: none
        struct.pack_into("<I", rec, 144, seat)
        struct.pack_into("<I", rec, 148, value)
        body += bytes(rec)
    return body


def high_fan_body(page, rows):
    """rows: list of (kind, value, time, text); each entry is u16 kind, u16
    value, u32 time (seconds since 1970) and a 20-byte text."""
    body = struct.pack("<HH", page, len(rows))
    for kind, value, when, text in rows:
        body += struct.pack("<HHI", kind, value, when) + fixed_text(text, 20)
    return body


def dice_body(seat, dice, flags=0):
    return words(seat, flags, len(dice) & 0xF, *dice)


def deal_body(dice_seat, dice_total, codes):
    return words(dice_seat, dice_total, len(codes), *codes)


def chi_peng_body(seat, claimed, codes, state=0):
    return words(seat, state, claimed, *codes)


def gang_body(seat, code_, flags, codes, state=0):
    return words(seat, state, code_, flags, *codes)


def win_show_body(winner, source, code_, flags, kind, hand_codes=(), duration=0):
    return words(winner, source, code_, flags, kind, len(hand_codes), duration, *hand_codes)


def seat_changed_body(seat, spectator, text=""):
    """u8 own seat (in a u32), u32 spectator flag, zero-terminated text."""
    return words(seat & 0xFF, spectator) + fixed_text(text, len(text.encode("gbk")) + 1)


def server_box_body(text, style=0x30, countdown=0):
    """A notice box given as text: string id 0, then the zero-terminated text."""
    return words(0, style, countdown) + fixed_text(text, len(text.encode("gbk")) + 1)


def box_request_body(echo, text, style=0x21, countdown=0, wants_input=1):
    """A question box the client answers with BOX_ANSWER: the echo value,
    a message-box style (default OK and Cancel with the question icon), a
    countdown, whether a field is shown, and the zero-terminated text."""
    return words(echo, style, countdown, wants_input) + fixed_text(text, len(text.encode("gbk")) + 1)


def server_close_body(text=""):
    return fixed_text(text, len(text.encode("gbk")) + 1)


def tile_record(c):
    if not c:
        return words(0, 0, 0)
    return words(c, (c >> 8) & 0xF, (c >> 4) & 0xF)


def meld_record(codes, meld_type):
    codes = list(codes) + [0] * (4 - len(codes))
    return b"".join(tile_record(c) for c in codes) + words(meld_type)


def parse_tile_record(body, off):
    return struct.unpack_from("<III", body, off)


def parse_meld_record(body, off):
    tiles = [parse_tile_record(body, off + 12 * i) for i in range(4)]
    meld_type = struct.unpack_from("<I", body, off + 48)[0]
    return tiles, meld_type


def parse_win(body):
    """The win declaration: fixed words, 6 meld records at 28 and 14 tile
    records at 340."""
    out = unpack(WIN, body)
    if len(body) < WIN_BODY:
        raise ValueError("win declaration of %d bytes, expected %d" % (len(body), WIN_BODY))
    out["melds"] = [parse_meld_record(body, 28 + MELD_RECORD * i) for i in range(6)]
    out["tiles"] = [parse_tile_record(body, 340 + TILE_RECORD * i) for i in range(14)]
    return out


def advert_body(advert_id, page1="", page2="", page3="", text="", a=0, b=0, kind=0, seconds=0, x=0, y=0,
                type_word=0x35101):
    """0x205 carrying an advert record: type word, advert id, A|B,
    kind|seconds, a word not read, x|y, the four string lengths, then the
    strings packed without terminators (GBK)."""
    strings = [t.encode("gbk") for t in (page1, page2, page3, text)]
    head = struct.pack("<6I", type_word, advert_id, (a << 16) | b, (kind << 16) | seconds, 0, (x << 16) | y)
    return head + bytes(len(t) for t in strings) + b"".join(strings)


def charge_notice_body(values, text, picture=b""):
    """577: the words a and b, the half-words c, d, e and the flag, the text
    and its terminator (GBK), then the picture's file bytes."""
    a, b, c, d, e, flag = values
    return struct.pack("<2I4H", a, b, c, d, e, flag) + text.encode("gbk") + b"\0" + picture


def solid_bmp(width, height, rgb):
    """A 24-bit .bmp file of one colour."""
    stride = (width * 3 + 3) & ~3
    row = bytes((rgb[2], rgb[1], rgb[0])) * width + b"\0" * (stride - width * 3)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels
