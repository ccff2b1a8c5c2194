"""The layout file "default.thm": where the table window puts every
piece, as the sections and keys the theme store reads.
"""
from end_of_hand import ROLL_CELLS
from table_art import HINT_CAP, HINT_CELL
from widgets import (BAR_BUTTONS, FAN_BAR, FAN_BOX, FAN_BUTTON, FAN_BUTTONS, FAN_CONDITIONS, FAN_FIRST_TILE, FAN_LIST,
                     FAN_SIZE, FAN_TOTAL, HAND_BUTTONS, SOUND_INNER)


# Where the frame puts its own info panel (left, top, right, bottom): the
# own seat's row and plate keep out of it.
MYINFO = (793, 651, 937, 736)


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
    # The walls inside the rail: the side columns step 13 px a stack (the
    # left one up from its bottom, the right one down from its top), the top
    # and bottom rows 24 px; each stack's upper tile lies 9 px higher. The
    # bottom row stands low enough that the own discards' front row, edge
    # and all, ends above its upper tiles.
    m["rcTileWall0"] = rc(130, 150, 160, 546)
    m["rcTileWall1"] = rc(296, 118, 728, 150)
    m["rcTileWall2"] = rc(856, 150, 886, 546)
    m["rcTileWall3"] = rc(296, 563, 728, 595)
    m["ptHandFirstTile0"] = pt(96, 28)     # down to 403, melds 410 to 659
    m["ptShowFirstTile0"] = pt(84, 410)     # melds left of the rail
    m["ptHandFirstTile1"] = pt(860, 60)    # left to 517, melds 510 to 183
    m["ptShowFirstTile1"] = pt(432, 60)
    m["ptHandFirstTile2"] = pt(898, 630)   # up to 287, melds 280 to 31
    m["ptShowFirstTile2"] = pt(898, 220)
    m["ptHandFirstTile3"] = pt(12, 668)    # right to 465, melds 474 to 782
    m["ptShowFirstTile3"] = pt(474, 680)
    # The rivers: three rows (columns at the sides) of nine. The top and
    # own seats' rows step 28 px and the next row covers the edge of the
    # one before; the top seat's first row starts under the top wall, and
    # its third, which fills from the right, keeps right of the dial up to
    # the 24th discard. The own river ends 12 px (its front row's edge)
    # above the bottom wall's upper tiles and stands centred under the dial.
    m["rcDiscardTile0"] = rc(176, 190, 356, 510)
    m["rcDiscardTile1"] = rc(500, 152, 716, 236)
    m["rcDiscardTile2"] = rc(668, 190, 848, 510)
    m["rcDiscardTile3"] = rc(404, 458, 620, 542)
    for i in range(4):
        # Each seat's large current tile beside its discards, not over them:
        # the side seats' beside their three columns, the top seat's left of
        # its rows above the dial, the own seat's right of its rows.
        m["rcDiscardTileShadow%d" % i] = rc(*[(302, 330, 352, 396), (434, 156, 484, 222),
                                              (672, 330, 722, 396), (636, 474, 686, 540)][i])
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
        for key, dx in (("rcFlora", 0), ("rcWinOrder", 20), ("rcBirthday", 40), ("rcMood", 60)):
            if i == 3:  # three icons fit the narrower own plate
                dx = {"rcWinOrder": 3, "rcBirthday": 23}.get(key, dx)
            m["%s%d" % (key, i)] = rc(ax + dx, ay + 80, ax + dx + 20, ay + 100)
        # A gift plays in a 46 x 46 animation, its rectangle less 3 pixels a
        # side: on a side seat's plate between the wind line at its top and
        # the ready mark at its foot; the own plate's name and mood lines
        # leave no such room, so the own seat's stands just above its plate.
        gx = ax + (min(ax + 88, 1023) - ax - 52) // 2
        gy = ay + 23 if i < 3 else ay - 54
        m["rcGift%d" % i] = rc(gx, gy, gx + 52, gy + 52)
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
    # The fan calculator in the top left of the table, under the caption
    # and left of the top seat's last discard: clear of the own hand and
    # its buttons, of the claim options and of the dial with its countdown,
    # so a decision can be taken while it is open.
    fx, fy = 140, 26
    bx, by = FAN_BUTTONS
    fh = s["lFanHelper"] = {"rcWnd": rc(fx, fy, fx + FAN_SIZE[0], fy + FAN_SIZE[1]),
                            "ptFirstTile": pt(*FAN_FIRST_TILE), "rcResult": rc(*FAN_LIST),
                            "rcScrollBar": rc(*FAN_BAR), "ptSun": pt(FAN_TOTAL[0] + 42, FAN_TOTAL[1] + 6),
                            "rcBtn3": rc(bx + 150, by, bx + 150 + FAN_BUTTON[0], by + FAN_BUTTON[1])}
    for i in range(5):
        fh["ptWinStyle%d" % i] = pt(FAN_CONDITIONS[0] + i * 64, FAN_CONDITIONS[1])
    for i in range(3):
        fh["ptBtn%d" % i] = pt(bx + i * 50, by)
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
