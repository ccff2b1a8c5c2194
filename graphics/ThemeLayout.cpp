/*
 * Fills the theme's window layout, animation timing and font descriptions from ini sections.
 * LoadThemeLayout goes section by section in a fixed order, using a SectionReader that joins
 * reading with logging, and gives up at the first required key that is missing. The sizes of some
 * windows come from ThemeLayoutImages instead of the ini. Integer settings have built-in defaults
 * and do not stop a load; LoadCartoonConfig and LoadFontSpecs have a default for each value, so
 * they take no log.
 */
#include "graphics/ThemeLayout.h"

#include <cstdio>
#include <cstring>

#include "base/GbkText.h"

namespace kel {

namespace {

// Reads the keys of one section; every failure logs its message.
class SectionReader {
public:
    // Nothing is copied: the reader keeps references and the section pointer, so ini, log and the
    // section text must outlive it. LoadThemeLayout passes string literals and keeps each reader
    // local to a block.
    SectionReader(ThemeIniReader& ini, const ThemeLog& log, const char* section)
        : m_Ini(ini), m_Log(log), m_Section(section)
    {
    }

    // A missing or empty value is the failure here; a list with too few numbers still succeeds and
    // leaves the remaining fields as they were. On failure *r is unchanged, and the caller decides
    // whether to stop.
    bool Rect(const std::string& key, QVRect* r, const std::string& message)
    {
        if (ReadIniRect(m_Ini, m_Section, key.c_str(), r)) return true;
        Fail(message);
        return false;
    }
    bool Point(const std::string& key, QVPoint* p, const std::string& message)
    {
        if (ReadIniPoint(m_Ini, m_Section, key.c_str(), p)) return true;
        Fail(message);
        return false;
    }
    // Falls back silently to def, and unlike the coordinates the result is not held to
    // kThemeCoordLimit.
    std::int32_t Int(const char* key, std::int32_t def) { return m_Ini.GetInt(m_Section, key, def); }
    // Keys a theme may leave out: false, without a log line, when absent.
    bool OptionalRect(const std::string& key, QVRect* r) { return ReadIniRect(m_Ini, m_Section, key.c_str(), r); }
    bool OptionalPoint(const std::string& key, QVPoint* p) { return ReadIniPoint(m_Ini, m_Section, key.c_str(), p); }

