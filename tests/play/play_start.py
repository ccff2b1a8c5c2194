#!/usr/bin/env python3
"""The start button of a table that does not ready its seats by itself, in
Kelmora.exe under Wine against the table server, with real clicks on a
private Xvfb.

    play_start.py BIN_DIR OUT_DIR

The server's game information leaves auto-ready (flag 0x20) off, so the
client reports nothing until its player presses the start button: the
button must show once the table is set up, the client must send no ready
before the click, one click sends the ready 0x35103 and the button goes.
The computer seats are ready before the client: until the deal their
plates show the theme's ready mark and the client's own plate none; the
deal clears every mark. Each plate is the theme's framed picture
with the seat's avatar figure blended in and the name lines under it. The hand dealt then is the won hand of play_clicks.py, played to its end
with the same clicks and checks. Exit status 0 when every check holds, 1
otherwise.
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from play_clicks import (Play, check_seat_tip, check_start_sign, is_button, pixels, play,  # noqa: E402
                         theme_values, verify)

READY = 0x35103


class StartPlay(Play):
    def server_args(self):
        return super().server_args() + ["--no-auto-ready"]


def press_start(p):
    left, top, right, bottom = theme_values(p.bin, "rcMainButton0")[:4]
    shot = p.wait_pixel("0-start", left + 10, top + 10, is_button, 60)
    p.check(True, "the start button shows at %d,%d" % (left, top))
    # Between the hands: the computer seats' marks, none on the own plate.
    path = check_ready_marks(p, "0-ready-marks", [True, True, True, False],
                             "the seats ready before the deal show their marks, the own plate none")
    check_plates(p, path)
    # Nothing readies the seat while the button waits for the player: judged
    # once the marks show, as the seats' ready messages came after the
    # table data a seat readying by itself would answer.
    p.check(not any(e.get("dir") == "recv" and e.get("id") == READY for e in p.events_list()),
            "no ready is sent before the start button is pressed")
    p.click_for((left + right) // 2, (top + bottom) // 2, READY)
    p.check(True, "a click on the start button sends the ready 0x35103")
    try:
        p.wait_pixel("0-started", left + 10, top + 10, lambda c: not is_button(c), 20)
        gone = True
    except TimeoutError:
        gone = False
    p.check(gone, "the start button goes once the seat is ready")
    # The deal comes now: the start sign and the seat tip show a moment
    # only, so they are looked for before the marks.
    check_start_sign(p)
    p.wait_event("recv", 0x80035112, 30)
    check_seat_tip(p)
    check_ready_marks(p, "0-dealt-marks", [False] * 4, "the deal clears every seat's ready mark")
    return shot


def is_ready_mark(c):
    """The green of the theme's ready mark."""
    return abs(c[0] - 60) <= 12 and abs(c[1] - 160) <= 12 and abs(c[2] - 80) <= 12


def check_ready_marks(p, name, want, what):
    """Waits until the plates' ready marks (along the bottom of each name
    plate, by orientation; the own seat sits at 3) are as wanted, keeping
    the screenshot; checks the last one taken."""
    plates = [theme_values(p.bin, "rcAvatar%d" % v)[:4] for v in range(4)]

    def marked(path):
        return [sum(1 for c in pixels(path, left, bottom - 25, 89, 25) if is_ready_mark(c)) >= 30
                for left, _, _, bottom in plates]
    try:
        path = p.wait_for(what, lambda: (lambda pth: pth if marked(pth) == want else None)(p.shot(name)), 20)
    except TimeoutError:
        path = os.path.join(p.out, name + ".png")
    shown = marked(path)
    p.check(shown == want, "%s (%s)" % (what, shown))
    return path


def is_gilt(c):
    """The theme's gilt plate frame laid on the felt."""
    return c[0] >= 130 and c[0] > c[2] + 50 and c[1] >= 100


def is_figure(c):
    """The body of the avatar control's figure laid on the plate."""
    return c[2] > c[0] + 50 and c[2] > c[1] + 10


def is_name_text(c):
    """The plate's name line, 0xC1AB80."""
    return abs(c[0] - 0x80) <= 30 and abs(c[1] - 0xAB) <= 30 and abs(c[2] - 0xC1) <= 30


def check_plates(p, path):
    """Each seat's plate is the theme's framed picture with the seat's figure
    in it, blended on the table, and the side and top seats' name lines run
    under their plates."""
    for v in range(4):
        left, top, right, bottom = theme_values(p.bin, "rcAvatar%d" % v)[:4]
        frame = p.pixel(path, left + 2, (top + bottom) // 2)
        body = p.pixel(path, (left + right) // 2, top + 70)
        p.check(frame is not None and is_gilt(frame), "plate %d shows the theme's frame (%s)" % (v, frame))
        p.check(body is not None and is_figure(body), "plate %d shows the seat's figure (%s)" % (v, body))
        if v < 3:
            text = sum(1 for c in pixels(path, left, bottom + 2, right - left, 32) if is_name_text(c))
            p.check(text >= 10, "plate %d has its name lines under it (%d pixels)" % (v, text))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    p = StartPlay(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    started = time.monotonic()
    try:
        p.start()
        press_start(p)
        play(p, opening=False)
        verify(p)
    except Exception as e:  # a step that never came
        p.check(False, "the hand ran to its end (%s: %s)" % (type(e).__name__, e))
        try:
            p.shot("failure")
        except Exception:
            pass
    finally:
        p.stop()
    print("%d failure(s) in %.0f s; screenshots in %s" % (len(p.failures), time.monotonic() - started, p.out))
    return 1 if p.failures else 0


if __name__ == "__main__":
    sys.exit(main())
