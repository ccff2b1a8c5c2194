"""Drawing primitives shared by the theme and dialog-skin generators: the
key colour, the font and centred text, a vertical gradient.
"""
from PIL import Image, ImageDraw, ImageFont

KEY = (255, 0, 255)
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"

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


def gradient(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))
    return img
