"""The table window's pictures in the theme folder: the felt, the dial,
the buttons, the animations and the popups' panels.
"""
import os

from PIL import Image, ImageDraw

from end_of_hand import BOARD, dark_panel, end_of_hand_art
from output import THEME, save_bmp, save_gif, save_png
from paint import KEY, gradient, text_center
from tiles import FLOWERS, SEASONS, WINDS, pick_faces, tile_body
from widgets import (COMMAND_BUTTONS, FAN_BAR, FAN_BOX, FAN_BUTTON, FAN_LIST, FAN_SIZE, FAN_TOTAL, HAND_BUTTONS,
                     button_strip, check_strip, colour_mask_pair, command_strip, digits_strip, felt, glow_frames,
                     group_frame, icon, label_strip, panel, phrase_tip, plate_back, sound_chooser)

W, H = 1024, 740


def table_art(out):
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

    # The round's winds, then the own seat's in the lighter face.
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
    L("FanHelperWnd.bmp", fan_calculator())
    L("FanHelperTile.bmp", tile_body(26, 36, True, 4))
    L("FanHelperHead.bmp", panel(600, 40))
    for i, lbl in enumerate(("计算", "清空", "关闭", "帮助")):
        L("FanHelperBtn%d.bmp" % i, button_strip(lbl, *FAN_BUTTON))
    for i, lbl in enumerate(("自摸", "海底", "绝张", "杠开", "抢杠")):
        L("FanHelperCheck%d.bmp" % i, check_strip(lbl, *FAN_BOX))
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


def fan_calculator():
    """The fan calculator's board: dark, for its light fan names, amber
    points and green verdict, with a title band, a darker well under the
    fan list and its scroll bar, and the total's field: its label, then a
    well wide enough for the largest total."""
    w, h = FAN_SIZE
    img = Image.new("RGB", (w, h), KEY)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=12, fill=BOARD, outline=(200, 160, 80), width=3)
    d.rounded_rectangle([3, 3, w - 4, 24], radius=9, fill=(150, 36, 30))
    d.rectangle([3, 14, w - 4, 24], fill=(150, 36, 30))
    text_center(d, (3, 3, w - 4, 24), "番种计算器", 14, (255, 236, 170))
    well, edge = (10, 26, 38), (60, 100, 130)
    d.rectangle([FAN_LIST[0] - 4, FAN_LIST[1] - 2, FAN_BAR[2] + 1, FAN_LIST[3] + 2], fill=well, outline=edge)
    left, top, right, bottom = FAN_TOTAL
    text_center(d, (left, top, left + 36, bottom), "合计", 14, (238, 224, 205))
    d.rectangle([left + 38, top, right, bottom], fill=well, outline=edge)
    return img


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
