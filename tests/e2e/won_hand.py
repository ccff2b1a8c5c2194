"""The stacked won hand both end-to-end table scripts play with the mouse
(the test table client's and Kelmora.exe's): its wall, the colours its
screenshots are sampled for, and the checks of the server's event log that
the hand went as dealt.
"""

# Seat 0 is the banker. Its first discard is the north wind; seat 1 then
# draws and throws the third red dragon, which seat 0 pengs; seat 0 throws
# the west wind; seats 1-3 draw and throw honours seat 0 cannot use; seat 0
# draws the east wind that completes 123m 456p 789s, east pair and the
# red-dragon pung.
WALL = {
    "dice": [3, 4],
    "hands": {
        "0": ["0x001", "0x011", "0x021", "0x231", "0x241", "0x251", "0x161", "0x171", "0x181",
              "0x401", "0x402", "0x301", "0x331", "0x321"],
        "1": ["0x012", "0x022", "0x032", "0x042", "0x052", "0x062", "0x112", "0x122", "0x132",
              "0x142", "0x152", "0x162", "0x172"],
        "2": ["0x013", "0x023", "0x033", "0x043", "0x053", "0x063", "0x113", "0x123", "0x133",
              "0x143", "0x153", "0x163", "0x173"],
        "3": ["0x014", "0x024", "0x034", "0x044", "0x054", "0x064", "0x114", "0x124", "0x134",
              "0x144", "0x154", "0x164", "0x174"],
    },
    "draws": ["0x403", "0x311", "0x412", "0x422", "0x303"],
}

BUTTON_RED = (200, 60, 40)


def is_table(p):
    """The theme's green baize (or the plain table's green)."""
    return p is not None and p[1] > p[0] + 20 and p[1] > p[2] + 10


def is_tile_face(p):
    """The light front of a face-up tile."""
    return p is not None and min(p) >= 200


NORTH, WEST, RED = 0x331, 0x321, 0x403


def first(events, direction, msg_id):
    return next((e for e in events if e.get("dir") == direction and e.get("id") == msg_id), None)


def check_events(events, check):
    """The hand as the server logged it; check(ok, what) records each."""
    errors = [e for e in events if e.get("dir") == "error"]
    check(not errors, "the server logged no errors%s" % (": " + errors[0].get("text", "") if errors else ""))
    ack = first(events, "recv", 0x80035112)
    check(ack is not None and ack["fields"]["seat"] == 0 and ack["len"] == 4,
          "the deal was acknowledged for the own seat")
    discards = [e["fields"]["code"] for e in events if e.get("dir") == "recv" and e.get("id") == 0x35116]
    check(discards == [NORTH, WEST], "the clicked tiles were discarded (%s)" % ", ".join(hex(c) for c in discards))
    peng = first(events, "recv", 0x3511A)
    check(peng is not None and peng["fields"]["claimed"] == RED, "the peng claims the discarded red dragon")
    win = first(events, "recv", 0x3511C)
    check(win is not None and win["len"] == 508 and win["fields"]["shape"] != -1,
          "the win declaration carries a decomposition")
    shown = first(events, "send", 0x8003511C)
    check(shown is not None and shown.get("code") not in (None, 0), "the server accepted the win")
