#!/usr/bin/python3
"""Draws the Kelmora table theme: every image the theme store loads, the
layout file, Kelmora.ini and the tile folder. Deterministic: the same
output directory gets the same bytes on every run.

    make_theme.py OUTPUT_DIR
"""
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

THEME = "default"
KEY = (255, 0, 255)
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
W, H = 1024, 740

_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE, size)
    return _fonts[size]


def text_center(d, box, text, size, fill, stroke=0, stroke_fill=None):
    f = font(size)
    l, t, r, b = d.textbbox((0, 0), text, font=f, stroke_width=stroke)
    x = box[0] + (box[2] - box[0] - (r - l)) // 2 - l
    y = box[1] + (box[3] - box[1] - (b - t)) // 2 - t
    d.text((x, y), text, font=f, fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)


def save_bmp(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, "BMP")


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=False)


def save_gif(frames, path, duration=100):
    """Frames as RGB images; one shared palette, so the file has a global table."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet = Image.new("RGB", (frames[0].width, frames[0].height * len(frames)))
    for i, f in enumerate(frames):
        sheet.paste(f, (0, i * f.height))
    pal = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    qs = [f.quantize(palette=pal, dither=Image.Dither.NONE) for f in frames]
    qs[0].save(path, "GIF", save_all=True, append_images=qs[1:], duration=duration, loop=0, optimize=False,
               disposal=1)


def save_clip(path, ms):
    """An animation clip as the installation's animation player control
    plays it: "KELCLIP <milliseconds>"."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("KELCLIP %d\n" % ms)


def gradient(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))
    return img


def felt(w, h, seed=7):
    """A green baize with a soft vignette and fine fibres."""
    rnd = random.Random(seed)
    img = Image.new("RGB", (w, h), (22, 96, 58))
    px = img.load()
    cx, cy = w / 2, h / 2
    for y in range(h):
        for x in range(w):
            dx, dy = (x - cx) / cx, (y - cy) / cy
            v = 1.0 - 0.35 * (dx * dx + dy * dy)
            n = rnd.randint(-6, 6)
            px[x, y] = (max(0, int(22 * v) + n // 2), max(0, int(104 * v) + n), max(0, int(62 * v) + n // 2))
    return img


def panel(w, h, title=None, body=(246, 238, 214), edge=(120, 72, 30)):
    img = gradient(w, h, (252, 246, 228), body)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=edge, width=3)
    d.rectangle([4, 4, w - 5, h - 5], outline=(212, 170, 96), width=1)
    if title:
        bar = min(28, h // 3)
        d.rectangle([3, 3, w - 4, bar + 3], fill=(150, 36, 30))
        text_center(d, (3, 3, w - 4, bar + 3), title, max(10, bar - 10), (255, 236, 170))
    return img


def phrase_tip(w, h):
    # A dark box for the light phrase text, its corners keyed out.
    img = gradient(w, h, (52, 72, 112), (30, 42, 70))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=(200, 160, 80), width=2)
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        d.point((x, y), fill=KEY)
    return img


def plate_back(w, h, orientation):
    img = gradient(w, h, (70, 40, 30), (40, 22, 18))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=(200, 160, 80), width=5)
    d.rectangle([5, 5, w - 6, h - 6], outline=(110, 70, 30), width=1)
    # left seat: right edge lit; top: bottom; right: left; own: top
    lit = {0: [w - 3, 4, w - 2, h - 5], 1: [4, h - 3, w - 5, h - 2],
           2: [1, 4, 2, h - 5], 3: [4, 1, w - 5, 2]}[orientation]
    d.rectangle(lit, fill=(250, 220, 140))
    return img


SOUND_INNER = (22, 40, 270, 240)


def sound_chooser():
    """The phrase chooser's frame, with a key-coloured hole over its list."""
    img = panel(300, 320, "音效包")
    ImageDraw.Draw(img).rectangle([SOUND_INNER[0], SOUND_INNER[1], SOUND_INNER[2] - 1, SOUND_INNER[3] - 1], fill=KEY)
    return img


