#pragma once
// The theme's layout: every position and size the game windows use, read
// from the sections "l<Window>" of the layout file ".\<theme>.thm".

#include <cstdint>

#include "graphics/ThemeIni.h"

namespace kel {

// Sizes of theme images the layout derives values from.
struct ThemeLayoutImages {
    std::int32_t callTipWidth = 0;  // the two-frame call-tip image
    std::int32_t callTipHeight = 0;
    std::int32_t resultWidth = 0;
    std::int32_t resultHeight = 0;
    std::int32_t helpWidth = 0;
    std::int32_t helpHeight = 0;
};

struct ThemeLayout {
    // lMainWnd
    QVRect rcChatDlg, rcCaption, rcItemWnd, rcMainButton[22];
    QVRect rcAvatar[4];
    QVPoint ptShow[4], ptTail[4];
    QVRect rcShowCartoon[4];
    QVPoint ptCallCartoon[4], ptWinCartoon[4], ptPaoCartoon[4], ptRankUpgrade[4];
    QVRect rcMiniHelp;
    QVPoint ptFirstText;
    std::int32_t nLineWidth = 190, nLineHeight = 21;
    QVRect rcRoundWind[2];
    QVRect rcDoorWind[4], rcMultiple[4];
    QVPoint ptEastWin[4];
    QVRect rcFlower[4];
    QVPoint ptDecideHunTile, ptFinalWinGif;
    QVRect rcTileWall[4];
    QVPoint ptHandFirstTile[4], ptShowFirstTile[4];
    QVRect rcDiscardTile[4], rcDiscardTileShadow[4], rcState[4];
    QVPoint ptShowGroup[15], ptShowGroupFirstTile[2];
    QVRect m_rcShowGroupIcon, m_rc88FanIcon, rcDiceDomain, rcFlora[4];
    QVRect rcWinOrder[4], rcBirthday[4], rcMood[4], rcGift[4];
    // The frame's click areas by screen seat: the seat's area and its name's.
    // A theme without them uses the avatar rectangles for both.
    QVRect rcSeatArea[4], rcNameArea[4];
    // Where the platform sound object's window goes; (-1, -1) when the
    // theme names no place and the window stays where it is.
    QVPoint ptSoundCtrl{-1, -1};

    struct Timer {
        QVRect rcOrb, rcNumber, rcSandglass, rcArrow[4];
    } timer;

    struct CallTip {
        QVRect rcFirstTip;
        QVPoint ptFansInfo, ptLeftTileInfo;
        std::int32_t width = 0, height = 0, leftMargin = 0, rightMargin = 0;
    } callTip;

    struct ResultWnd {
        QVPoint ptResultWnd;
        std::int32_t width = 0, height = 0;
        QVRect rcAdvert;
        QVPoint ptHandTile, ptWinTile, ptFlowerTile;
        QVRect rcFans, rcMark;
        QVPoint ptFan, ptBtn[3];
        QVRect rcTimer, rcScrollBar, rcWinMode;
        QVPoint ptDrawn, ptDrawnText;
        QVPoint ptSign[4];
        QVRect rcScore[4];
        QVPoint ptDigit[4];
        QVRect rcNickName[4];
        std::int32_t nNumber = 18;
        QVRect rcRoundEndTip;
        std::int32_t nOffset = 19;
        QVRect rcGroupBkg, rcFirstWin, rcSecondWin, rcGroupWin;
    } resultWnd;

    struct ThemeSoundWnd {
        QVPoint ptWnd, ptTip[4];
        QVRect rcInnerWnd, rcTipWnd, rcSelect, rcScrollBar;
        QVPoint ptBtn[7];
        QVRect rcChatSwitch;
    } themeSoundWnd;

    struct ScoreWnd {
        QVRect rcWnd;
        QVPoint ptList, ptTile;
        std::int32_t nRowHeigt = 16, cnFirstColWidth = 73, nColWidth = 80, cnMaxRow = 9, cnMaxCol = 5;
        QVRect rcScrollBar, rcOkBtn;
        QVPoint ptDefault;
    } scoreWnd;

    struct HelpWnd {
        QVPoint ptWnd;
        std::int32_t width = 0, height = 0;
        QVRect rcHelp;
        QVPoint ptBtnClose, ptBtnView;
    } helpWnd;

    QVPoint ptCallSetupWnd;

    struct MultipleScore {
        QVRect rcWnd, rcTimer, rcButton[5];
        QVPoint ptTip;
        QVRect rcFlagDistance;
    } multipleScore;

    struct Award {
        QVRect rcWnd;
        QVPoint ptRequest1, ptRequest2, ptAward1, ptAward2;
    } award;

    struct WinFail {
        QVRect rcWnd, rcFans;
        QVPoint ptFan, ptTimer;
        QVRect rcScrollBar;
    } winFail;

    struct FanHelper {
        QVRect rcWnd;
        QVPoint ptWinStyle[5], ptBtn[3], ptFirstTile;
        QVRect rcResult, rcScrollBar;
        QVPoint ptSun;
        QVRect rcBtn3;
    } m_SFanHelperPosInfo;

    QVPoint m_ptItemTipPos;
    QVRect rcItemSelStone;
    QVPoint m_AptItemFlash[4];

    struct ItemDlgYesno {
        QVRect rcWnd, rcBtnOK, rcBtnCancel;
        QVPoint ptTime, ptTile[4], ptBuffer;
    } m_SItemDlgYesnoPosInfo;

    struct ItemDlgMopai {
        QVRect rcWnd, rcBtnAgain, rcBtnOK;
        QVPoint ptTime, ptTile[2], ptBuffer;
    } m_SItemDlgMopaiPosInfo;

    struct ItemFind {
        QVRect rcWnd;
        QVPoint ptTime, ptCount[4];
        QVRect rcBtnOK;
        QVPoint ptTile;
    } m_SItemFindPosInfo;

    struct Avatar {
        QVRect rcNoWnd[4], rcHasWnd[4];
    } m_SAvatarPosInfo;
    QVRect m_rcScrollText;

    QVRect m_SNewADPosInfo_rcWnd;
    QVRect upgradeWnd_rcWnd;
    QVPoint m_SLogoInfo_ptCenter;
};

// Reads every section in order; false at the first missing required key,
// after logging its message. Values read before it keep their new values.
bool LoadThemeLayout(ThemeIniReader& ini, const ThemeLayoutImages& images, ThemeLayout* layout, const ThemeLog& log);

// Animation timing of the "CartoonConfig" section: 15 pairs of interval
// (ms) and loop count.
struct CartoonTiming {
    std::int32_t interval[15] = {};
    std::int32_t loops[15] = {};
};
enum CartoonKind { kUp, kMove, kDiscard, kSort, kDrawTile, kHunTile, kShowTile, kDice, kShuffle, kPushTile, kCall,
                   kWin, kAwardAnim, kLightBall, kProps };
// Returns the last value read (the props loop count).
std::int32_t LoadCartoonConfig(ThemeIniReader& ini, bool quality, CartoonTiming* timing);

// The four fonts of the theme: text, small, bold, bold small.
struct ThemeFontSpec {
    std::int32_t height = 0;
    std::int32_t weight = 0;
    std::string face;
};
void LoadFontSpecs(ThemeIniReader& ini, bool win9x, ThemeFontSpec (&fonts)[4]);

} // namespace kel
