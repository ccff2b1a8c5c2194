"""Pictures the program itself loads by name: from the theme folder the
shop, the own info panel, the start-up splash and the tutorial's clip; from
the help folder the fans' pictures.
"""
import os
import re

from PIL import ImageDraw

from output import THEME, save_bmp, save_clip, save_gif
from paint import gradient, text_center
from widgets import button_strip, felt, panel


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


# The fan names of the resource DLL, string 13000 + fan id.
RESOURCE_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resdll", "Kelmora_Res.rc")


def fan_names():
    """{fan id: name} from the resource DLL's string table."""
    with open(RESOURCE_SCRIPT, encoding="utf-8") as f:
        text = f.read()
    return {int(m.group(1)) - 13000: m.group(2)
            for m in re.finditer(r'^\s*(13\d\d\d)\s+"([^"]*)"', text, re.MULTILINE)
            if int(m.group(1)) <= 13100}


def fan_picture(fan_id, name):
    """The picture the award popup's tip shows for a fan: its name over a
    row of tile faces, on a framed cream panel."""
    img = panel(132, 72, name)
    d = ImageDraw.Draw(img)
    for i in range(5):
        x = 14 + i * 21
        d.rounded_rectangle([x, 38, x + 18, 62], radius=3, fill=(250, 250, 240), outline=(60, 110, 80))
        text_center(d, (x, 38, x + 18, 62), str((fan_id + i) % 9 + 1), 12, (30, 60, 150))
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
    for fan_id, name in sorted(fan_names().items()):
        save_gif([fan_picture(fan_id, name)], os.path.join(out, "help", "fan_%03d.gif" % fan_id))
