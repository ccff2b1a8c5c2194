"""The theme's common pieces: felt, panels, buttons, icons, strips of
digits and labels, glows.
"""
import random

from PIL import Image, ImageDraw

from paint import KEY, gradient, text_center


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

# The fan calculator in its own coordinates: its size; the fan list (four
# rows of two fans) with its scroll bar, under the title; the row of the
# five win conditions (boxes of FAN_BOX, 64 px apart); the composition's
# first tile, low enough that the tile picker opening 95 px above the
# strip stays over the calculator; the total's field (its label, then the
# number's well) and the four buttons (FAN_BUTTON, 50 px apart) along the
# bottom.
FAN_SIZE = (336, 204)
FAN_LIST = (12, 30, 312, 98)
FAN_BAR = (316, 30, 332, 98)
FAN_CONDITIONS = (12, 104)
FAN_BOX = (60, 22)
FAN_FIRST_TILE = (12, 140)
FAN_TOTAL = (12, 174, 128, 200)
FAN_BUTTONS = (132, 174)
FAN_BUTTON = (48, 26)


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
