#!/usr/bin/python3
"""Draws the seat state pictures of the resource DLL: the four badges an
avatar window puts in its corner (waiting, offline, trustee, left in
trustee), 14 x 14 each, and the hyperlink's hand cursor as raw planes (a
32 x 32 monochrome XOR plane, then its AND plane, rows of 4 bytes, the
most significant bit leftmost; hot spot at (6, 0)).
Deterministic: the same output directory gets the same bytes on every run.

    make_seat_badges.py OUTPUT_DIR
"""
import os
import sys

from PIL import Image, ImageDraw

SIZE = 14
WHITE = (255, 255, 255)
RIM = (40, 40, 40)


def disc(fill):
    img = Image.new("RGB", (SIZE, SIZE), WHITE)
    d = ImageDraw.Draw(img)
    d.ellipse([0, 0, SIZE - 1, SIZE - 1], fill=fill, outline=RIM)
    return img, d


def waiting():
    """A green disc with a tick."""
    img, d = disc((60, 170, 80))
    d.line([(3, 7), (6, 10), (10, 3)], fill=WHITE, width=2)
    return img


def offline():
    """A grey disc crossed out."""
    img, d = disc((140, 140, 140))
    d.line([(4, 4), (9, 9)], fill=WHITE, width=2)
    d.line([(9, 4), (4, 9)], fill=WHITE, width=2)
    return img


def trustee():
    """A blue disc with a small robot face."""
    img, d = disc((50, 110, 200))
    d.rectangle([3, 4, 10, 10], fill=WHITE)
    d.point([(5, 6), (8, 6)], fill=(50, 110, 200))
    d.line([(5, 8), (8, 8)], fill=(50, 110, 200))
    d.line([(6, 2), (7, 2)], fill=WHITE)
    return img


def left_in_trustee():
    """A red disc with an arrow leaving to the right."""
    img, d = disc((200, 60, 50))
    d.line([(3, 7), (10, 7)], fill=WHITE, width=2)
    d.line([(7, 4), (10, 7), (7, 10)], fill=WHITE, width=2)
    return img


def hand_cursor():
    """A pointing hand: its outline black, its inside white, the rest
    transparent."""
    shape = Image.new("1", (32, 32), 0)
    d = ImageDraw.Draw(shape)
    d.rectangle([5, 0, 8, 12], fill=1)            # the pointing finger
    d.rectangle([9, 7, 17, 12], fill=1)           # the folded fingers
    d.rectangle([1, 10, 4, 16], fill=1)           # the thumb
    d.rectangle([3, 12, 17, 21], fill=1)          # the palm
    d.rectangle([5, 22, 15, 24], fill=1)          # the wrist
    inside = Image.new("1", (32, 32), 0)
    px, ins = shape.load(), inside.load()
    for y in range(32):
        for x in range(32):
            if not px[x, y]:
                continue
            edge = any(not (0 <= x + dx < 32 and 0 <= y + dy < 32 and px[x + dx, y + dy])
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            ins[x, y] = 0 if edge else 1
    xor_plane, and_plane = bytearray(), bytearray()
    for y in range(32):
        for byte in range(4):
            x_bits = a_bits = 0
            for bit in range(8):
                x = byte * 8 + bit
                x_bits = (x_bits << 1) | (1 if ins[x, y] else 0)
                a_bits = (a_bits << 1) | (0 if px[x, y] else 1)
            xor_plane.append(x_bits)
            and_plane.append(a_bits)
    return bytes(xor_plane + and_plane)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    badges = {"badge_waiting": waiting(), "badge_offline": offline(), "badge_trustee": trustee(),
              "badge_left": left_in_trustee()}
    for name, img in badges.items():
        img.save(os.path.join(out, name + ".bmp"), "BMP")
    with open(os.path.join(out, "hand_cursor.bin"), "wb") as f:
        f.write(hand_cursor())


if __name__ == "__main__":
    main()