    // "LOAD RESOURCE ERROR:<section>-<key>"
    std::string M4(const std::string& key) const { return "LOAD RESOURCE ERROR:" + std::string(m_Section) + "-" + key; }
    // Calling an empty std::function throws, so the test lets LoadThemeLayout run with no log at
    // all.
    void Fail(const std::string& message) const
    {
        if (m_Log) m_Log(message);
    }

private:
    ThemeIniReader& m_Ini;
    const ThemeLog& m_Log;
    const char* m_Section;
};

// The index is written in decimal without padding: Key("rcAvatar", 2) gives "rcAvatar2" and
// Key("rcMainButton", 21) gives "rcMainButton21".
std::string Key(const char* stem, int i) { return std::string(stem) + std::to_string(i); }
// The loops hand M1 the bare stem, so its message does not say which index was missing; M2 and M3
// receive the full key and do.
std::string M1(const char* stem) { return std::string("Load Resouce Error::") + stem; }
std::string M2(const std::string& key) { return "Load Resouce Error::" + key; }
std::string M3(const std::string& key) { return "Load Rect Error: " + key; }

// A required read that fails returns at once, so at most one message is logged here and the fields
// read before it keep their new values. The order decides which missing key gets reported, and it
// must keep rcAvatar ahead of the fallbacks at the end.
bool LoadMainWnd(SectionReader& s, ThemeLayout& L)
{
    if (!s.Rect("rcChatDlg", &L.rcChatDlg, M1("rcChatDlg"))) return false;
    if (!s.Rect("rcCaption", &L.rcCaption, "Load Resource Error::rcCaption")) return false;
    if (!s.Rect("rcItemWnd", &L.rcItemWnd, M1("rcItemWnd"))) return false;
    // Expects rcMainButton0 to rcMainButton21; the bound is also the number of array elements
    // written, so both have to change together.
    for (int i = 0; i < 22; ++i)
        if (!s.Rect(Key("rcMainButton", i), &L.rcMainButton[i], M1("rcMainButton"))) return false;
    for (int i = 0; i < 4; ++i) {
        if (!s.Rect(Key("rcAvatar", i), &L.rcAvatar[i], M1("rcAvatar"))) return false;
        if (!s.Point(Key("ptShow", i), &L.ptShow[i], M1("ptShow"))) return false;
        if (!s.Point(Key("ptTail", i), &L.ptTail[i], M1("ptTail"))) return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!s.Rect(Key("rcShowCartoon", i), &L.rcShowCartoon[i], M2(Key("rcShowCartoon", i)))) return false;
        if (!s.Point(Key("ptCallCartoon", i), &L.ptCallCartoon[i], M2(Key("ptCallCartoon", i)))) return false;
        if (!s.Point(Key("ptWinCartoon", i), &L.ptWinCartoon[i], M2(Key("ptWinCartoon", i)))) return false;
        if (!s.Point(Key("ptPaoCartoon", i), &L.ptPaoCartoon[i], M2(Key("ptPaoCartoon", i)))) return false;
        if (!s.Point(Key("ptRankUpgrade", i), &L.ptRankUpgrade[i], "Load Resource Error:: " + Key("ptRankUpgrade", i)))
            return false;
    }
    if (!s.Rect("rcMiniHelp", &L.rcMiniHelp, M1("rcMiniHelp"))) return false;
    if (!s.Point("ptFirstText", &L.ptFirstText, M1("ptFirstText"))) return false;
    // These two do not stop the load: a theme without them gets 190 and 21.
    L.nLineWidth = s.Int("nLineWidth", 190);
    L.nLineHeight = s.Int("nLineHeight", 21);
    for (int i = 0; i < 2; ++i)
        if (!s.Rect(Key("rcRoundWind", i), &L.rcRoundWind[i], M2(Key("rcRoundWind", i)))) return false;
    for (int i = 0; i < 4; ++i) {
        if (!s.Rect(Key("rcDoorWind", i), &L.rcDoorWind[i], M2(Key("rcDoorWind", i)))) return false;
        if (!s.Rect(Key("rcMultiple", i), &L.rcMultiple[i], M2(Key("rcMultiple", i)))) return false;
        if (!s.Point(Key("ptEastWin", i), &L.ptEastWin[i], M2(Key("ptEastWin", i)))) return false;
        if (!s.Rect(Key("rcFlower", i), &L.rcFlower[i], M2(Key("rcFlower", i)))) return false;
    }
    if (!s.Point("ptDecideHunTile", &L.ptDecideHunTile, M1("ptDecideHunTile"))) return false;
    if (!s.Point("ptFinalWinGif", &L.ptFinalWinGif, "Load Resource Error: ptFinalWinGif")) return false;
    for (int i = 0; i < 4; ++i)
        if (!s.Rect(Key("rcTileWall", i), &L.rcTileWall[i], M1("rcTileWall"))) return false;
    for (int i = 0; i < 4; ++i) {
        if (!s.Point(Key("ptHandFirstTile", i), &L.ptHandFirstTile[i], M1("ptHandFirstTile"))) return false;
        if (!s.Point(Key("ptShowFirstTile", i), &L.ptShowFirstTile[i], M1("ptShowFirstTile"))) return false;
    }
    for (int i = 0; i < 4; ++i)
        if (!s.Rect(Key("rcDiscardTile", i), &L.rcDiscardTile[i], M1("rcDiscardTile"))) return false;
    for (int i = 0; i < 4; ++i) {
        if (!s.Rect(Key("rcDiscardTileShadow", i), &L.rcDiscardTileShadow[i], M2(Key("rcDiscardTileShadow", i))))
            return false;
        if (!s.Rect(Key("rcState", i), &L.rcState[i], M2(Key("rcState", i)))) return false;
    }
    for (int i = 0; i < 15; ++i)
        if (!s.Point(Key("ptShowGroup", i), &L.ptShowGroup[i], M2(Key("ptShowGroup", i)))) return false;
    for (int i = 0; i < 2; ++i)
        if (!s.Point(Key("ptShowGroupFirstTile", i), &L.ptShowGroupFirstTile[i], M2(Key("ptShowGroupFirstTile", i))))
            return false;
    // The log text names the field while the ini key has no m_ prefix, so search a theme for the
    // first argument, not for the name in the message.
    if (!s.Rect("rcShowGroupIcon", &L.m_rcShowGroupIcon, M1("m_rcShowGroupIcon"))) return false;
    if (!s.Rect("rc88FanIcon", &L.m_rc88FanIcon, M1("m_rc88FanIcon!!!"))) return false;
    if (!s.Rect("rcDiceDomain", &L.rcDiceDomain, M1("rcDiceDomain"))) return false;
    for (int i = 0; i < 4; ++i)
        if (!s.Rect(Key("rcFlora", i), &L.rcFlora[i], M2(Key("rcFlora", i)))) return false;
    struct Group { const char* stem; QVRect* rects; };
    // The arrays decay to pointers into L, so g.rects[i] writes straight into the layout. Keys are
    // read group by group: rcWinOrder0 to rcWinOrder3, then rcBirthday0 and so on.
    const Group groups[] = {{"rcWinOrder", L.rcWinOrder}, {"rcBirthday", L.rcBirthday}, {"rcMood", L.rcMood},
                            {"rcGift", L.rcGift}};
    for (const Group& g : groups)
        for (int i = 0; i < 4; ++i)
            if (!s.Rect(Key(g.stem, i), &g.rects[i], M3(Key(g.stem, i)))) return false;
    for (int i = 0; i < 4; ++i) {
        // Needs rcAvatar filled by the earlier loop. A theme giving only rcSeatArea1 gets that
        // rectangle for index 1 and the avatar rectangles for the other three seats, with nothing
        // logged.
        if (!s.OptionalRect(Key("rcSeatArea", i), &L.rcSeatArea[i])) L.rcSeatArea[i] = L.rcAvatar[i];
        if (!s.OptionalRect(Key("rcNameArea", i), &L.rcNameArea[i])) L.rcNameArea[i] = L.rcAvatar[i];
    }
    // The result is ignored: without the key, ptSoundCtrl keeps the value the layout came in with
    // and the load still succeeds.
    s.OptionalPoint("ptSoundCtrl", &L.ptSoundCtrl);
    return true;
}

// True means all seven rectangles were read. The four arrows share one message, so the log does
// not tell which index was missing.
bool LoadTimer(SectionReader& s, ThemeLayout::Timer& t)
{
    if (!s.Rect("rcOrb", &t.rcOrb, M1("rcOrb"))) return false;
    if (!s.Rect("rcNumber", &t.rcNumber, M1("rcNumber"))) return false;
    if (!s.Rect("rcSandglass", &t.rcSandglass, M1("rcSandglass"))) return false;
    for (int i = 0; i < 4; ++i)
        if (!s.Rect(Key("rcArrow", i), &t.rcArrow[i], M1("arcArrow"))) return false;
    return true;
}

// Combines the image size with ini values. The margins are derived, not read, so width and
// rcFirstTip must be set before them: an image 400 wide gives width 200, and an rcFirstTip from x
// 10 to 185 then gives a left margin of 10 and a right margin of 15.
bool LoadCallTip(SectionReader& s, const ThemeLayoutImages& img, ThemeLayout::CallTip& c)
{
    c.width = img.callTipWidth / 2;
    c.height = img.callTipHeight;
    if (!s.Rect("rcFirstTip", &c.rcFirstTip, "LOAD RESOURCE ERROR::rcFirstTip")) return false;
    c.leftMargin = c.rcFirstTip.left;
    c.rightMargin = c.width - c.rcFirstTip.right;
    if (!s.Point("ptFansInfo", &c.ptFansInfo, "LOAD RESOURCE ERROR::ptFansInfo")) return false;
    // The last required read doubles as the return value. Several loaders below end the same way,
    // so a key added after such a line needs the return split first.
    return s.Point("ptLeftTileInfo", &c.ptLeftTileInfo, "LOAD RESOURCE ERROR::ptLeftTileInfo");
}

// The window's size is taken from the image and only its position from the ini, so no key here can
// set the size.
bool LoadResultWnd(SectionReader& s, const ThemeLayoutImages& img, ThemeLayout::ResultWnd& r)
{
    if (!s.Point("ptResultWnd", &r.ptResultWnd, "LOAD RESOURCE ERROR:ptResultWnd")) return false;
    r.width = img.resultWidth;
    r.height = img.resultHeight;
    if (!s.Rect("rcAdvert", &r.rcAdvert, s.M4("rcAdvert"))) return false;
    if (!s.Point("ptHandTile", &r.ptHandTile, s.M4("ptHandTile"))) return false;
    if (!s.Point("ptWinTile", &r.ptWinTile, s.M4("ptWinTile"))) return false;
    if (!s.Point("ptFlowerTile", &r.ptFlowerTile, s.M4("ptFlowerTile"))) return false;
    if (!s.Rect("rcFans", &r.rcFans, s.M4("rcFans"))) return false;
    if (!s.Rect("rcMark", &r.rcMark, s.M4("rcMark"))) return false;
    if (!s.Point("ptFan", &r.ptFan, s.M4("ptFan"))) return false;
    for (int i = 0; i < 3; ++i)
        if (!s.Point(Key("ptBtn", i), &r.ptBtn[i], s.M4(Key("ptBtn", i)))) return false;
    if (!s.Rect("rcTimer", &r.rcTimer, "LOAD RESOURCE ERROR:rcTimer")) return false;
    if (!s.Rect("rcScrollBar", &r.rcScrollBar, "LOAD RESOURCE ERROR:rcScrollBar")) return false;
    if (!s.Rect("rcWinMode", &r.rcWinMode, s.M4("rcWinMode"))) return false;
    if (!s.Point("ptDrawn", &r.ptDrawn, s.M4("ptDrawn"))) return false;
    if (!s.Point("ptDrawnText", &r.ptDrawnText, s.M4("ptDrawnText"))) return false;
    for (int i = 0; i < 4; ++i) {
        if (!s.Point(Key("ptSign", i), &r.ptSign[i], s.M4(Key("ptSign", i)))) return false;
        if (!s.Rect(Key("rcScore", i), &r.rcScore[i], s.M4(Key("rcScore", i)))) return false;
        if (!s.Point(Key("ptDigit", i), &r.ptDigit[i], s.M4(Key("ptDigit", i)))) return false;
        if (!s.Rect(Key("rcNickName", i), &r.rcNickName[i], s.M4(Key("rcNickName", i)))) return false;
    }
    // nNumber and nOffset fall back to 18 and 19 without a message; the other keys of this section
    // are required.
    r.nNumber = s.Int("nNumber", 18);
    if (!s.Rect("rcRoundEndTip", &r.rcRoundEndTip, s.M4("rcRoundEndTip"))) return false;
    r.nOffset = s.Int("nOffset", 19);
    if (!s.Rect("rcGroupBkg", &r.rcGroupBkg, s.M4("rcGroupBkg"))) return false;
    if (!s.Rect("rcFirstWin", &r.rcFirstWin, s.M4("rcFirstWin"))) return false;
    if (!s.Rect("rcSecondWin", &r.rcSecondWin, s.M4("rcSecondWin"))) return false;
    return s.Rect("rcGroupWin", &r.rcGroupWin, s.M4("rcGroupWin"));
}

// Needs four tip points and seven buttons, ptBtn0 to ptBtn6, besides the single keys; none of them
// has a default.
bool LoadThemeSound(SectionReader& s, ThemeLayout::ThemeSoundWnd& t)
{
    if (!s.Point("ptWnd", &t.ptWnd, s.M4("ptWnd"))) return false;
    for (int i = 0; i < 4; ++i)
        if (!s.Point(Key("ptTip", i), &t.ptTip[i], s.M4(Key("ptTip", i)))) return false;
    if (!s.Rect("rcInnerWnd", &t.rcInnerWnd, s.M4("rcInnerWnd"))) return false;
    if (!s.Rect("rcTipWnd", &t.rcTipWnd, s.M4("rcTipWnd"))) return false;
    if (!s.Rect("rcSelect", &t.rcSelect, s.M4("rcSelect"))) return false;
    if (!s.Rect("rcScrollBar", &t.rcScrollBar, s.M4("rcScrollBar"))) return false;
    for (int i = 0; i < 7; ++i)
        if (!s.Point(Key("ptBtn", i), &t.ptBtn[i], s.M4(Key("ptBtn", i)))) return false;
    return s.Rect("rcChatSwitch", &t.rcChatSwitch, "LOAD RESOURCE ERROR:rcChatSwitch-Pos Info");
}

bool LoadScoreWnd(SectionReader& s, ThemeLayout::ScoreWnd& w)
{
    if (!s.Rect("rcWnd", &w.rcWnd, s.M4("rcWnd"))) return false;
    if (!s.Point("ptList", &w.ptList, s.M4("ptList"))) return false;
    if (!s.Point("ptTile", &w.ptTile, s.M4("ptTile"))) return false;
    // The key is looked up as spelled here; renaming it in the code alone would leave a theme's
    // value unseen and use 16 without a message.
    w.nRowHeigt = s.Int("nRowHeigt", 16);
    w.cnFirstColWidth = s.Int("cnFirstColWidth", 73);
    w.nColWidth = s.Int("nColWidth", 80);
    w.cnMaxRow = s.Int("cnMaxRow", 9);
    w.cnMaxCol = s.Int("cnMaxCol", 5);
    if (!s.Rect("rcScrollBar", &w.rcScrollBar, s.M4("rcScrollBar"))) return false;
    if (!s.Rect("rcOkBtn", &w.rcOkBtn, s.M4("rcOkBtn"))) return false;
    return s.Point("ptDefault", &w.ptDefault, s.M4("ptDefault"));
}

// Width and height come from the image, as for the result window, and are set once ptWnd has been
// read.
bool LoadHelpWnd(SectionReader& s, const ThemeLayoutImages& img, ThemeLayout::HelpWnd& h)
{
    if (!s.Point("ptWnd", &h.ptWnd, s.M4("ptWnd"))) return false;
    h.width = img.helpWidth;
    h.height = img.helpHeight;
    if (!s.Rect("rcHelp", &h.rcHelp, s.M4("rcHelp"))) return false;
    if (!s.Point("ptBtnClose", &h.ptBtnClose, s.M4("ptBtnClose"))) return false;
    return s.Point("ptBtnView", &h.ptBtnView, s.M4("ptBtnView"));
}

// Strictness is mixed: rcWnd, rcTimer and the five buttons stop the load when missing, the last
// two keys do not.
bool LoadMultipleScore(SectionReader& s, ThemeLayout::MultipleScore& m)
{
    if (!s.Rect("rcWnd", &m.rcWnd, s.M4("rcWnd"))) return false;
    if (!s.Rect("rcTimer", &m.rcTimer, s.M4("rcTimer"))) return false;
    for (int i = 0; i < 5; ++i)
        if (!s.Rect(Key("rcButton", i), &m.rcButton[i], s.M4(Key("rcButton", i)))) return false;
    s.Point("ptTip", &m.ptTip, "LOAD RESOURCE ERROR:ptTip2Line"); // logged only
    // The result is ignored as for ptTip, so a missing key is logged, the field keeps its former
    // value and the function still returns true. The Optional reads differ in that they log
    // nothing.
    s.Rect("rcFlagDistance", &m.rcFlagDistance, "LOAD RESOURCE ERROR:rcFlagDistance");
    return true;
}

bool LoadFanHelper(SectionReader& s, ThemeLayout::FanHelper& f)
{
    const std::string p = "LOAD RESOURCE ERROR:m_sFanHelperPosInfo.";
    if (!s.Rect("rcWnd", &f.rcWnd, p + "rcWnd")) return false;
    for (int i = 0; i < 5; ++i)
        if (!s.Point(Key("ptWinStyle", i), &f.ptWinStyle[i], s.M4(Key("ptWinStyle", i)))) return false;
    // The message holds the literal text "[ i ]", so it is the same for all three indexes.
    for (int i = 0; i < 3; ++i)
        if (!s.Point(Key("ptBtn", i), &f.ptBtn[i], p + "ptBtn[ i ]")) return false;
    if (!s.Point("ptFirstTile", &f.ptFirstTile, p + "ptFirstTile")) return false;
    if (!s.Rect("rcResult", &f.rcResult, p + "rcResult")) return false;
    if (!s.Rect("rcScrollBar", &f.rcScrollBar, p + "rcScrollBar")) return false;
    if (!s.Point("ptSun", &f.ptSun, p + "ptSun")) return false;
    return s.Rect("rcBtn3", &f.rcBtn3, p + "rcBtn3");
}

} // namespace

