"""The end of a hand: the result window, its score digits and scroll bar,
and the award, multiple-score and win/fail popups.
"""
from PIL import Image, ImageDraw

from paint import KEY, text_center
from widgets import button_strip, digits_strip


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
