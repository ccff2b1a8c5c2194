"""The tile folder: bodies, face sheets, marks and the dice, and the tile
picker's faces.
"""
import os

from PIL import Image, ImageDraw

from output import save_bmp
from paint import KEY, text_center


NUMERALS = "一二三四五六七八九"
WINDS = "东南西北"
DRAGONS = "中发白"
FLOWERS = "梅兰竹菊"
SEASONS = "春夏秋冬"


def draw_bamboo(d, box, n):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    if n == 1:
        # the bird of the one of bamboos
        d.ellipse([x0 + w * 0.2, y0 + h * 0.25, x0 + w * 0.8, y0 + h * 0.85], fill=(30, 130, 60))
        d.ellipse([x0 + w * 0.45, y0 + h * 0.1, x0 + w * 0.75, y0 + h * 0.38], fill=(200, 40, 30))
        return
    cols = 3 if n in (3, 5, 6, 7, 8, 9) else 2
    rows = (n + cols - 1) // cols
    sw, sh = w / cols, h / rows
    for i in range(n):
        r, c = divmod(i, cols)
        cx = x0 + sw * (c + 0.5)
        top, bot = y0 + sh * r + 1, y0 + sh * (r + 1) - 1
        col = (200, 40, 30) if (n in (5, 7, 9) and i == n // 2) else (30, 130, 60)
        d.rounded_rectangle([cx - sw * 0.18, top, cx + sw * 0.18, bot], radius=2, fill=col)
        d.line([(cx - sw * 0.18, (top + bot) / 2), (cx + sw * 0.18, (top + bot) / 2)], fill=(240, 240, 220), width=1)


DOT_LAYOUT = {
    1: [(0.5, 0.5)], 2: [(0.5, 0.25), (0.5, 0.75)], 3: [(0.22, 0.2), (0.5, 0.5), (0.78, 0.8)],
    4: [(0.28, 0.25), (0.72, 0.25), (0.28, 0.75), (0.72, 0.75)],
    5: [(0.25, 0.22), (0.75, 0.22), (0.5, 0.5), (0.25, 0.78), (0.75, 0.78)],
    6: [(0.3, 0.18), (0.7, 0.18), (0.3, 0.5), (0.7, 0.5), (0.3, 0.82), (0.7, 0.82)],
    7: [(0.2, 0.14), (0.5, 0.24), (0.8, 0.34), (0.3, 0.6), (0.7, 0.6), (0.3, 0.86), (0.7, 0.86)],
    8: [(0.3, 0.12), (0.7, 0.12), (0.3, 0.37), (0.7, 0.37), (0.3, 0.63), (0.7, 0.63), (0.3, 0.88), (0.7, 0.88)],
    9: [(x, y) for y in (0.18, 0.5, 0.82) for x in (0.2, 0.5, 0.8)],
}


def draw_dots(d, box, n):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    r = min(w, h) * (0.36 if n == 1 else 0.13 if n <= 6 else 0.11)
    for i, (fx, fy) in enumerate(DOT_LAYOUT[n]):
        cx, cy = x0 + w * fx, y0 + h * fy
        outer = (30, 90, 170) if (i + n) % 2 else (200, 40, 30)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=outer)
        d.ellipse([cx - r * 0.45, cy - r * 0.45, cx + r * 0.45, cy + r * 0.45], fill=(250, 246, 230))