def button_strip(label, w=64, h=28, frames=4):
    """Normal, hover, pressed and disabled states side by side."""
    img = Image.new("RGB", (w * frames, h), KEY)
    looks = [((196, 52, 40), (255, 236, 170)), ((226, 84, 56), (255, 250, 210)),
             ((150, 34, 28), (240, 210, 150)), ((150, 150, 150), (225, 225, 225))]
    d = ImageDraw.Draw(img)
    for i in range(frames):
        bg, fg = looks[i % 4]
        x = i * w
        d.rounded_rectangle([x + 1, 1, x + w - 2, h - 2], radius=min(8, h // 3), fill=bg, outline=(90, 20, 12), width=2)
        if label:
            text_center(d, (x + 1, 1 + (1 if i == 2 else 0), x + w - 2, h - 2), label, max(9, min(h - 10, 20)), fg)
    return img


def check_strip(label, w=90, h=24):
    """A check box: normal, hover, pressed and disabled unticked, then the
    same four ticked."""
    img = Image.new("RGB", (w * 8, h), KEY)
    d = ImageDraw.Draw(img)
    looks = [(246, 238, 214), (255, 248, 226), (226, 214, 184), (200, 200, 200)]
    for i in range(8):
        x = i * w
        bg = looks[i % 4]
        d.rectangle([x + 1, 1, x + w - 2, h - 2], fill=bg, outline=(120, 72, 30))
        d.rectangle([x + 5, 5, x + h - 6, h - 6], fill=(255, 255, 255), outline=(60, 40, 20))
        if i >= 4:
            d.line([(x + 7, h // 2), (x + h // 2 - 1, h - 8), (x + h - 8, 7)], fill=(200, 30, 30), width=2)
        text_center(d, (x + h - 2, 1, x + w - 2, h - 2), label, 13, (60, 30, 10))
    return img


def pick_faces():
    """The modal tile picker's picture and the fan calculator's faces: three
    rows of nine 20 x 24 number faces, then the winds and dragons 20 x 23."""
    img = Image.new("RGB", (180, 103), KEY)
    for row in range(3):
        for col in range(9):
            img.paste(face_glyph(20, 24, row, col), (col * 20, row * 24))
    for col in range(7):
        img.paste(face_glyph(20, 23, 3, col), (col * 20, 72))
    return img


# The frame's command buttons by index: label, the label of the second set
# of frames (the watch and sound buttons' off state, the trustee button's
# look while in trustee, the listen button's second look) and the strip's
# frame count.
COMMAND_BUTTONS = [("开始", None, 4), ("过", None, 5), ("和", None, 5), ("截图", None, 4), ("帮助", None, 4),
                   ("最小", None, 4), ("关闭", None, 4), ("学习", None, 4), ("旁观", "禁观", 8),
                   ("音效", "静音", 8), ("听", "听", 10), ("目录", None, 4), ("录像", None, 4), ("语音", None, 4),
                   ("托管", "取消托管", 8), ("记分", None, 4), ("设置", None, 4), ("番表", None, 4), ("表情", None, 4),
                   ("信息", None, 4), ("好友", None, 4), ("商城", None, 4)]
HAND_BUTTONS = [0, 10, 1, 2]
# Where the frame puts its own info panel (left, top, right, bottom): the
# own seat's row and plate keep out of it.
MYINFO = (793, 651, 937, 736)
BAR_BUTTONS = [3, 4, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 5, 6]


def command_strip(label, second, frames, w, h):
    """Four looks (normal, hover, pressed, disabled); a five-frame strip has
    a brighter second idle frame, eight frames are two sets of four and ten
    two sets of five."""
    size = 5 if frames in (5, 10) else 4
    img = Image.new("RGB", (w * frames, h), KEY)
    for k in range(frames // size):
        one = button_strip(label if k == 0 or not second else second, w, h, 4)
        looks = [0, 1, 1, 2, 3] if size == 5 else [0, 1, 2, 3]
        for j, look in enumerate(looks):
            img.paste(one.crop((look * w, 0, (look + 1) * w, h)), ((k * size + j) * w, 0))
    return img


def digits_strip(cell_w, cell_h, chars="0123456789", colour=(255, 220, 90), bg=KEY):
    img = Image.new("RGB", (cell_w * len(chars), cell_h), bg)
    d = ImageDraw.Draw(img)
    for i, c in enumerate(chars):
        text_center(d, (i * cell_w, 0, (i + 1) * cell_w, cell_h), c, cell_h - 4, colour, 1, (80, 30, 0))
    return img


def icon(w, h, label, fill=(232, 180, 40), text=(120, 20, 10), shape="circle"):
    img = Image.new("RGB", (w, h), KEY)
    d = ImageDraw.Draw(img)
    if shape == "circle":
        d.ellipse([1, 1, w - 2, h - 2], fill=fill, outline=(110, 50, 10), width=2)
    else:
        d.rounded_rectangle([1, 1, w - 2, h - 2], radius=6, fill=fill, outline=(110, 50, 10), width=2)
    if label:
        text_center(d, (0, 0, w, h), label, max(9, min(w, h) * 2 // 3 - 2), text)
    return img


def group_frame(w, h):
    """The claim-option group's frame as two cells: its mask (black where
    the frame lies, white around the rounded corners) and the frame itself
    (black around the corners)."""
    img = Image.new("RGB", (w * 2, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=8, fill=(0, 0, 0))
    d.rectangle([w, 0, w * 2 - 1, h - 1], fill=(0, 0, 0))
    d.rounded_rectangle([w, 0, w * 2 - 1, h - 1], radius=8, fill=(170, 130, 60), outline=(250, 214, 110), width=2)
    return img


def label_strip(labels, w, h):
    """Icon cells side by side, one per label, on the key colour."""
    img = Image.new("RGB", (w * len(labels), h), KEY)
    for i, label in enumerate(labels):
        img.paste(icon(w, h, label), (i * w, 0))
    return img


def colour_mask_pair(colour, alpha, side_by_side=True):
    """Colour image and its grey alpha mask in one bitmap."""
    w, h = colour.size
    img = Image.new("RGB", (w * 2, h) if side_by_side else (w, h * 2))
    img.paste(colour, (0, 0))
    img.paste(Image.merge("RGB", (alpha, alpha, alpha)), (w, 0) if side_by_side else (0, h))
    return img


def glow_frames(w, h, colour, n, label=None):
    """An animation of a pulsing glow; frames in colour, masks in grey."""
    frames, masks = [], []
    for i in range(n):
        k = 0.55 + 0.45 * abs((i % n) - n / 2) / (n / 2)
        img = Image.new("RGB", (w, h), (0, 0, 0))
        alpha = Image.new("L", (w, h), 0)
        d, da = ImageDraw.Draw(img), ImageDraw.Draw(alpha)
        r = int(min(w, h) / 2 * k) - 1
        cx, cy = w // 2, h // 2
        for step in range(r, 0, -2):
            t = step / max(1, r)
            c = tuple(int(colour[j] * (1 - 0.5 * t) + 255 * 0.5 * (1 - t)) for j in range(3))
            d.ellipse([cx - step, cy - step, cx + step, cy + step], fill=c)
            da.ellipse([cx - step, cy - step, cx + step, cy + step], fill=int(255 * (1 - t * 0.8)))
        if label:
            text_center(d, (0, 0, w, h), label, max(10, h // 3), (255, 250, 220), 2, (120, 30, 0))
            text_center(da, (0, 0, w, h), label, max(10, h // 3), 255, 2, 255)
        frames.append(img)
        masks.append(Image.merge("RGB", (alpha, alpha, alpha)))
    return frames, masks


# ------------------------------------------------------------------ tiles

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
    17: (24, 32, True, "bottom", None, 0),    # top and bottom discards, indicator, melds
}
FACE_SHEETS = {3: (26, 34, 0), 4: (24, 20, 270), 5: (20, 26, 180), 6: (24, 20, 90), 7: (20, 26, 0),
               19: (20, 26, 0)}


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
        body = tile_body(w, h, up, 4, side)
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


# ------------------------------------------------------------------ layout

def rc(l, t, r, b):
    return "%d,%d,%d,%d" % (l, t, r, b)


def pt(x, y):
    return "%d,%d" % (x, y)


def layout():
    s = {}
    m = s["lMainWnd"] = {}
    # The chat pane in the corner the own seat's strip and the right seat's
    # column leave free: right of the bottom wall and the claim buttons,
    # under the right wall, left of the right seat's hand, above the own
    # info panel.
    m["rcChatDlg"] = rc(730, 548, 896, 650)
    m["rcCaption"] = rc(0, 0, 1024, 24)
    m["rcItemWnd"] = rc(170, 28, 290, 92)
    for i in range(22):
        if i in HAND_BUTTONS:  # ready, listen, pass and win above the own hand, below the rail
            x = 412 + HAND_BUTTONS.index(i) * 70
            m["rcMainButton%d" % i] = rc(x, 608, x + 64, 636)
        else:  # the rest in the caption band, right of the title
            x = 1020 - (len(BAR_BUTTONS) - BAR_BUTTONS.index(i)) * 44
            m["rcMainButton%d" % i] = rc(x, 2, x + 42, 22)
    # Each seat keeps to its own strip: the side seats' hands and melds in a
    # column between the window edge and the wall, the top seat's in a row
    # under the caption, the own seat's along the bottom. A column holds a
    # whole hand (14 places) and four melds one after the other, so nothing
    # of a seat at its fullest reaches another seat's strip or a name plate;
    # the plates sit in the corners the strips leave free. The own seat's
    # whole row belongs to its hand and melds, left of the frame's own info
    # panel (MYINFO); its plate stands right of that panel, with its bubble
    # opening above the panel. The right seat's plate stays above the emote
    # window, which opens at the frame's (750, 290)-(1005, 606).
    avatars = [(4, 250), (932, 28), (932, 168), (MYINFO[2], 636)]
    for i, (x, y) in enumerate(avatars):
        m["rcAvatar%d" % i] = rc(x, y, min(x + 88, 1023), y + 100)
        # A bubble opens rightwards from its point (the right seat's
        # leftwards) and lies where the table has room for it while the
        # result window shows, clear of the window, the chat pane and the
        # side seats' melds: the left and top seats' in the band over the
        # window, the right seat's under its plate below the top of its
        # meld column and the own seat's over the own info panel, beside
        # its plate.
        m["ptShow%d" % i] = pt(*[(124, 92), (740, 92), (1020, 352), (789, 662)][i])
        m["ptTail%d" % i] = pt(x + 40, y + 50)
        # The frame's click areas: the whole plate (a right click there
        # opens the gift and prop menu) and the band of the user name and
        # nickname lines, which the table centres in the plate.
        m["rcSeatArea%d" % i] = m["rcAvatar%d" % i]
        m["rcNameArea%d" % i] = rc(x, y + 40, min(x + 88, 1023), y + 80)
    for i in range(4):
        m["rcShowCartoon%d" % i] = rc(362, 250, 662, 450)
        m["ptCallCartoon%d" % i] = pt([200, 460, 760, 460][i], [330, 170, 330, 520][i])
        m["ptWinCartoon%d" % i] = pt([200, 460, 760, 460][i], [330, 170, 330, 520][i])
        m["ptPaoCartoon%d" % i] = pt([200, 460, 760, 460][i], [330, 170, 330, 520][i])
        # The level-up mark (160 x 80) over each seat's plate; the own
        # seat's stands above its plate, inside the table's right edge.
        m["ptRankUpgrade%d" % i] = pt([90, 520, 860, 860][i], [250, 110, 250, 552][i])
    m["rcMiniHelp"] = rc(4, 120, 90, 240)
    # The platform sound object's window, in the caption band left of the
    # frame's buttons.
    m["ptSoundCtrl"] = pt(600, 2)
    m["ptFirstText"] = pt(8, 130)
    m["nLineWidth"] = "190"
    m["nLineHeight"] = "21"
    # The round's wind and the hand's, side by side left of the left seat's
    # column: its hand laid face up at the end of a hand starts at the meld
    # row's x (84).
    m["rcRoundWind0"] = rc(2, 30, 42, 70)
    m["rcRoundWind1"] = rc(44, 30, 84, 70)
    for i in range(3):
        ax, ay = avatars[i]
        m["rcDoorWind%d" % i] = rc(ax + 82, ay, ax + 114, ay + 32)
    # A seat's multiple (multiple-score mode) and, at the banker, its pending
    # score read from the seat's side, in the free felt beside its plate:
    # the left seat's under its name lines, left of its hand column; the top
    # seat's left of its plate, under the end of its hand row; the right
    # seat's under its name lines, right of its flowers.
    m["rcMultiple0"] = rc(40, 400, 80, 420)
    m["ptEastWin0"] = pt(92, 400)
    m["rcMultiple1"] = rc(890, 104, 930, 126)
    m["ptEastWin1"] = pt(930, 144)
    m["rcMultiple2"] = rc(980, 340, 1020, 360)
    m["ptEastWin2"] = pt(1006, 470)
    # The own plate has the frame's edge at its right: its wind and multiple
    # sit above it, under the right seat's state icon, its pending score
    # left of the multiple.
    m["rcDoorWind3"] = rc(940, 544, 972, 576)
    m["rcMultiple3"] = rc(978, 550, 1018, 570)
    m["ptEastWin3"] = pt(940, 580)
    # Flowers: the left seat's down beside its plate, the right seat's up
    # beside its plate, the top seat's above its hand and the own seat's
    # above the left of its hand, beside the claim buttons (the rectangle
    # moves left by the multiple label's width before the first flower).
    # The side seats' flowers take a whole tile each, like their discards:
    # eight fit between the plate and the own seat's wind.
    # Outside multiple-score mode the table moves each flower rectangle away
    # from the seat's multiple label by the label's extent across the row
    # (up, right, down and left for the four sides): the side and top seats'
    # rectangles are given that far back, so their flowers land where told.
    for i, (fx, fy) in enumerate(((4, 374), (820, 26), (946, 500), (180, 608))):
        m["rcFlower%d" % i] = rc(fx, fy, fx + 24, fy + 24)
    m["ptDecideHunTile"] = pt(140, 30)
    m["ptFinalWinGif"] = pt(312, 220)
    m["rcTileWall0"] = rc(130, 150, 160, 546)   # left: 18 stacks of 22
    m["rcTileWall1"] = rc(296, 118, 728, 150)   # top: 18 stacks of 24
    m["rcTileWall2"] = rc(856, 150, 886, 546)   # right
    m["rcTileWall3"] = rc(296, 556, 728, 588)   # bottom
    m["ptHandFirstTile0"] = pt(96, 28)     # down to 403, melds 410 to 659
    m["ptShowFirstTile0"] = pt(84, 410)     # melds left of the rail
    m["ptHandFirstTile1"] = pt(860, 60)    # left to 517, melds 510 to 183
    m["ptShowFirstTile1"] = pt(432, 60)
    m["ptHandFirstTile2"] = pt(898, 630)   # up to 287, melds 280 to 31
    m["ptShowFirstTile2"] = pt(898, 220)
    m["ptHandFirstTile3"] = pt(12, 668)    # right to 465, melds 474 to 782
    m["ptShowFirstTile3"] = pt(474, 680)
    m["rcDiscardTile0"] = rc(176, 190, 356, 510)
    m["rcDiscardTile1"] = rc(372, 156, 652, 246)
    m["rcDiscardTile2"] = rc(668, 190, 848, 510)
    m["rcDiscardTile3"] = rc(372, 452, 652, 546)
    for i in range(4):
        # The side seats' large current tile beside their three columns of
        # discards, not over them.
        m["rcDiscardTileShadow%d" % i] = rc(*[(302, 330, 352, 396), (488, 160, 538, 226),
                                              (672, 330, 722, 396), (488, 470, 538, 536)][i])
        m["rcState%d" % i] = rc(*[(44, 470, 76, 502), (984, 132, 1016, 164), (984, 500, 1016, 532),
                                  (4, 584, 36, 616)][i])
    # The claim options of one turn, groups of 120 x 56 centred above the
    # own discards, so the discards stay in sight: up to three in a row
    # under the dial, a fourth and fifth in a row over the first. n groups
    # take the entries n(n-1)/2 on. Inside a group: the tiles' offset
    # (chows and pungs, then kongs) and the kind label.
    k = 0
    for n in range(1, 6):
        rows = [min(n, 3), n - min(n, 3)]
        for i in range(n):
            row, place = (0, i) if i < rows[0] else (1, i - rows[0])
            m["ptShowGroup%d" % k] = pt(512 - rows[row] * 64 + place * 128 + 4, 428 - row * 60)
            k += 1
    m["ptShowGroupFirstTile0"] = pt(10, 14)
    m["ptShowGroupFirstTile1"] = pt(4, 14)
    m["rcShowGroupIcon"] = rc(92, 4, 116, 28)
    m["rc88FanIcon"] = rc(960, 30, 1000, 70)
    m["rcDiceDomain"] = rc(380, 270, 650, 440)
    for i in range(4):
        ax, ay = avatars[i]
        for key, dx in (("rcFlora", 0), ("rcWinOrder", 20), ("rcBirthday", 40), ("rcMood", 60), ("rcGift", 80)):
            if i == 3:  # three icons fit the narrower own plate
                dx = {"rcWinOrder": 3, "rcBirthday": 23, "rcGift": 43}.get(key, dx)
            m["%s%d" % (key, i)] = rc(ax + dx, ay + 80, ax + dx + 20, ay + 100)
    # The own seat's avatar and mood areas are those of the own info panel,
    # where the frame sends their rests and clicks.
    px, py = MYINFO[0], MYINFO[1]
    m["rcFlora3"] = rc(px + 17, py + 12, px + 81, py + 76)
    m["rcMood3"] = rc(px + 96, py + 27, px + 128, py + 59)
    t = s["lTimer"] = {}
    t["rcOrb"] = rc(482, 300, 542, 360)
    t["rcNumber"] = rc(492, 318, 532, 342)
    t["rcSandglass"] = rc(482, 300, 542, 360)
    t["rcArrow0"] = rc(436, 310, 476, 350)
    t["rcArrow1"] = rc(492, 254, 532, 294)
    t["rcArrow2"] = rc(548, 310, 588, 350)
    t["rcArrow3"] = rc(492, 366, 532, 406)
    # The ready-hand hint's strip: a left cap, one wait's cell (its tile
    # at the cell's top, the points and the tiles left under it) and a
    # right cap; the text offsets are within the cell.
    s["lCalltip"] = {"rcFirstTip": rc(HINT_CAP, 6, HINT_CAP + HINT_CELL, 48),
                     "ptFansInfo": pt(4, 46), "ptLeftTileInfo": pt(4, 62)}
    r = s["lResultWnd"] = {}
    # Left of the emote window's place and of the chat pane, so that they
    # show beside it, and right of the left seat's melds.
    r["ptResultWnd"] = pt(126, 150)
    r["rcAdvert"] = rc(320, 380, 500, 390)
    r["rcWinMode"] = rc(24, 44, 204, 80)
    r["ptHandTile"] = pt(30, 130)
    r["ptWinTile"] = pt(536, 130)
    r["ptFlowerTile"] = pt(30, 176)
    r["rcFans"] = rc(30, 220, 288, 240)            # one fan line
    r["ptFan"] = pt(30, 344)
    r["rcScrollBar"] = rc(292, 220, 308, 300)
    r["rcMark"] = rc(216, 44, 590, 80)             # the line naming the winner, beside the win mode
    for i, (x, y) in enumerate(((180, 396), (30, 396), (110, 396))):
        r["ptBtn%d" % i] = pt(x, y)
    r["rcTimer"] = rc(540, 398, 556, 422)          # one countdown digit
    r["ptDrawn"] = pt(200, 110)
    r["ptDrawnText"] = pt(250, 230)
    for i in range(4):
        y = 222 + i * 30
        r["ptSign%d" % i] = pt(330, y)
        r["rcScore%d" % i] = rc(346, y, 360, y + 20)  # one score digit
        r["ptDigit%d" % i] = pt(418, y)
        r["rcNickName%d" % i] = rc(442, y, 590, y + 20)
    r["nNumber"] = str(ROLL_CELLS)
    r["rcRoundEndTip"] = rc(30, 350, 580, 390)
    r["nOffset"] = "19"
    r["rcGroupBkg"] = rc(20, 40, 580, 96)
    r["rcFirstWin"] = rc(40, 48, 180, 88)
    r["rcSecondWin"] = rc(230, 48, 370, 88)
    r["rcGroupWin"] = rc(420, 48, 560, 88)
    ts = s["lThemeSoundWnd"] = {"ptWnd": pt(300, 200), "rcInnerWnd": rc(*SOUND_INNER), "rcTipWnd": rc(10, 250, 290, 280),
                                "rcSelect": rc(22, 40, 262, 60), "rcScrollBar": rc(272, 40, 288, 240),
                                "rcChatSwitch": rc(230, 284, 290, 308)}
    # A seat's spoken phrase shows on the table beside its plate: under the
    # left seat's, left of the top and right seats', and over the own hand
    # between its discards and its tiles.
    for i, at in enumerate([(4, 356), (648, 132), (612, 356), (372, 552)]):
        ts["ptTip%d" % i] = pt(*at)
    for i in range(7):
        ts["ptBtn%d" % i] = pt(12 + (i % 4) * 52, 248 + (i // 4) * 30)
    # The score sheet in the result window's place, left of the chat pane,
    # under its caption: the names' row, nine rows of hands beside their
    # scroll bar, then the selected hand's tiles (a kong's fourth raised a
    # tile above them) over the OK button.
    s["lScoreWnd"] = {"rcWnd": rc(126, 150, 726, 590), "ptList": pt(20, 60), "nRowHeigt": "20",
                      "cnFirstColWidth": "90", "nColWidth": "110", "cnMaxRow": "9", "cnMaxCol": "5",
                      "rcScrollBar": rc(570, 60, 586, 240), "ptTile": pt(20, 310), "ptDefault": pt(20, 270),
                      "rcOkBtn": rc(268, 400, 332, 428)}
    s["lHelpWnd"] = {"ptWnd": pt(262, 170), "rcHelp": rc(16, 40, 484, 340), "ptBtnClose": pt(460, 6),
                     "ptBtnView": pt(200, 350)}
    s["lCallSetupWnd"] = {"ptWnd": pt(362, 250)}
    ms = s["lMultipleScore"] = {"rcWnd": rc(362, 250, 662, 450), "rcTimer": rc(250, 10, 266, 34),
                                "ptTip": pt(20, 40), "rcFlagDistance": rc(0, 0, 20, 20)}
    for i in range(5):
        ms["rcButton%d" % i] = rc(20 + i * 54, 150, 70 + i * 54, 178)
    s["lAward"] = {"rcWnd": rc(362, 250, 662, 450), "ptRequest1": pt(20, 50), "ptRequest2": pt(20, 80),
                   "ptAward1": pt(160, 50), "ptAward2": pt(160, 80)}
    s["lWinFail"] = {"rcWnd": rc(312, 200, 712, 500), "rcFans": rc(30, 60, 350, 84), "ptFan": pt(300, 150),
                     "ptTimer": pt(360, 44), "rcScrollBar": rc(356, 60, 372, 132)}
    fh = s["lFanHelper"] = {"rcWnd": rc(200, 100, 824, 620), "ptFirstTile": pt(20, 60), "rcResult": rc(20, 300, 580, 480),
                            "rcScrollBar": rc(584, 300, 600, 480), "ptSun": pt(560, 20), "rcBtn3": rc(500, 486, 600, 514)}
    for i in range(5):
        fh["ptWinStyle%d" % i] = pt(20 + i * 110, 250)
    for i in range(3):
        fh["ptBtn%d" % i] = pt(200 + i * 100, 486)
    it = s["lItem"] = {"ptTipPos": pt(810, 450), "rcItemSelStone": rc(810, 484, 850, 524)}
    for i in range(4):
        it["ptItemFlash%d" % i] = pt(*avatars[i])
    yn = s["lItemDlgYesNo"] = {"rcWnd": rc(362, 270, 662, 430), "rcBtnOK": rc(60, 120, 124, 148),
                               "rcBtnCancel": rc(176, 120, 240, 148), "ptTime": pt(260, 10), "ptBuffer": pt(20, 40)}
    for i in range(4):
        yn["ptTile%d" % i] = pt(40 + i * 44, 60)
    mp = s["lItemDlgMoPai"] = {"rcWnd": rc(362, 270, 662, 430), "rcBtnAgain": rc(60, 120, 124, 148),
                               "rcBtnOK": rc(176, 120, 240, 148), "ptTime": pt(260, 10), "ptBuffer": pt(20, 40)}
    for i in range(2):
        mp["ptTile%d" % i] = pt(100 + i * 60, 60)
    fi = s["lItemFindInfo"] = {"rcWnd": rc(362, 270, 662, 430), "ptTime": pt(260, 10), "rcBtnOK": rc(118, 120, 182, 148),
                               "ptTile": pt(20, 50)}
    for i in range(4):
        fi["ptCount%d" % i] = pt(80 + i * 50, 90)
    av = s["lAvatar"] = {"rcScrollText": rc(0, 0, 80, 16)}
    for i in range(4):
        ax, ay = avatars[i]
        av["ptNoAvatar%d" % i] = rc(ax, ay, ax + 88, ay + 100)
        av["ptHasAvatar%d" % i] = rc(ax, ay, ax + 88, ay + 100)
    s["lUpgradeWnd"] = {"rcWnd": rc(396, 252, 628, 488)}
    # The frame's advert banner, in the corner the east seat's strip leaves free.
    # The advert strip under the caption, left of the top seat's flowers and
    # above its hand row: the bottom edge belongs to the own melds.
    s["lNewAD"] = {"rcWnd": rc(700, 25, 852, 57)}
    s["lLogo"] = {"ptCenter": pt(512, 330)}
    s["CartoonConfig"] = {}
    s["Font"] = {"FontHeight": "12", "FontHeight2": "14", "FontName": "宋体"}
    return s


def write_ini(path, sections):
    lines = []
    for name, keys in sections.items():
        lines.append("[%s]" % name)
        lines.extend("%s=%s" % kv for kv in keys.items())
        lines.append("")
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("gbk"))


# ------------------------------------------------------------------ theme images

def make_theme(out):
    folder = os.path.join(out, THEME)

    def L(name, img):
        save_bmp(img, os.path.join(folder, "L" + name))

    # the table
    back = felt(W, H)
    d = ImageDraw.Draw(back)
    # The rail runs between the walls and the seats' strips: inside the side
    # seats' hands and melds and under the top seat's, so no tile of a seat
    # lies on it.
    d.rounded_rectangle([120, 99, 896, 604], radius=40, outline=(200, 170, 90), width=3)
    d.rounded_rectangle([126, 105, 890, 597], radius=34, outline=(16, 70, 42), width=2)
    d.rectangle([0, 0, W, 24], fill=(110, 24, 20))
    text_center(d, (0, 0, 220, 24), "Kelmora 麻将", 16, (255, 230, 160))
    L("mainback.bmp", back)
    L("notactivatetitle.bmp", gradient(W, 24, (90, 90, 90), (60, 60, 60)))

    # centre: a round dial with its grey mask, wide enough to hold the
    # seats' winds beyond the turn arrows (the table names them where the
    # seats sit)
    logo = Image.new("RGB", (200, 200), (0, 0, 0))
    mask = Image.new("L", (200, 200), 0)
    dl, dm = ImageDraw.Draw(logo), ImageDraw.Draw(mask)
    dl.ellipse([2, 2, 197, 197], fill=(92, 52, 24), outline=(230, 190, 100), width=4)
    dl.ellipse([26, 26, 173, 173], outline=(150, 100, 50), width=2)
    dl.ellipse([64, 64, 135, 135], fill=(40, 24, 12))
    dm.ellipse([2, 2, 197, 197], fill=235)
    L("CenterLogo.bmp", colour_mask_pair(logo, mask))
    orb = Image.new("RGB", (60, 60), (0, 0, 0))
    orb_mask = Image.new("L", (60, 60), 0)
    ImageDraw.Draw(orb).ellipse([2, 2, 57, 57], fill=(200, 60, 30), outline=(255, 220, 120), width=3)
    ImageDraw.Draw(orb_mask).ellipse([2, 2, 57, 57], fill=255)
    L("timer0.bmp", colour_mask_pair(orb, orb_mask))
    arrows = Image.new("RGB", (160, 80), (0, 0, 0))
    da = ImageDraw.Draw(arrows)
    tips = [[(4, 20), (36, 4), (36, 36)], [(20, 4), (36, 36), (4, 36)], [(36, 20), (4, 4), (4, 36)],
            [(20, 36), (4, 4), (36, 4)]]
    for k in range(4):
        da.polygon([(x + k * 40, y) for x, y in tips[k]], fill=(255, 210, 60))
        da.polygon([(x + k * 40, y + 40) for x, y in tips[k]], fill=(255, 255, 255))
    L("timer1.bmp", arrows)
    for i in range(2, 6):
        L("timer%d.bmp" % i, digits_strip(16, 24))

    # The round's winds, then the hand's in the lighter face.
    winds = digits_strip(40, 40, WINDS + WINDS, (255, 230, 140), (110, 24, 20))
    winds.paste(digits_strip(40, 40, WINDS, (110, 24, 20), (240, 214, 150)), (160, 0))
    L("RoundWind.bmp", winds)
    L("wind.bmp", digits_strip(32, 32, WINDS + WINDS, (255, 240, 200), (30, 60, 110)))
    L("wind_alpha.bmp", Image.new("RGB", (256, 32), (200, 200, 200)))
    L("flower.bmp", digits_strip(24, 24, FLOWERS + SEASONS, (200, 40, 120), (250, 246, 230)))
    L("minihelp.bmp", panel(216, 120, "提示"))

    for i, (label, second, frames) in enumerate(COMMAND_BUTTONS):
        w, h = (64, 28) if i in HAND_BUTTONS else (42, 20)
        strip = command_strip(label, second, frames, w, h)
        if i == 0:
            save_bmp(strip, os.path.join(folder, "mainbutton0.bmp"))
        else:
            L("mainbutton%d.bmp" % i, strip)
    # The seat buttons: kick, sit and watch, 37 x 21, four states each.
    for i, label in enumerate(("踢人", "坐下", "旁观")):
        L("seatbutton%d.bmp" % i, button_strip(label, 37, 21))
    L("discardtileshadow.bmp", Image.new("RGB", (50, 66), (10, 50, 30)))
    # The claim-option group: its frame (mask and frame, 120 x 56 each) and
    # the kind labels for a chow, a pung and a kong.
    L("showgroup0.bmp", group_frame(120, 56))
    L("showgroup1.bmp", label_strip("吃碰杠", 24, 24))
    save_bmp(digits_strip(32, 32, "准备托听", (255, 255, 255), (40, 80, 140)), os.path.join(folder, "state.bmp"))

    L("calltip.bmp", hint_strip())
    end_of_hand_art(L)
    # The score sheet's detail area while no won hand is selected.
    L("digit.bmp", dark_panel(300, 90, None, 10))
    L("ScoreWnd.bmp", panel(600, 440, "记分表"))
    L("OKBtn.bmp", button_strip("确定", 64, 28))
    # The notice box: one button (OK at 125,102 or the trustee button at
    # 113,107) and two (OK at 68,106, Cancel at 239,106).
    L("PromptWnd1.bmp", dark_panel(314, 142))
    L("PromptWnd2.bmp", dark_panel(370, 146))
    L("PromptBtn0.bmp", button_strip("确定", 64, 28))
    L("PromptBtn1.bmp", button_strip("取消", 64, 28))
    L("PromptBtn2.bmp", button_strip("取消托管", 88, 28))
    for n, label in ((1, "准"), (2, "托"), (3, "听"), (10, "离")):
        L("state%d.bmp" % n, icon(32, 32, label, (60, 120, 200), (255, 255, 255)))

    anims = [("state%d.gif" % n, (64, 64), (60 + n * 18, 160, 220 - n * 15), lbl) for n, lbl in
             zip((0, 4, 5, 6, 7, 8, 9), ("吃", "碰", "杠", "和", "听", "补", "花"))]
    anims += [("award%d.gif" % i, (96, 96), (230, 180, 40), "奖") for i in range(3)]
    anims += [("lightball.gif", (48, 48), (255, 240, 120), None)]
    # The item that flies from the seat that uses it to the seat it is
    # used on.
    anims += [("ItemFly.gif", (40, 40), (120, 210, 255), "宝")]
    for name, (w, h), colour, lbl in anims:
        frames, masks = glow_frames(w, h, colour, 6, lbl)
        save_gif(frames, os.path.join(folder, "L" + name))
        save_gif(masks, os.path.join(folder, "L" + name[:-4] + "_a.gif"))
    for name, size, colour, lbl in (("FinalWin0.gif", (400, 200), (230, 60, 30), "胡了"),
                                    ("FinalWin1.gif", (400, 200), (40, 140, 220), "自摸"),
                                    ("RankUpgrade.gif", (160, 80), (230, 180, 40), "升级")):
        frames, masks = glow_frames(size[0], size[1], colour, 8, lbl)
        save_gif(frames, os.path.join(folder, name))
        save_gif(masks, os.path.join(folder, name[:-4] + "_a.gif"))

    L("ThemeSoundWnd.bmp", sound_chooser())
    L("ThemeSoundLine00.bmp", gradient(280, 20, (250, 240, 210), (230, 220, 190)))
    L("ThemeSoundLine01.bmp", gradient(280, 20, (240, 230, 200), (220, 210, 180)))
    L("ThemeSoundSelect.bmp", Image.new("RGB", (260, 20), (200, 150, 60)))
    L("ThemeSoundTip.bmp", phrase_tip(280, 30))
    # The switch: four states with the theme's phrases on, four with them off.
    switch = Image.new("RGB", (60 * 8, 24), KEY)
    switch.paste(button_strip("主题", 60, 24), (0, 0))
    switch.paste(button_strip("默认", 60, 24), (240, 0))
    L("ChatSwitch.bmp", switch)
    for i, label in enumerate(("问候", "催促", "夸奖", "调侃", "告别", "全部", "最近")):
        L("ThemeSoundBtn%d.bmp" % i, button_strip(label, 48, 24, 2))
    L("HelpWnd.bmp", panel(500, 380, "帮助"))
    L("HelpWndBtnClose.bmp", button_strip("×", 24, 24))
    L("MultipleScoreBtn.bmp", button_strip("", 50, 28))   # the popup labels its buttons
    L("autoflag.bmp", icon(24, 24, "托"))
    L("FanHelperWnd.bmp", panel(624, 520, "番种计算器"))
    L("FanHelperTile.bmp", tile_body(26, 36, True, 4))
    L("FanHelperHead.bmp", panel(600, 40))
    for i, lbl in enumerate(("计算", "清空", "关闭", "帮助")):
        L("FanHelperBtn%d.bmp" % i, button_strip(lbl, 80, 28))
    for i, lbl in enumerate(("自摸", "海底", "绝张", "杠开", "抢杠")):
        L("FanHelperCheck%d.bmp" % i, check_strip(lbl, 90, 24))
    L("FanHelperFaces.bmp", pick_faces())
    L("huntile.bmp", icon(40, 20, "混", (230, 120, 30), (255, 255, 255), "rect"))
    L("ItemFindWnd.bmp", panel(300, 160, "查牌"))
    L("ItemFindBtn.bmp", button_strip("确定", 64, 28))
    L("DoubleState.bmp", icon(32, 32, "双"))
    L("TortoiseState.bmp", icon(32, 32, "龟"))
    L("ItemDlgYesno.bmp", panel(300, 160, "道具"))
    L("ItemDlgYesnoOKBtn.bmp", button_strip("确定", 64, 28))
    L("ItemDlgYesnoCancelBtn.bmp", button_strip("取消", 64, 28))
    L("ItemDlgMopai.bmp", panel(300, 160, "摸牌"))
    L("ItemDlgMopaiAgainBtn.bmp", button_strip("再摸", 64, 28))
    L("ItemDlgMopaiOKBtn.bmp", button_strip("确定", 64, 28))
    L("ItemChangeMark.bmp", icon(24, 24, "换"))
    L("88番.bmp", icon(40, 40, "88", (200, 30, 30), (255, 230, 150)))
    L("Logo.bmp", icon(120, 40, "Kelmora", (110, 24, 20), (255, 230, 160), "rect"))

    for i in range(1, 33):
        img = icon(40, 40, str(i), (60 + i * 5, 100 + i * 3, 200 - i * 4), (255, 255, 255), "rect")
        save_png(img, os.path.join(folder, "Rank%02d.png" % i))
    for i in range(1, 5):
        save_png(Image.new("RGB", (40, 40), (255, 255, 255)), os.path.join(folder, "Rank_alpha%d.png" % i))
    # Eight moods side by side, each with its round grey weight.
    moods = Image.new("RGB", (160, 20), KEY)
    mood_alpha = Image.new("RGB", (160, 20), (0, 0, 0))
    for i, face in enumerate("喜乐平闷怒哀困忙"):
        moods.paste(icon(20, 20, face, (232 - i * 12, 180 - i * 8, 40 + i * 20)), (i * 20, 0))
        ImageDraw.Draw(mood_alpha).ellipse([i * 20 + 1, 1, i * 20 + 18, 18], fill=(255, 255, 255))
    save_png(moods, os.path.join(folder, "Mood.png"))
    save_png(mood_alpha, os.path.join(folder, "Mood_Alpha.png"))
    save_bmp(icon(20, 20, "1"), os.path.join(folder, "WinOrder1.bmp"))
    save_bmp(icon(20, 20, "2"), os.path.join(folder, "WinOrder2.bmp"))
    save_bmp(icon(20, 20, "寿", (240, 160, 190)), os.path.join(folder, "BirthdayCake.bmp"))
    save_bmp(icon(20, 20, "礼", (240, 100, 80)), os.path.join(folder, "Gift1.bmp"))
    save_bmp(icon(20, 20, "品", (240, 160, 80)), os.path.join(folder, "Gift2.bmp"))
    save_bmp(panel(200, 40, "提示"), os.path.join(folder, "normaltip.bmp"))
    save_bmp(panel(260, 76), os.path.join(folder, "BuyTip.bmp"))
    save_bmp(button_strip("购买", 60, 24), os.path.join(folder, "BuyTipOK.bmp"))
    save_bmp(button_strip("取消", 60, 24), os.path.join(folder, "BuyTipCancel.bmp"))
    L("SendProps.bmp", button_strip("送道具", 80, 28))

    # the relative folder only
    L("MessageDlg0.bmp", panel(320, 180, "消息"))
    L("MessageDlg1.bmp", panel(320, 180, "提示"))
    for i, lbl in enumerate(("确定", "取消", "是", "否")):
        L("MessageBtn%d.bmp" % i, button_strip(lbl, 64, 28))
    L("AvatarWnd.bmp", panel(200, 240, "形象"))
    for i, lbl in enumerate(("上一个", "下一个", "确定")):
        L("AvatarBtn%d.bmp" % i, button_strip(lbl, 64, 24))
    L("PrepareFinish.bmp", icon(48, 24, "已准备", (60, 160, 80), (255, 255, 255), "rect"))
    # The name plates: a gilt frame round the seat's figure, its lit edge
    # towards the table's centre.
    for o in range(4):
        L("AvatarBack%d.bmp" % o, plate_back(88, 100, o))
    L("Upgrade.bmp", panel(232, 236))
    for i, (lbl, w, h) in enumerate((("花神等级", 85, 25), ("高番记录", 85, 25), ("×", 11, 11))):
        L("UpgradeBtn%d.bmp" % i, button_strip(lbl, w, h))
    L("HitStudy.bmp", icon(32, 32, "学"))
    L("Exit.bmp", button_strip("退出", 64, 28))
    # The tutorial window: the animation sits at (16, 35) - (820, 638).
    L("StudyBk.bmp", panel(836, 654, "新手教学"))


HINT_CAP, HINT_CELL, HINT_H = 8, 48, 80


def hint_strip():
    """The ready-hand hint's strip: the mask (black where the panel is,
    white around its rounded corners), then the picture (black outside).
    The cell's columns are all alike, so cells repeat without a seam."""
    w = 2 * HINT_CAP + HINT_CELL
    shape = Image.new("L", (w, HINT_H), 0)
    ImageDraw.Draw(shape).rounded_rectangle([0, 0, w - 1, HINT_H - 1], radius=HINT_CAP - 1, fill=255)
    look = Image.new("RGB", (w, HINT_H))
    d = ImageDraw.Draw(look)
    for y in range(HINT_H):
        v = y * 30 // HINT_H
        d.line([(0, y), (w - 1, y)], fill=(20 + v, 52 + v, 40 + v))
    d.rounded_rectangle([0, 0, w - 1, HINT_H - 1], radius=HINT_CAP - 1, outline=(214, 176, 90), width=2)
    black = Image.new("RGB", (w, HINT_H))
    look = Image.composite(look, black, shape)
    mask = Image.composite(black, Image.new("RGB", (w, HINT_H), (255, 255, 255)), shape)
    out = Image.new("RGB", (2 * w, HINT_H))
    out.paste(mask, (0, 0))
    out.paste(look, (w, 0))
    return out


# ------------------------------------------------------------------ end of a hand

ROLL_CELLS = 18  # the score digits' strip: 0-9, then the rolling blur cells
BOARD = (20, 44, 62)  # the end-of-hand boards' colour, under their digits


def dark_panel(w, h, title=None, corner=18):
    """A dark rounded board on the key colour, for light text."""
    img = Image.new("RGB", (w, h), KEY)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=corner, fill=BOARD, outline=(200, 160, 80), width=3)
    d.rounded_rectangle([6, 6, w - 7, h - 7], radius=max(2, corner - 6), outline=(60, 100, 130), width=1)
    if title:
        d.rounded_rectangle([3, 3, w - 4, 34], radius=corner - 4, fill=(150, 36, 30))
        d.rectangle([3, 20, w - 4, 34], fill=(150, 36, 30))
        text_center(d, (3, 3, w - 4, 34), title, 20, (255, 236, 170))
    return img


def roll_strip(cell_w, cell_h, colour, cells=ROLL_CELLS):
    """The ten digits, then blur cells of stacked digit halves."""
    img = Image.new("RGB", (cell_w * cells, cell_h), BOARD)
    d = ImageDraw.Draw(img)
    for i in range(cells):
        box = (i * cell_w, 0, (i + 1) * cell_w, cell_h)
        if i < 10:
            text_center(d, box, str(i), cell_h - 4, colour, 1, (0, 0, 0))
        else:
            shift = (i - 10) * cell_h // (cells - 10)
            for k, dy in enumerate((-cell_h + shift, shift)):
                text_center(d, (box[0], dy, box[2], dy + cell_h), str((i + k) % 10), cell_h - 4, colour)
    return img


def scroll_strip(cell):
    """Three rows (normal, hover, pressed) of eight square cells: the
    vertical bar's track, first arrow, thumb and last arrow, then the
    horizontal bar's."""
    img = Image.new("RGB", (cell * 8, cell * 3), (30, 60, 80))
    d = ImageDraw.Draw(img)
    shades = [(90, 130, 160), (130, 175, 205), (60, 95, 120)]
    for row, shade in enumerate(shades):
        y = row * cell
        for col in range(8):
            x = col * cell
            part = col % 4
            vertical = col < 4
            if part == 0:
                d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(30, 60, 80))
                continue
            d.rectangle([x + 1, y + 1, x + cell - 2, y + cell - 2], fill=shade, outline=(200, 160, 80))
            m = cell // 2
            if part == 1:
                tri = [(x + m, y + 4), (x + 4, y + cell - 5), (x + cell - 5, y + cell - 5)] if vertical else \
                      [(x + 4, y + m), (x + cell - 5, y + 4), (x + cell - 5, y + cell - 5)]
                d.polygon(tri, fill=(255, 236, 170))
            elif part == 3:
                tri = [(x + m, y + cell - 5), (x + 4, y + 4), (x + cell - 5, y + 4)] if vertical else \
                      [(x + cell - 5, y + m), (x + 4, y + 4), (x + 4, y + cell - 5)]
                d.polygon(tri, fill=(255, 236, 170))
    return img


def end_of_hand_art(L):
    """The result window, its scroll bar and the award, multiple-score and
    win/fail popups."""
    L("ResultWnd.bmp", dark_panel(600, 440, "本局结果", 40))
    L("ResultWndBtnStart.bmp", button_strip("继续", 80, 28))
    L("WinFirst.bmp", button_strip("一和", 80, 28))
    L("WinSecond.bmp", button_strip("二和", 80, 28))
    cells = Image.new("RGB", (300, 36), BOARD)
    for i, word in enumerate(("自摸", "点炮", "流局")):
        text_center(ImageDraw.Draw(cells), (i * 100, 0, (i + 1) * 100, 36), word, 28, (255, 226, 120), 2, (90, 20, 10))
    L("winstate.bmp", cells)
    L("timernumber.bmp", digits_strip(16, 24, bg=BOARD))
    L("ResultMark.bmp", digits_strip(20, 20, "万亿", (255, 226, 120), BOARD))
    mode = Image.new("RGB", (180, 36), BOARD)
    for i, word in enumerate(("和牌", "天和")):
        text_center(ImageDraw.Draw(mode), (i * 90, 0, (i + 1) * 90, 36), word, 26, (255, 220, 90), 2, (90, 40, 20))
    L("WinMode.bmp", mode)
    drawn = Image.new("RGB", (200, 100), BOARD)
    dd = ImageDraw.Draw(drawn)
    dd.ellipse([10, 5, 190, 95], fill=(60, 90, 110), outline=(200, 160, 80), width=3)
    text_center(dd, (10, 5, 190, 95), "荒庄", 40, (230, 240, 250), 2, (20, 30, 40))
    L("ResultWndDrawn.bmp", drawn)
    for i, colour in ((1, (230, 236, 240)), (2, (255, 200, 60))):
        L("resultnumber%d.bmp" % i, roll_strip(14, 20, colour))
        L("resultsign%d.bmp" % i, digits_strip(14, 20, "+-", colour, BOARD))
    L("ResultGroupBkg.bmp", dark_panel(560, 56, None, 10))
    L("Scrollbar.bmp", scroll_strip(16))
    L("Award.bmp", dark_panel(300, 200, "奖励"))
    L("WinFail.bmp", dark_panel(400, 300, "和牌番数"))
    L("multiplescore.bmp", dark_panel(300, 200, "加倍"))


def my_info_panel():
    """The own info panel: a framed avatar picture at (17, 12)-(81, 76),
    standing in for the player's own, and the well the mood icon is drawn
    in at (96, 27)-(128, 59)."""
    img = gradient(144, 85, (24, 92, 64), (10, 52, 36))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 143, 84], outline=(193, 171, 128), width=2)
    d.rectangle([15, 10, 82, 77], outline=(193, 171, 128), width=1)
    d.rectangle([17, 12, 80, 75], fill=(226, 232, 222))
    d.ellipse([37, 20, 61, 44], fill=(70, 110, 96))
    d.pieslice([25, 46, 73, 94], 180, 360, fill=(70, 110, 96))
    d.rectangle([17, 70, 80, 75], fill=(226, 232, 222))
    d.rounded_rectangle([94, 25, 129, 60], radius=4, outline=(193, 171, 128), fill=(16, 70, 48))
    return img


def loading_splash():
    """The start-up splash, 250 x 90: the name on green felt and a dark
    trough under the row where the progress bar runs (x 6..206, y 75..79)."""
    img = felt(250, 90, seed=11)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 249, 89], outline=(196, 150, 60), width=2)
    text_center(d, (0, 10, 250, 48), "Kelmora 麻将", 22, (255, 232, 150), 1, (60, 30, 10))
    text_center(d, (0, 50, 250, 68), "正在加载，请稍候……", 11, (236, 240, 228))
    d.rectangle([5, 74, 207, 80], fill=(18, 40, 28), outline=(120, 96, 48))
    return img


def program_art(out):
    """Pictures the program loads from its own "default" folder by name,
    and the tutorial's animation clip ("KELCLIP <milliseconds>", the form
    the animation player control of the installation plays)."""
    folder = os.path.join(out, THEME)
    save_bmp(panel(650, 625, "Kelmora 商城"), os.path.join(folder, "DlgShop.bmp"))
    save_bmp(button_strip("_", 12, 10), os.path.join(folder, "ShopMin.bmp"))
    save_bmp(button_strip("×", 12, 10), os.path.join(folder, "ShopClose.bmp"))
    save_bmp(my_info_panel(), os.path.join(folder, "MyInfo.bmp"))
    save_bmp(loading_splash(), os.path.join(folder, "loading.bmp"))
    save_clip(os.path.join(folder, "study.swf"), 8000)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    make_theme(out)
    program_art(out)
    make_tiles(out)
    write_ini(os.path.join(out, THEME + ".thm"), layout())
    write_ini(os.path.join(out, "Kelmora.ini"), {"theme": {"theme": THEME}})
    with open(os.path.join(out, "theme.stamp"), "w") as f:
        f.write("theme %s\n" % THEME)


if __name__ == "__main__":
    main()
