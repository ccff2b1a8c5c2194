#!/usr/bin/python3
"""Draws the tip window's frame for the resource DLL: ten bitmaps in the
order the frame dialog takes them (caption left, middle and right, left and
right edge, bottom left, bottom edge, bottom right, background, and the
close box as a strip of 4 states). The outer corner pixels of the four
corner pictures are the key colour, so the window's region rounds them.
Deterministic: the same output directory gets the same bytes on every run.

    make_tip_frame.py OUTPUT_DIR
"""
import os
import sys

from PIL import Image, ImageDraw

KEY = (255, 0, 255)
CAPTION_TOP = (120, 178, 232)
CAPTION_BOTTOM = (64, 124, 196)
EDGE = (64, 124, 196)
OUTLINE = (30, 70, 130)
BACK = (244, 248, 252)
CAPTION_H = 28
CORNER = 12
EDGE_W = 4
BOTTOM_H = 6
CLOSE = 16

NAMES = ["tip_caption_left", "tip_caption_middle", "tip_caption_right", "tip_edge_left", "tip_edge_right",
         "tip_bottom_left", "tip_bottom_edge", "tip_bottom_right", "tip_background", "tip_close"]


def caption_strip(width):
    img = Image.new("RGB", (width, CAPTION_H))
    d = ImageDraw.Draw(img)
    for y in range(CAPTION_H):
        t = y / (CAPTION_H - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(CAPTION_TOP, CAPTION_BOTTOM))
        d.line([(0, y), (width - 1, y)], fill=colour)
    d.line([(0, 0), (width - 1, 0)], fill=OUTLINE)
    return img


def round_corner(img, corner_x, corner_y, radius):
    """Keys the pixels outside a quarter circle at the given corner."""
    w, h = img.size
    px = img.load()
    cx = radius if corner_x == 0 else w - 1 - radius
    cy = radius if corner_y == 0 else h - 1 - radius
    for y in range(h):
        for x in range(w):
            outside_x = x < cx if corner_x == 0 else x > cx
            outside_y = y < cy if corner_y == 0 else y > cy
            if outside_x and outside_y and (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
                px[x, y] = KEY


def caption_corner(right):
    img = caption_strip(CORNER)
    d = ImageDraw.Draw(img)
    x = CORNER - 1 if right else 0
    d.line([(x, 0), (x, CAPTION_H - 1)], fill=OUTLINE)
    round_corner(img, CORNER - 1 if right else 0, 0, 5)
    return img


def edge(right):
    img = Image.new("RGB", (EDGE_W, 8), EDGE)
    d = ImageDraw.Draw(img)
    x = EDGE_W - 1 if right else 0
    d.line([(x, 0), (x, 7)], fill=OUTLINE)
    return img


def bottom(kind):
    width = 8 if kind == "edge" else CORNER
    img = Image.new("RGB", (width, BOTTOM_H), EDGE)
    d = ImageDraw.Draw(img)
    d.line([(0, BOTTOM_H - 1), (width - 1, BOTTOM_H - 1)], fill=OUTLINE)
    if kind == "left":
        d.line([(0, 0), (0, BOTTOM_H - 1)], fill=OUTLINE)
        round_corner(img, 0, 1, 3)
    elif kind == "right":
        d.line([(width - 1, 0), (width - 1, BOTTOM_H - 1)], fill=OUTLINE)
        round_corner(img, 1, 1, 3)
    return img


def close_strip():
    img = Image.new("RGB", (CLOSE * 4, CLOSE), KEY)
    d = ImageDraw.Draw(img)
    fills = [(90, 140, 210), (220, 90, 70), (170, 50, 40), (150, 150, 150)]
    for i, fill in enumerate(fills):
        x = i * CLOSE
        d.rectangle([x + 1, 1, x + CLOSE - 2, CLOSE - 2], fill=fill, outline=(255, 255, 255))
        d.line([(x + 5, 5), (x + CLOSE - 6, CLOSE - 6)], fill=(255, 255, 255), width=2)
        d.line([(x + CLOSE - 6, 5), (x + 5, CLOSE - 6)], fill=(255, 255, 255), width=2)
    return img


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    images = [
        caption_corner(False), caption_strip(8), caption_corner(True), edge(False), edge(True),
        bottom("left"), bottom("edge"), bottom("right"), Image.new("RGB", (16, 16), BACK), close_strip(),
    ]
    for name, img in zip(NAMES, images):
        img.convert("RGB").save(os.path.join(out, name + ".bmp"), "BMP")


if __name__ == "__main__":
    main()