def face_glyph(cw, ch, row, col):
    """One face: rows are characters, bamboos, dots, winds and dragons,
    flowers and seasons; columns the ranks."""
    img = Image.new("RGB", (cw, ch), (250, 248, 236))
    d = ImageDraw.Draw(img)
    big = max(8, int(min(cw, ch * 0.75) * 0.9))
    if row == 0:
        text_center(d, (0, 0, cw, ch // 2 + 1), NUMERALS[col], max(8, ch // 2 - 1), (20, 30, 110))
        text_center(d, (0, ch // 2 - 1, cw, ch), "万", max(8, ch // 2 - 1), (190, 30, 30))
    elif row == 1:
        draw_bamboo(d, (2, 2, cw - 2, ch - 2), col + 1)
    elif row == 2:
        draw_dots(d, (1, 1, cw - 1, ch - 1), col + 1)
    elif row == 3:
        if col < 4:
            text_center(d, (0, 0, cw, ch), WINDS[col], big, (20, 30, 110))
        elif col == 4:
            text_center(d, (0, 0, cw, ch), "中", big, (200, 30, 30))
        elif col == 5:
            text_center(d, (0, 0, cw, ch), "发", big, (20, 130, 60))
        elif col == 6:
            m = max(2, cw // 6)
            d.rectangle([m, m, cw - m - 1, ch - m - 1], outline=(30, 90, 170), width=max(1, cw // 12))
    elif row == 4:
        if col < 8:
            name = (FLOWERS + SEASONS)[col]
            colour = (190, 40, 120) if col < 4 else (20, 120, 90)
            d.ellipse([2, 2, cw - 3, ch - 3], outline=colour, width=1)
            text_center(d, (0, 0, cw, ch), name, big, colour)
    return img


def face_sheet(cw, ch, rotate=0):
    """The 9 × 5 grid with a 1-pixel gap; `rotate` turns each glyph."""
    gw, gh = (ch, cw) if rotate in (90, 270) else (cw, ch)
    sheet = Image.new("RGB", (9 * cw + 8, 5 * ch + 4), KEY)
    for row in range(5):
        for col in range(9):
            g = face_glyph(gw, gh, row, col)
            if rotate:
                g = g.rotate(rotate, expand=True)
            sheet.paste(g, (col * (cw + 1), row * (ch + 1)))
    return sheet


def tile_body(w, h, face_up=True, depth=4, side="bottom", back=(30, 110, 80)):
    """A strip of four cells: body, mask, wild shade, disabled shade. The
    cells are black around the tile and the mask white, so that the tile
    goes onto the table by AND with the mask and OR with the cell."""
    strip = Image.new("RGB", (w * 4, h), (0, 0, 0))
    for cell in range(4):
        img = Image.new("RGB", (w, h), (0, 0, 0))
        d = ImageDraw.Draw(img)
        if side == "bottom":
            front, edge = [0, 0, w - 1, h - 1 - depth], [0, depth, w - 1, h - 1]
        elif side == "top":
            front, edge = [0, depth, w - 1, h - 1], [0, 0, w - 1, h - 1 - depth]
        elif side == "left":
            front, edge = [depth, 0, w - 1, h - 1], [0, 0, w - 1 - depth, h - 1]
        else:
            front, edge = [0, 0, w - 1 - depth, h - 1], [depth, 0, w - 1, h - 1]
        if cell == 1:
            # the mask: black where the tile is, white around it
            img = Image.new("RGB", (w, h), (255, 255, 255))
            d = ImageDraw.Draw(img)
            d.rounded_rectangle(edge, radius=4, fill=(0, 0, 0))
            d.rounded_rectangle(front, radius=4, fill=(0, 0, 0))
        else:
            d.rounded_rectangle(edge, radius=4, fill=back, outline=(12, 60, 40))
            if face_up:
                fill = {0: (250, 248, 236), 2: (255, 224, 140), 3: (170, 170, 170)}[cell]
            else:
                fill = {0: (46, 150, 108), 2: (240, 200, 100), 3: (120, 120, 120)}[cell]
            d.rounded_rectangle(front, radius=4, fill=fill, outline=(150, 140, 110))
            if not face_up and cell == 0:
                d.rounded_rectangle([front[0] + 3, front[1] + 3, front[2] - 3, front[3] - 3], radius=3,
                                    outline=(120, 210, 170))
        strip.paste(img, (cell * w, 0))
    return strip


def mark_strip(w, h):
    """The tile marks, two cells on the key colour: a tab pointing down into
    the tile's top, red for a highlighted discard (left) and orange for the
    tiles a choice would use (right). Small, so that the face stays
    readable under it."""
    img = Image.new("RGB", (w * 2, h), KEY)
    d = ImageDraw.Draw(img)
    for i, fill in enumerate(((220, 40, 30), (255, 140, 0))):
        x = i * w
        d.polygon([(x + 1, 0), (x + w - 2, 0), (x + w // 2 - 1, h - 1)], fill=fill, outline=(110, 40, 10))
    return img


# Tile kinds: (body width, body height, face up, depth side, face cell, face rotation)
TILE_KINDS = {
    0: (22, 32, False, "right", None, 0),     # left seat, standing (back seen from the side)
    1: (26, 38, False, "bottom", None, 0),    # top seat, standing
    2: (22, 32, False, "left", None, 0),      # right seat, standing
    3: (32, 46, True, "bottom", (26, 34), 0),  # own hand and the large current tile
    4: (34, 28, True, "right", (24, 20), 270),  # left seat, laid face up
    5: (26, 36, True, "bottom", (20, 26), 180),  # top seat, laid face up
    7: (24, 34, True, "bottom", (20, 26), 0),  # own seat, laid face up
    8: (34, 28, False, "right", None, 0),
    9: (26, 36, False, "bottom", None, 0),
    11: (24, 34, False, "bottom", None, 0),   # own seat, laid face down
    12: (30, 22, False, "right", None, 0),    # side walls
    13: (24, 32, False, "bottom", None, 0),   # top and bottom walls
    16: (30, 24, True, "right", None, 0),     # side discards (faces of kind 4), over clear rows
    17: (24, 40, True, "bottom", None, 0),    # top and bottom discards, indicator, melds (a thick edge)
}
FACE_SHEETS = {3: (26, 34, 0), 4: (24, 20, 270), 5: (20, 26, 180), 6: (24, 20, 90), 7: (20, 26, 0),
               19: (20, 26, 0)}


# The edge below a body's face, where it is deeper than the usual 4 px: the
# top and own seats' discards lie in rows that step by the body's height
# less the kind's step (12), so the next row covers the lower 12 px of a
# tile. Those 12 px are the tile's edge, and every face in the river shows
# whole.
EDGES = {17: 12}


# Clear rows under a body: a side seat's discards step along their column
# by the body's height less the kind's step (12), so with these rows each
# place is a whole tile apart and every face in the column reads whole.
CLEAR_ROWS = {16: 12}


def with_clear_rows(strip, w, rows):
    """The body strip over `rows` more rows of table: black in the body and
    shade cells, white (the table shows) in the mask cell."""
    out = Image.new("RGB", (strip.width, strip.height + rows), (0, 0, 0))
    out.paste(strip, (0, 0))
    ImageDraw.Draw(out).rectangle([w, strip.height, 2 * w - 1, strip.height + rows - 1], fill=(255, 255, 255))
    return out


def make_tiles(out):
    tile = os.path.join(out, "tile")
    for k, (w, h, up, side, _, _) in TILE_KINDS.items():
        body = tile_body(w, h, up, EDGES.get(k, 4), side)
        if k in CLEAR_ROWS:
            body = with_clear_rows(body, w, CLEAR_ROWS[k])
        save_bmp(body, os.path.join(tile, "Ltilebody%d.bmp" % k))
    for k, (cw, ch, rot) in FACE_SHEETS.items():
        save_bmp(face_sheet(cw, ch, rot), os.path.join(tile, "Ltileface%d.bmp" % k))
    for n in ("l", "m"):
        save_bmp(mark_strip(20, 10), os.path.join(tile, "Lgaintilemark%s.bmp" % n))
    # dice: six faces, then fifteen tumbling cells (the die seen on an edge
    # or corner while it flies), each 33 × 33
    dice = Image.new("RGB", (33 * 21, 33), KEY)
    d = ImageDraw.Draw(dice)
    pips = {1: [(0.5, 0.5)], 2: [(0.25, 0.25), (0.75, 0.75)], 3: [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)],
            4: [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)],
            5: [(0.25, 0.25), (0.75, 0.25), (0.5, 0.5), (0.25, 0.75), (0.75, 0.75)],
            6: [(0.25, 0.2), (0.75, 0.2), (0.25, 0.5), (0.75, 0.5), (0.25, 0.8), (0.75, 0.8)]}
    for i in range(6):
        x = i * 33
        d.rounded_rectangle([x + 1, 1, x + 31, 31], radius=6, fill=(250, 250, 245), outline=(90, 90, 90))
        for fx, fy in pips[i + 1]:
            cx, cy = x + 1 + 30 * fx, 1 + 30 * fy
            r = 5 if i == 0 else 3
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(200, 30, 30) if i in (0, 3) else (20, 20, 20))
    for i in range(15):
        x, cx = (6 + i) * 33, (6 + i) * 33 + 16
        # a turned die: a diamond squashed by the turn, two faces' pips on it
        squash = 6 + (i % 5) * 2
        d.polygon([(cx, 1 + squash // 2), (x + 31, 16), (cx, 31 - squash // 2), (x + 1, 16)],
                  fill=(240, 240, 232), outline=(90, 90, 90))
        d.line([(cx, 1 + squash // 2), (cx, 31 - squash // 2)], fill=(160, 160, 150))
        for k in range(1 + i % 3):
            py = 11 + k * 4
            d.ellipse([cx - 8, py, cx - 5, py + 3], fill=(20, 20, 20))
            d.ellipse([cx + 5, py + 1, cx + 8, py + 4], fill=(200, 30, 30) if i % 2 else (20, 20, 20))
    save_bmp(dice, os.path.join(tile, "Dice.bmp"))


def pick_faces():
    """The modal tile picker's picture and the fan calculator's faces: three
    rows of nine 20 x 24 number faces, then the winds and dragons 20 x 23.
    The picker shows the picture as it is, so what no face covers is the
    wood of a tile rack, not the key colour."""
    img = Image.new("RGB", (180, 103), (92, 52, 24))
    for row in range(3):
        for col in range(9):
            img.paste(face_glyph(20, 24, row, col), (col * 20, row * 24))
    for col in range(7):
        img.paste(face_glyph(20, 23, 3, col), (col * 20, 72))
    return img
