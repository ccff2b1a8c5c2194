#!/usr/bin/env python3
"""End-to-end ready hand of the table play under Wine against the test
table server: the listen button offered on the banker's first turn, pressed
with the mouse, the north wind picked as the discard that goes with the
declaration, and the drawn east wind then declared a win by the client on
its own, as a declared ready hand does.

    e2e_listen.py TABLE_CLIENT_EXE OUT_DIR
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from e2e_table import run_script  # noqa: E402
from won_hand import BUTTON_RED, first  # noqa: E402

NORTH, EAST = 0x331, 0x302

# Seat 0 (banker) holds 123m 456s 789p, the red-dragon pung, the east and
# the north wind: throwing the north wind leaves it waiting on the east,
# which it draws after one round of discards nobody can use.
READY_WALL = {
    "dice": [3, 4],
    "hands": {
        "0": ["0x001", "0x011", "0x021", "0x131", "0x141", "0x151", "0x261", "0x271", "0x281",
              "0x401", "0x402", "0x403", "0x301", "0x331"],
        "1": ["0x002", "0x003", "0x041", "0x042", "0x111", "0x112", "0x152", "0x282", "0x283",
              "0x311", "0x321", "0x411", "0x421"],
        "2": ["0x012", "0x013", "0x071", "0x072", "0x121", "0x122", "0x161", "0x201", "0x202",
              "0x312", "0x322", "0x412", "0x422"],
        "3": ["0x031", "0x032", "0x081", "0x082", "0x132", "0x133", "0x171", "0x241", "0x242",
              "0x313", "0x323", "0x413", "0x423"],
    },
    "draws": ["0x314", "0x414", "0x424", "0x302"],
}


def play(run):
    i, _ = run.wait_line(r"^SEND 0x80035112", timeout=120)
    i, line = run.wait_line(r"^BUTTON 10 at (\d+),(\d+)", after=i, timeout=40)
    bx, by = (int(v) for v in re.search(r"at (\d+),(\d+)", line).groups())
    hand_line = next(n for n in range(i, -1, -1) if run.log_lines()[n].startswith("HAND 0x"))
    _, hand = run.hand_after(hand_line)
    north = hand.get(NORTH)
    run.check(north is not None and len(hand) == 14, "the banker's ready hand stands with the north wind")
    _, shown = run.shot_until("1-listen-offered", lambda path: run.pixel(path, bx + 30, by + 10) == BUTTON_RED)
    run.check(shown, "the listen button shows (1-listen-offered.png)")

    # The button, then, once the client has taken its press, the discard
    # that goes with the declaration.
    run.pointer.click(bx + 30, by + 16)
    i, _ = run.wait_line(r"^CLICK ", after=i)
    run.shot("2-listen-select")
    run.pointer.click(north[0] + 18, north[1] + 20)
    i, line = run.wait_line(r"^SEND 0x35118", after=i)
    run.check("len 28" in line, "the declaration is 28 bytes")
    i, _ = run.wait_line(r"^RECV 0x35118", after=i)
    _, gone = run.shot_until("3-declared", lambda path: run.pixel(path, bx + 30, by + 10) != BUTTON_RED)
    run.check(gone, "the listen button is gone once declared (3-declared.png)")

    # The drawn east wind wins without a click; the winner's hand is shown
    # face up while reading waits for the show.
    i, _ = run.wait_line(r"^SEND 0x3511C", after=i, timeout=40)
    _, line = run.wait_line(r"^RECV 0x8003511C len 84", after=i)
    run.shot("4-win-show")
    _, hand = run.hand_after(run.log_lines().index(line))
    run.check(EAST in hand and len(hand) == 14, "the winner's hand is shown with the drawn east wind")
    run.server.wait(timeout=60)


def verify_events(run):
    events = run.events_list()
    errors = [e for e in events if e.get("dir") == "error"]
    run.check(not errors, "the server logged no errors%s" % (": " + errors[0].get("text", "") if errors else ""))
    offer = next((e for e in events if e.get("dir") == "send" and e.get("id") == 0x35114
                  and e["fields"]["seat"] == 0), None)
    run.check(offer is not None and offer["fields"]["flags"] == 0x28, "the first turn offers a ready hand")
    sent = first(events, "recv", 0x35118)
    run.check(sent is not None and sent["fields"]["code"] == NORTH
              and sent["fields"]["state"] == offer["fields"]["state"],
              "the declaration names the clicked north wind and the offer's state word")
    told = first(events, "send", 0x35118)
    run.check(told is not None and told["fields"]["listen"] == 2, "the server declared the hand ready")
    discards = [e for e in events if e.get("dir") == "recv" and e.get("id") == 0x35116]
    run.check(not discards, "no discard of its own went with the declaration")
    win = first(events, "recv", 0x3511C)
    run.check(win is not None and win["fields"]["shape"] != -1 and win["fields"]["code"] == EAST,
              "the client declared the win on the drawn east wind by itself")
    run.check(run.server.returncode == 0, "the server ended the hand cleanly (exit %s)" % run.server.returncode)


if __name__ == "__main__":
    sys.exit(run_script(__doc__, play, verify_events, READY_WALL))
