#!/usr/bin/python3
"""Draws the skin of the game's dialogs and message boxes: the background
cut into a 3 x 3 grid, the caption close button, the push buttons named by
the message boxes, and the skin ini "<game>.thm" beside the program.
Deterministic: the same output directory gets the same bytes on every run.

    make_dialog_skin.py OUTPUT_DIR
"""
import os
import sys

from PIL import Image, ImageDraw

from output import save_bmp, write_ini
from paint import KEY, text_center

GAME = "Kelmora"
FOLDER = "Theme"
BODY = (246, 238, 214)
EDGE = (120, 72, 30)
CAPTION = (150, 36, 30)
CELL = 30
CAPTION_H = 24


def background(caption):
    """90 x 90: rounded corners keyed out, a caption band, a plain body."""
    side = 3 * CELL
    img = Image.new("RGB", (side, side), KEY)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, side - 1, side - 1], radius=8, fill=BODY, outline=EDGE, width=2)
    d.rectangle([2, 2, side - 3, CAPTION_H], fill=caption)
    # Keep the corners round where the band meets the outline.
    d.rounded_rectangle([0, 0, side - 1, side - 1], radius=8, outline=EDGE, width=2)
    return img


def strip(w, h, draw_state):
    img = Image.new("RGB", (w * 4, h), BODY)
    d = ImageDraw.Draw(img)
    for s in range(4):
        draw_state(d, s * w, s)
    return img


LOOKS = [((196, 52, 40), (255, 236, 170)), ((226, 84, 56), (255, 250, 210)),
         ((150, 34, 28), (240, 210, 150)), ((160, 160, 160), (230, 230, 230))]


def push_button(label, w=64, h=24):
    def state(d, x, s):
        bg, fg = LOOKS[s]
        d.rounded_rectangle([x + 1, 1, x + w - 2, h - 2], radius=6, fill=bg, outline=(90, 20, 12), width=1)
        text_center(d, (x + 1, 1 + (1 if s == 2 else 0), x + w - 2, h - 2), label, 13, fg)
    return strip(w, h, state)


def close_button(size=16):
    def state(d, x, s):
        bg, fg = LOOKS[s]
        d.rectangle([x, 0, x + size - 1, size - 1], fill=CAPTION)
        d.rounded_rectangle([x + 1, 1, x + size - 2, size - 2], radius=3, fill=bg, outline=(255, 220, 160))
        d.line([x + 4, 4, x + size - 5, size - 5], fill=fg, width=2)
        d.line([x + size - 5, 4, x + 4, size - 5], fill=fg, width=2)
    return strip(size, size, state)


BUTTONS = {"IDOK": "确定", "IDCANCEL": "取消", "IDYES": "是", "IDNO": "否", "IDRETRY": "重试",
           "IDABORT": "终止", "IDIGNORE": "忽略", "IDBROWSE": "浏览"}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    folder = os.path.join(out, FOLDER)
    save_bmp(background(CAPTION), os.path.join(folder, "dialogBK.bmp"))
    save_bmp(background((110, 90, 80)), os.path.join(folder, "dialogBKNA.bmp"))
    save_bmp(close_button(), os.path.join(folder, "titleclose.bmp"))
    save_bmp(push_button("确定"), os.path.join(folder, "dlgbutton.bmp"))
    common = [("backgrdbmp", "dialogBK.bmp"), ("backgrdbmpNA", "dialogBKNA.bmp"), ("titleclose", "titleclose.bmp"),
              ("AnomalyFrame", "1"), ("usetitlemax", "0"), ("ctrlcolor", "%d,%d,%d" % BODY),
              ("ctrltextcolor", "60,30,10"), ("titlecolor", "255,236,170"), ("BorderWidth", "4"),
              ("CaptionHeight", str(CAPTION_H + 2)), ("SysBtnRight", "6"), ("SysBtnTop", "5")]
    for key, label in sorted(BUTTONS.items()):
        name = "btn_%s.bmp" % key[2:].lower()
        save_bmp(push_button(label), os.path.join(folder, name))
        common.append((key, name))
    save_bmp(push_button("托管退出", 80), os.path.join(folder, "btn_trustexit.bmp"))
    write_ini(os.path.join(out, GAME + ".thm"),
              [("Settings", [("UseThemeResDll", "0")]), ("QVDLG", common), ("QVDLG_MsgBox", []),
               ("QVDLG_Wait", []), ("QVDLG_About", []), ("QVDLG_exit", [("IDCTRUSTEXIT", "btn_trustexit.bmp")])])
    with open(os.path.join(out, "dialogskin.stamp"), "w") as f:
        f.write("dialog skin\n")


if __name__ == "__main__":
    main()