// Writes into *layout while reading, with no rollback: after false, the sections before the
// failing one hold new values and the later ones their old values. Check the result before using
// the layout, and pass a non-null pointer. No section uses fields of another, so their order only
// affects which error is reported first and what a failed load leaves behind.
bool LoadThemeLayout(ThemeIniReader& ini, const ThemeLayoutImages& images, ThemeLayout* layout, const ThemeLog& log)
{
    ThemeLayout& L = *layout;
    {
        SectionReader s(ini, log, "lMainWnd");
        if (!LoadMainWnd(s, L)) return false;
    }
    {
        SectionReader s(ini, log, "lTimer");
        if (!LoadTimer(s, L.timer)) return false;
    }
    {
        SectionReader s(ini, log, "lCalltip");
        if (!LoadCallTip(s, images, L.callTip)) return false;
    }
    {
        SectionReader s(ini, log, "lResultWnd");
        if (!LoadResultWnd(s, images, L.resultWnd)) return false;
    }
    {
        SectionReader s(ini, log, "lThemeSoundWnd");
        if (!LoadThemeSound(s, L.themeSoundWnd)) return false;
    }
    {
        SectionReader s(ini, log, "lScoreWnd");
        if (!LoadScoreWnd(s, L.scoreWnd)) return false;
    }
    {
        SectionReader s(ini, log, "lHelpWnd");
        if (!LoadHelpWnd(s, images, L.helpWnd)) return false;
    }
    {
        SectionReader s(ini, log, "lCallSetupWnd");
        // The key is ptWnd but the message names ptCallSetupWnd, so the log line reads "LOAD
        // RESOURCE ERROR:lCallSetupWnd-ptCallSetupWnd".
        if (!s.Point("ptWnd", &L.ptCallSetupWnd, s.M4("ptCallSetupWnd"))) return false;
    }
    {
        SectionReader s(ini, log, "lMultipleScore");
        if (!LoadMultipleScore(s, L.multipleScore)) return false;
    }
    {
        SectionReader s(ini, log, "lAward");
        ThemeLayout::Award& a = L.award;
        // The || chain stops at the first read that fails, so one message is logged and the points
        // after it are left unread, the same as with separate returns.
        if (!s.Rect("rcWnd", &a.rcWnd, s.M4("rcWnd")) || !s.Point("ptRequest1", &a.ptRequest1, s.M4("ptRequest1")) ||
            !s.Point("ptRequest2", &a.ptRequest2, s.M4("ptRequest2")) ||
            !s.Point("ptAward1", &a.ptAward1, s.M4("ptAward1")) || !s.Point("ptAward2", &a.ptAward2, s.M4("ptAward2")))
            return false;
    }
    {
        SectionReader s(ini, log, "lWinFail");
        ThemeLayout::WinFail& w = L.winFail;
        if (!s.Rect("rcWnd", &w.rcWnd, s.M4("rcWnd")) || !s.Rect("rcFans", &w.rcFans, s.M4("rcFans")) ||
            !s.Point("ptFan", &w.ptFan, s.M4("ptFan")) || !s.Point("ptTimer", &w.ptTimer, s.M4("ptTimer")) ||
            !s.Rect("rcScrollBar", &w.rcScrollBar, s.M4("rcScrollBar")))
            return false;
    }
    {
        SectionReader s(ini, log, "lFanHelper");
        if (!LoadFanHelper(s, L.m_SFanHelperPosInfo)) return false;
    }
    {
        SectionReader s(ini, log, "lItem");
        if (!s.Point("ptTipPos", &L.m_ptItemTipPos, "LOAD RESOURCE ERROR:m_ptItemTipPos")) return false;
        if (!s.Rect("rcItemSelStone", &L.rcItemSelStone, "LOAD RESOURCE ERROR:rcItemSelStone")) return false;
        for (int i = 0; i < 4; ++i)
            if (!s.Point(Key("ptItemFlash", i), &L.m_AptItemFlash[i], "LOAD RESOURCE ERROR:m_aptItemFlash[ i ]"))
                return false;
    }
    {
        SectionReader s(ini, log, "lItemDlgYesNo");
        // A reference, not a copy: the reads through y must land in *layout.
        ThemeLayout::ItemDlgYesno& y = L.m_SItemDlgYesnoPosInfo;
        const std::string p = "LOAD RESOURCE ERROR:m_sItemDlgYesnoPosInfo.";
        if (!s.Rect("rcWnd", &y.rcWnd, "LOAD RESOURCE ERROR:YESNO窗口的位置rcWnd")) return false;
        if (!s.Rect("rcBtnOK", &y.rcBtnOK, "LOAD RESOURCE ERROR:YESNO窗口的确定按钮")) return false;
        if (!s.Rect("rcBtnCancel", &y.rcBtnCancel, "LOAD RESOURCE ERROR:YESNO窗口的取消按钮")) return false;
        if (!s.Point("ptTime", &y.ptTime, p + "ptTime")) return false;
        for (int i = 0; i < 4; ++i)
            if (!s.Point(Key("ptTile", i), &y.ptTile[i], p + "ptTile[ i ]")) return false;
        if (!s.Point("ptBuffer", &y.ptBuffer, p + "ptBuffer")) return false;
    }
    {
        SectionReader s(ini, log, "lItemDlgMoPai");
        ThemeLayout::ItemDlgMopai& m = L.m_SItemDlgMopaiPosInfo;
        const std::string p = "LOAD RESOURCE ERROR:m_sItemDlgMopaiPosInfo.";
        if (!s.Rect("rcWnd", &m.rcWnd, "LOAD RESOURCE ERROR:MOPAI窗口的位置rcWnd")) return false;
        if (!s.Rect("rcBtnAgain", &m.rcBtnAgain, "LOAD RESOURCE ERROR:MOPAI窗口的确定按钮")) return false;
        if (!s.Rect("rcBtnOK", &m.rcBtnOK, "LOAD RESOURCE ERROR:MOPAI窗口的取消按钮")) return false;
        if (!s.Point("ptTime", &m.ptTime, "LOAD RESOURCE ERROR:MOPAI窗口的倒计时")) return false;
        for (int i = 0; i < 2; ++i)
            if (!s.Point(Key("ptTile", i), &m.ptTile[i], p + "ptTile[ i ]")) return false;
        if (!s.Point("ptBuffer", &m.ptBuffer, p + "ptBuffer")) return false;
    }
    {
        SectionReader s(ini, log, "lItemFindInfo");
        ThemeLayout::ItemFind& f = L.m_SItemFindPosInfo;
        const std::string p = "LOAD RESOURCE ERROR:m_sItemFindPosInfo.";
        if (!s.Rect("rcWnd", &f.rcWnd, p + "rcWnd")) return false;
        if (!s.Point("ptTime", &f.ptTime, p + "ptTime")) return false;
        for (int i = 0; i < 4; ++i)
            if (!s.Point(Key("ptCount", i), &f.ptCount[i], p + "ptCount[ i ]")) return false;
        if (!s.Rect("rcBtnOK", &f.rcBtnOK, p + "rcBtnOK")) return false;
        if (!s.Point("ptTile", &f.ptTile, p + "ptTile")) return false;
    }
    {
        SectionReader s(ini, log, "lAvatar");
        ThemeLayout::Avatar& a = L.m_SAvatarPosInfo;
        // Despite the pt prefix these keys hold rectangles: ptNoAvatar0 needs left, top, right and
        // bottom, and with just two numbers right and bottom would keep their former values.
        for (int i = 0; i < 4; ++i)
            if (!s.Rect(Key("ptNoAvatar", i), &a.rcNoWnd[i], "LOAD RESOURCE ERROR:m_sAvatarPosInfo.rcNoWnd")) return false;
        for (int i = 0; i < 4; ++i)
            if (!s.Rect(Key("ptHasAvatar", i), &a.rcHasWnd[i], "LOAD RESOURCE ERROR:m_sAvatarPosInfo.rcHasWnd"))
                return false;
        // Read from the lAvatar section although the field belongs to the layout itself, so that
        // is the section to look in when the key is missing.
        if (!s.Rect("rcScrollText", &L.m_rcScrollText, "LOAD RESOURCE ERROR:m_rcScrollText")) return false;
    }
    {
        SectionReader s(ini, log, "lUpgradeWnd");
        if (!s.Rect("rcWnd", &L.upgradeWnd_rcWnd, s.M4("rcWnd"))) return false;
    }
    {
        SectionReader s(ini, log, "lNewAD");
        if (!s.Rect("rcWnd", &L.m_SNewADPosInfo_rcWnd, "LOAD RESOURCE ERROR:m_sNewADPosInfo.rcWnd")) return false;
    }
    {
        SectionReader s(ini, log, "lLogo");
        if (!s.Point("ptCenter", &L.m_SLogoInfo_ptCenter, "LOAD RESOURCE ERROR:m_sLogoInfo.rcWnd")) return false;
    }
    return true;
}

