#!/usr/bin/python3
"""Draws the emote, gift and prop art of the table: animated GIF emotes,
gift and prop pictures, the emote window's bitmaps, the give-way strip and
the name files that go with them. Deterministic: the same output directory
gets the same bytes on every run.

    make_items.py OUTPUT_DIR
"""
import math
import os
import sys

from PIL import Image, ImageDraw

# The theme generator's drawing and file helpers serve here too.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "theme"))
from output import save_bmp, save_clip, save_gif, write_ini  # noqa: E402
from paint import text_center  # noqa: E402


def write_ini_file(path, sections):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_ini(path, sections)


def hue(i, n, light=200):
    a = 2 * math.pi * i / max(n, 1)
    return (int(128 + 100 * math.cos(a)), int(128 + 100 * math.cos(a - 2.1)), int(128 + 100 * math.cos(a + 2.1)))


def face_frame(size, index, n, step):
    """A round face whose mouth and eyes move with the step."""
    img = Image.new("RGB", (size, size), (255, 255, 255))
    d = ImageDraw.Draw(img)
    m = max(1, size // 12)
    d.ellipse((m, m, size - m - 1, size - m - 1), fill=hue(index, n), outline=(60, 40, 20))
    eye = max(1, size // 10)
    ey = size * 2 // 5 - (step % 2)
    for ex in (size // 3, size * 2 // 3):
        d.ellipse((ex - eye // 2, ey - eye // 2, ex + eye // 2, ey + eye // 2), fill=(30, 20, 10))
    mouth = (size // 4, size // 2 + step, size * 3 // 4, size * 3 // 4 + step)
    d.arc(mouth, 10 + 20 * (index % 3), 170 - 20 * (index % 3), fill=(120, 20, 10), width=max(1, size // 16))
    return img


def make_emotes(out):
    for folder, count, size in (("small", 60, 24), ("big", 30, 40)):
        for i in range(count):
            frames = [face_frame(size, i, count, s) for s in range(3)]
            save_gif(frames, os.path.join(out, "face", folder, "%d.gif" % i), [200, 150, 200])
    # One package of the shop: a button picture and an animation clip each.
    names = ["竹子", "月饼", "灯笼", "鞭炮", "元宝", "福字", "红包", "烟花"]
    for i, name in enumerate(names):
        img = Image.new("RGB", (32, 32), (250, 244, 226))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((1, 1, 30, 30), 6, fill=hue(i, len(names)), outline=(90, 50, 20))
        text_center(d, (0, 0, 32, 32), name[0], 18, (40, 20, 10))
        save_bmp(img, os.path.join(out, "face", "panda", "%d.bmp" % i))
        save_clip(os.path.join(out, "face", "panda", "%d.swf" % i), 1500)
    face0 = {"ID": "501", "Num": str(len(names)), "Name": "panda"}
    face0.update(("Tip%d" % i, n) for i, n in enumerate(names))
    face_ini = {"FaceInfo": {"Num": "1", "Name0": "熊猫"}, "Face0": face0, "FacePackage": {"501": "熊猫"}}
    write_ini_file(os.path.join(out, "face", "Face.ini"), face_ini)


def item_frames(size, label, colour, n=4):
    frames = []
    for s in range(n):
        img = Image.new("RGB", (size, size), (5, 48, 67))
        d = ImageDraw.Draw(img)
        r = size // 2 - 3 - (s % 2) * 2
        c = size // 2
        d.ellipse((c - r, c - r, c + r, c + r), fill=colour, outline=(255, 255, 255))
        text_center(d, (0, 0, size, size), label, size // 2, (30, 20, 10))
        frames.append(img)
    return frames


GIFTS = [(1, "玫瑰"), (2, "蛋糕"), (3, "钻戒"), (70000, "跑车")]
PROPS = [(1, "鸡蛋"), (2, "番茄"), (3, "拖鞋"), (70001, "炸弹")]


def make_items(out):
    for i, (gid, name) in enumerate(GIFTS):
        save_gif(item_frames(46, name[0], hue(i, len(GIFTS))), os.path.join(out, "Gift", "%d.gif" % gid),
                 [120, 120, 120, 120])
        save_clip(os.path.join(out, "Gift", "%d.swf" % gid), 3000)
    write_ini_file(os.path.join(out, "Gift", "Gift.ini"), {"GiftInfo": {str(g): n for g, n in GIFTS}})
    for i, (pid, name) in enumerate(PROPS):
        save_gif(item_frames(60, name[0], hue(i + 2, len(PROPS))), os.path.join(out, "Props", "%d.gif" % pid),
                 [100, 100, 100, 100])
        save_clip(os.path.join(out, "Props", "%d.swf" % pid), 2000)
    write_ini_file(os.path.join(out, "Props", "Props.ini"), {"PropInfo": {str(p): n for p, n in PROPS}})


def strip(label, w, h, frames=4, fill=(38, 146, 1)):
    img = Image.new("RGB", (w * frames, h), (5, 48, 67))
    d = ImageDraw.Draw(img)
    for s in range(frames):
        shade = tuple(min(255, c + 30 * s) for c in fill)
        d.rounded_rectangle((s * w, 0, s * w + w - 1, h - 1), 3, fill=shade, outline=(240, 240, 240))
        text_center(d, (s * w, 0, s * w + w, h), label, min(12, h - 4), (255, 255, 255))
    return img


def make_window_art(out):
    folder = os.path.join(out, "default")
    bk = Image.new("RGB", (255, 316), (232, 236, 244))
    d = ImageDraw.Draw(bk)
    d.rectangle((0, 0, 254, 315), outline=(71, 69, 142))
    d.rectangle((4, 12, 250, 32), fill=(214, 220, 236))
    d.rectangle((4, 42, 250, 288), fill=(255, 255, 255), outline=(170, 170, 172))
    save_bmp(bk, os.path.join(folder, "FaceBk.bmp"))
    save_bmp(strip("购买", 58, 20), os.path.join(folder, "BuyNow.bmp"))
    save_bmp(strip("上页", 45, 20), os.path.join(folder, "PageUp.bmp"))
    save_bmp(strip("下页", 45, 20), os.path.join(folder, "PageDown.bmp"))
    save_bmp(strip("<", 8, 14), os.path.join(folder, "btnL.bmp"))
    save_bmp(strip(">", 8, 14), os.path.join(folder, "btnR.bmp"))

    # The give-way banner: 13 frames, then their 13 masks (black shows the
    # frame, white keeps the table).
    cw, ch = 60, 40
    sheet = Image.new("RGB", (cw * 26, ch), (255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for f in range(13):
        grow = 6 + f
        box = (f * cw + 30 - grow * 2, 20 - grow, f * cw + 30 + grow * 2, 20 + grow)
        d.rectangle((f * cw, 0, f * cw + cw - 1, ch - 1), fill=(0, 0, 0))
        d.ellipse(box, fill=(235, 60 + 10 * f, 40), outline=(255, 230, 120))
        mask_box = ((f + 13) * cw + 30 - grow * 2, 20 - grow, (f + 13) * cw + 30 + grow * 2, 20 + grow)
        d.ellipse(mask_box, fill=(0, 0, 0))
    save_bmp(sheet, os.path.join(folder, "GiveWay.bmp"))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    # The item service's "in use" blink over the item window.
    save_clip(os.path.join(out, "ItemImage", "blink.swf"), 1000)
    make_emotes(out)
    make_items(out)
    make_window_art(out)


if __name__ == "__main__":
    main()
