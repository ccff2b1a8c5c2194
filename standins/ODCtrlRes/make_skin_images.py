#!/usr/bin/env python3
"""Writes the pictures and cursors of the stand-in skin resource DLL into
the given folder: plain-drawn strips and frames (BMP, 24 bits), and two
32 x 32 monochrome cursors."""
import struct
import sys
from pathlib import Path

KEY = (255, 0, 255)


def bmp(path, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    path.write_bytes(header + info + data)


def strip(frames, w, h, colours, keyed=True):
    """A strip of `frames` states, each framed and filled with its colour;
    the corner pixels are the key colour when `keyed`, else the frame's.
    Only a picture whose every use names a key may be keyed: the others
    would show the key colour itself."""
    def pixel(x, y):
        fx = x % w
        if keyed and (fx in (0, w - 1)) and (y in (0, h - 1)):
            return KEY
        c = colours[(x // w) % len(colours)]
        if fx in (0, w - 1) or y in (0, h - 1):
            return tuple(max(0, v - 80) for v in c)
        return c
    return frames * w, h, pixel


def flip(direction, back, fore, size=16):
    """A square arrow button: a triangle pointing left, right, up or down in
    `fore` on `back`, with a darker edge."""
    half = size // 2

    def pixel(x, y):
        if x in (0, size - 1) or y in (0, size - 1):
            return tuple(max(0, v - 80) for v in back)
        along, across = {"left": (x, y), "right": (size - 1 - x, y),
                         "up": (y, x), "down": (size - 1 - y, x)}[direction]
        if 4 <= along < 12 and abs(across - half + 0.5) <= along - 4:
            return fore
        return back
    return size, size, pixel


def push_button(face, edge, width=72, height=22):
    """One push-button picture: a face with a lighter top, a darker edge and
    key-coloured corners."""
    top = tuple(min(255, v + 40) for v in face)

    def pixel(x, y):
        corner = (x in (0, width - 1)) and (y in (0, height - 1))
        if corner:
            return KEY
        if x in (0, width - 1) or y in (0, height - 1):
            return edge
        return top if y < height // 3 else face
    return width, height, pixel


def check_box(checked, size=13):
    """A white box with a dark edge, ticked when checked."""
    ink = (30, 50, 90)

    def pixel(x, y):
        if x in (0, size - 1) or y in (0, size - 1):
            return ink
        if checked and 2 < x < size - 3 and abs(y - (x + 3 if x < 6 else 14 - x)) < 1.5 and y < size - 2:
            return ink
        return (255, 255, 255)
    return size, size, pixel


def radio_button(chosen, size=13):
    """A round button on the key colour, with a dot when chosen."""
    ink = (30, 50, 90)
    centre = (size - 1) / 2

    def pixel(x, y):
        d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
        if d > centre + 0.5:
            return KEY
        if d > centre - 1:
            return ink
        if chosen and d < 2.6:
            return ink
        return (255, 255, 255)
    return size, size, pixel


def cursor(path, hot, arrow):
    size = 32
    xor = bytearray(size * 4)
    andm = bytearray(b"\xff" * (size * 4))
    for y in range(size):
        for x in range(size):
            inside = arrow(x, y)
            if inside:
                row = size - 1 - y
                andm[row * 4 + x // 8] &= ~(0x80 >> (x % 8)) & 0xFF
                if inside == 2:
                    xor[row * 4 + x // 8] |= 0x80 >> (x % 8)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = b"\0\0\0\0\xff\xff\xff\0"
    image = info + palette + bytes(xor) + bytes(andm)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot[0], hot[1], len(image), 22)
    path.write_bytes(struct.pack("<HHH", 0, 2, 1) + entry + image)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    blue, light, dark, grey = (70, 110, 170), (150, 190, 230), (30, 50, 90), (160, 160, 160)
    # Button states: normal, hover, pressed, disabled.
    bmp(out / "button.bmp", *strip(4, 16, 16, [blue, light, dark, grey]))
    bmp(out / "check.bmp", *strip(4, 13, 13, [light, blue, dark, grey]))
    bmp(out / "radio.bmp", *strip(4, 13, 13, [light, blue, dark, grey]))
    # The combo boxes hand their drop buttons these with no key.
    bmp(out / "dropbtn.bmp", *strip(4, 17, 17, [blue, light, dark, grey], keyed=False))
    # The scroll bars stretch their pieces opaque, so no key.
    bmp(out / "scroll.bmp", *strip(12, 13, 13, [blue, light, dark], keyed=False))
    bmp(out / "tab.bmp", *strip(2, 16, 20, [light, blue]))
    # The headers tile or stretch theirs opaque.
    bmp(out / "header.bmp", *strip(1, 16, 20, [blue], keyed=False))
    bmp(out / "progress.bmp", *strip(2, 8, 12, [grey, (240, 160, 40)], keyed=False))
    # Tiled round the dialogs and behind statics and edits with no key.
    bmp(out / "frame.bmp", *strip(1, 16, 16, [dark], keyed=False))
    bmp(out / "caption.bmp", *strip(1, 16, 24, [blue], keyed=False))
    bmp(out / "titlebtn.bmp", *strip(4, 16, 16, [blue, light, dark, grey]))
    bmp(out / "icons.bmp", *strip(4, 32, 32, [(230, 180, 40), (60, 140, 230), (60, 200, 90), (220, 50, 50)]))
    bmp(out / "wait.bmp", *strip(8, 32, 32, [blue, light], keyed=False))
    bmp(out / "menuedge.bmp", *strip(1, 8, 8, [dark], keyed=False))
    # The grid's background tile (a faint check) and its left, top and
    # top-left edge pictures.
    paper, ruled, edge = (255, 255, 255), (242, 245, 250), (212, 208, 200)
    bmp(out / "gridbk.bmp", 16, 16, lambda x, y: ruled if (x // 8 + y // 8) % 2 else paper)
    bmp(out / "gridedge_left.bmp", 2, 16, lambda x, y: edge)
    bmp(out / "gridedge_top.bmp", 16, 2, lambda x, y: edge)
    bmp(out / "gridedge_corner.bmp", 2, 2, lambda x, y: dark)
    # Single pictures of the push buttons (mouse in, mouse out), check boxes
    # and radio buttons.
    bmp(out / "btn_in.bmp", *push_button((110, 160, 220), dark))
    bmp(out / "btn_out.bmp", *push_button(blue, dark))
    bmp(out / "check_on.bmp", *check_box(True))
    bmp(out / "check_off.bmp", *check_box(False))
    bmp(out / "radio_on.bmp", *radio_button(True))
    bmp(out / "radio_off.bmp", *radio_button(False))
    # The tab control's scroll arrows, out (normal) and in (under the pointer).
    for direction in ("left", "right", "up", "down"):
        bmp(out / f"flip_{direction}_out.bmp", *flip(direction, blue, (255, 255, 255)))
        bmp(out / f"flip_{direction}_in.bmp", *flip(direction, light, dark))
    arrow = lambda x, y: 2 if (x <= y < 20 and x < 12) and (x == 0 or y == x or y == 19) else (1 if x <= y < 20 and x < 12 else 0)
    hand = lambda x, y: 2 if (6 <= x <= 9 and y < 24) or (6 <= x <= 20 and 12 <= y < 24) else 0
    cursor(out / "normal.cur", (0, 0), arrow)
    cursor(out / "link.cur", (7, 0), hand)


if __name__ == "__main__":
    main()