// Fills both arrays from one table, building two keys per row: row 2 reads DiscardIntervalTime,
// with 31 as the default when quality is set and 62 otherwise, and DiscardLoopCount with 10. The
// flag changes defaults only; a value in the ini wins in both cases. Missing keys are not an
// error. The result is the loop count of the last row.
std::int32_t LoadCartoonConfig(ThemeIniReader& ini, bool quality, CartoonTiming* timing)
{
    struct Row { const char* stem; std::int32_t fast, slow, loops; };
    // A row's position is its index in interval and loops, so reordering or inserting rows shifts
    // the meaning of those indexes; the count 15 is repeated in the loop below.
    static const Row kRows[15] = {
        {"Up", 31, 31, 4},         {"Move", 31, 31, 5},        {"Discard", 31, 62, 10},    {"Sort", 62, 62, 10},
        {"DrawTile", 31, 62, 10},  {"HunTile", 62, 62, 10},    {"ShowTile", 62, 62, 10},   {"Dice", 31, 31, 60},
        {"Shuffle", 200, 200, 4},  {"PushTile", 50, 50, 8},    {"Call", 50, 100, 20},      {"Win", 50, 100, 20},
        {"Award", 100, 150, 20},   {"LightBall", 50, 100, 20}, {"Props", 31, 31, 13},
    };
    std::int32_t last = 0;
    for (int i = 0; i < 15; ++i) {
        const Row& r = kRows[i];
        timing->interval[i] = ini.GetInt("CartoonConfig", (std::string(r.stem) + "IntervalTime").c_str(),
                                         quality ? r.fast : r.slow);
        // The assignments run from right to left: loops[i] is stored first and last copies it.
        // After row 14 it holds PropsLoopCount, 13 by default, which is returned.
        last = timing->loops[i] = ini.GetInt("CartoonConfig", (std::string(r.stem) + "LoopCount").c_str(), r.loops);
    }
    return last;
}

// Fonts 0 and 2 take their height from the theme, 1 and 3 have fixed ones, and all four share one
// face. The parameter type accepts only an array of exactly four.
void LoadFontSpecs(ThemeIniReader& ini, bool win9x, ThemeFontSpec (&fonts)[4])
{
    std::string face = ini.GetString("Font", "FontName");
    if (face.empty()) face = "宋体";
    // Runs after the fallback, so a theme's name and the built-in one both pass through the cut,
    // and before the face is copied into the four specs.
    face.resize(GbkWholePrefix(face.data(), face.size(), 31));  // whole characters only
    // Clamping comes before the addition, so the sum cannot overflow: it is at most 32767 + 4.
    // Without the key the height is 12, or 16 when win9x is set.
    const std::int32_t h1 = ClampThemeCoord(ini.GetInt("Font", "FontHeight", 12)) + (win9x ? 4 : 0);
    const std::int32_t h2 = ClampThemeCoord(ini.GetInt("Font", "FontHeight2", 14)) + (win9x ? 4 : 0);
    fonts[0] = ThemeFontSpec{h1, 0, face};
    fonts[1] = ThemeFontSpec{win9x ? 15 : 11, 0, face};
    fonts[2] = ThemeFontSpec{h2, 1000, face};
    fonts[3] = ThemeFontSpec{win9x ? 16 : 12, 1000, face};
}

} // namespace kel
