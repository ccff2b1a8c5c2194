#include "graphics/ThemeLayout.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/GbkText.h"

namespace kel {

namespace {

// How a missing key's log line names it: the prefix (none: "LOAD RESOURCE
// ERROR:<section>-"), then the name (none: the key), then, for a key of a
// group when the row asks for it, the element's index.
struct Message {
    const char* prefix = nullptr;
    const char* name = nullptr;
    bool indexed = false;
};
constexpr const char* kResouce = "Load Resouce Error::";
constexpr const char* kUpper = "LOAD RESOURCE ERROR:";
Message M1(const char* name = nullptr) { return {kResouce, name, false}; }
Message M2() { return {kResouce, nullptr, true}; }
Message M3() { return {"Load Rect Error: ", nullptr, true}; }
Message M4(const char* name = nullptr) { return {nullptr, name, true}; }
Message Prefix(const char* prefix, bool indexed = false) { return {prefix, nullptr, indexed}; }
Message Named(const char* prefix, const char* name) { return {prefix, name, false}; }

enum class Kind { Rect, Point, Int };
// What a missing key does: stops the load, is only logged, or is left
// silently (then an optional key takes its fallback, when it has one).
enum class Missing { Stops, Logged, Optional };

// One key of a section: read into count elements from member on.
struct Row {
    const char* key;
    Kind kind;
    void* member;
    int count;
    Message message;
    Missing missing = Missing::Stops;
    std::int32_t intDefault = 0;
    const QVRect* fallback = nullptr;  // an optional rectangle's stand-in, per element
    bool seatBySeat = false;           // read element by element with the next row
};

Row Rect(const char* key, QVRect* member, Message m, int count = 1) { return {key, Kind::Rect, member, count, m}; }
Row Point(const char* key, QVPoint* member, Message m, int count = 1) { return {key, Kind::Point, member, count, m}; }
Row Int(const char* key, std::int32_t* member, std::int32_t def)
{
    Row r{key, Kind::Int, member, 1, {}};
    r.intDefault = def;
    return r;
}
Row Logged(Row r)
{
    r.missing = Missing::Logged;
    return r;
}
Row Optional(Row r, const QVRect* fallback = nullptr)
{
    r.missing = Missing::Optional;
    r.fallback = fallback;
    return r;
}
// The row is read together with the next, element by element.
Row WithNext(Row r)
{
    r.seatBySeat = true;
    return r;
}

// The rows of one section, with work on the layout before and after them.
struct Section {
    const char* name;
    std::vector<Row> rows;
    std::function<void()> after;
};

class SectionReader {
public:
    SectionReader(ThemeIniReader& ini, const ThemeLog& log, const char* section)
        : m_Ini(ini), m_Log(log), m_Section(section)
    {
    }

    // False when a key that stops the load is missing.
    bool Read(const std::vector<Row>& rows)
    {
        for (std::size_t first = 0; first < rows.size();) {
            std::size_t last = first;
            while (rows[last].seatBySeat && last + 1 < rows.size())
                ++last;
            for (int i = 0; i < rows[first].count; ++i)
                for (std::size_t r = first; r <= last; ++r)
                    if (!ReadOne(rows[r], i))
                        return false;
            first = last + 1;
        }
        return true;
    }

private:
    bool ReadOne(const Row& row, int i)
    {
        const std::string key = row.count > 1 ? row.key + std::to_string(i) : std::string(row.key);
        bool found = true;
        switch (row.kind) {
        case Kind::Int:
            static_cast<std::int32_t*>(row.member)[i] = m_Ini.GetInt(m_Section, key.c_str(), row.intDefault);
            return true;
        case Kind::Rect:
            found = ReadIniRect(m_Ini, m_Section, key.c_str(), static_cast<QVRect*>(row.member) + i);
            break;
        case Kind::Point:
            found = ReadIniPoint(m_Ini, m_Section, key.c_str(), static_cast<QVPoint*>(row.member) + i);
            break;
        }
        if (found)
            return true;
        if (row.missing == Missing::Optional) {
            if (row.fallback)
                static_cast<QVRect*>(row.member)[i] = row.fallback[i];
            return true;
        }
        if (m_Log)
            m_Log(MessageOf(row, i));
        return row.missing == Missing::Logged;
    }

    std::string MessageOf(const Row& row, int i) const
    {
        const Message& m = row.message;
        std::string text = m.prefix ? m.prefix : std::string(kUpper) + m_Section + "-";
        text += m.name ? m.name : row.key;
        if (m.indexed && row.count > 1)
            text += std::to_string(i);
        return text;
    }

    ThemeIniReader& m_Ini;
    const ThemeLog& m_Log;
    const char* m_Section;
};

std::vector<Section> LayoutSections(const ThemeLayoutImages& img, ThemeLayout& L)
{
    ThemeLayout::CallTip& c = L.callTip;
    ThemeLayout::ResultWnd& r = L.resultWnd;
    ThemeLayout::ThemeSoundWnd& t = L.themeSoundWnd;
    ThemeLayout::ScoreWnd& w = L.scoreWnd;
    ThemeLayout::HelpWnd& h = L.helpWnd;
    ThemeLayout::MultipleScore& m = L.multipleScore;
    ThemeLayout::Award& a = L.award;
    ThemeLayout::WinFail& wf = L.winFail;
    ThemeLayout::FanHelper& f = L.m_SFanHelperPosInfo;
    ThemeLayout::ItemDlgYesno& y = L.m_SItemDlgYesnoPosInfo;
    ThemeLayout::ItemDlgMopai& mo = L.m_SItemDlgMopaiPosInfo;
    ThemeLayout::ItemFind& fi = L.m_SItemFindPosInfo;
    const char* fanHelper = "LOAD RESOURCE ERROR:m_sFanHelperPosInfo.";
    const char* yesNo = "LOAD RESOURCE ERROR:m_sItemDlgYesnoPosInfo.";
    const char* moPai = "LOAD RESOURCE ERROR:m_sItemDlgMopaiPosInfo.";
    const char* find = "LOAD RESOURCE ERROR:m_sItemFindPosInfo.";
    return {
        {"lMainWnd",
         {Rect("rcChatDlg", &L.rcChatDlg, M1()),
          Rect("rcCaption", &L.rcCaption, Prefix("Load Resource Error::")),
          Rect("rcItemWnd", &L.rcItemWnd, M1()),
          Rect("rcMainButton", L.rcMainButton, M1(), 22),
          WithNext(Rect("rcAvatar", L.rcAvatar, M1(), 4)),
          WithNext(Point("ptShow", L.ptShow, M1(), 4)),
          Point("ptTail", L.ptTail, M1(), 4),
          WithNext(Rect("rcShowCartoon", L.rcShowCartoon, M2(), 4)),
          WithNext(Point("ptCallCartoon", L.ptCallCartoon, M2(), 4)),
          WithNext(Point("ptWinCartoon", L.ptWinCartoon, M2(), 4)),
          WithNext(Point("ptPaoCartoon", L.ptPaoCartoon, M2(), 4)),
          Point("ptRankUpgrade", L.ptRankUpgrade, Prefix("Load Resource Error:: ", true), 4),
          Rect("rcMiniHelp", &L.rcMiniHelp, M1()),
          Point("ptFirstText", &L.ptFirstText, M1()),
          Int("nLineWidth", &L.nLineWidth, 190),
          Int("nLineHeight", &L.nLineHeight, 21),
          Rect("rcRoundWind", L.rcRoundWind, M2(), 2),
          WithNext(Rect("rcDoorWind", L.rcDoorWind, M2(), 4)),
          WithNext(Rect("rcMultiple", L.rcMultiple, M2(), 4)),
          WithNext(Point("ptEastWin", L.ptEastWin, M2(), 4)),
          Rect("rcFlower", L.rcFlower, M2(), 4),
          Point("ptDecideHunTile", &L.ptDecideHunTile, M1()),
          Point("ptFinalWinGif", &L.ptFinalWinGif, Prefix("Load Resource Error: ")),
          Rect("rcTileWall", L.rcTileWall, M1(), 4),
          WithNext(Point("ptHandFirstTile", L.ptHandFirstTile, M1(), 4)),
          Point("ptShowFirstTile", L.ptShowFirstTile, M1(), 4),
          Rect("rcDiscardTile", L.rcDiscardTile, M1(), 4),
          WithNext(Rect("rcDiscardTileShadow", L.rcDiscardTileShadow, M2(), 4)),
          Rect("rcState", L.rcState, M2(), 4),
          Point("ptShowGroup", L.ptShowGroup, M2(), 15),
          Point("ptShowGroupFirstTile", L.ptShowGroupFirstTile, M2(), 2),
          Rect("rcShowGroupIcon", &L.m_rcShowGroupIcon, M1("m_rcShowGroupIcon")),
          Rect("rc88FanIcon", &L.m_rc88FanIcon, M1("m_rc88FanIcon!!!")),
          Rect("rcDiceDomain", &L.rcDiceDomain, M1()),
          Rect("rcFlora", L.rcFlora, M2(), 4),
          Rect("rcWinOrder", L.rcWinOrder, M3(), 4),
          Rect("rcBirthday", L.rcBirthday, M3(), 4),
          Rect("rcMood", L.rcMood, M3(), 4),
          Rect("rcGift", L.rcGift, M3(), 4),
          WithNext(Optional(Rect("rcSeatArea", L.rcSeatArea, {}, 4), L.rcAvatar)),
          Optional(Rect("rcNameArea", L.rcNameArea, {}, 4), L.rcAvatar),
          Optional(Point("ptSoundCtrl", &L.ptSoundCtrl, {}))},
         nullptr},
        {"lTimer",
         {Rect("rcOrb", &L.timer.rcOrb, M1()), Rect("rcNumber", &L.timer.rcNumber, M1()),
          Rect("rcSandglass", &L.timer.rcSandglass, M1()), Rect("rcArrow", L.timer.rcArrow, M1("arcArrow"), 4)},
         nullptr},
        // The call tip's image holds two frames side by side.
        {"lCalltip",
         {},
         [&c, &img] {
             c.width = img.callTipWidth / 2;
             c.height = img.callTipHeight;
         }},
        {"lCalltip",
         {Rect("rcFirstTip", &c.rcFirstTip, Prefix("LOAD RESOURCE ERROR::"))},
         [&c] {
             c.leftMargin = c.rcFirstTip.left;
             c.rightMargin = c.width - c.rcFirstTip.right;
         }},
        {"lCalltip",
         {Point("ptFansInfo", &c.ptFansInfo, Prefix("LOAD RESOURCE ERROR::")),
          Point("ptLeftTileInfo", &c.ptLeftTileInfo, Prefix("LOAD RESOURCE ERROR::"))},
         nullptr},
        {"lResultWnd",
         {Point("ptResultWnd", &r.ptResultWnd, Prefix(kUpper))},
         [&r, &img] {
             r.width = img.resultWidth;
             r.height = img.resultHeight;
         }},
        {"lResultWnd",
         {Rect("rcAdvert", &r.rcAdvert, M4()),
          Point("ptHandTile", &r.ptHandTile, M4()),
          Point("ptWinTile", &r.ptWinTile, M4()),
          Point("ptFlowerTile", &r.ptFlowerTile, M4()),
          Rect("rcFans", &r.rcFans, M4()),
          Rect("rcMark", &r.rcMark, M4()),
          Point("ptFan", &r.ptFan, M4()),
          Point("ptBtn", r.ptBtn, M4(), 3),
          Rect("rcTimer", &r.rcTimer, Prefix(kUpper)),
          Rect("rcScrollBar", &r.rcScrollBar, Prefix(kUpper)),
          Rect("rcWinMode", &r.rcWinMode, M4()),
          Point("ptDrawn", &r.ptDrawn, M4()),
          Point("ptDrawnText", &r.ptDrawnText, M4()),
          WithNext(Point("ptSign", r.ptSign, M4(), 4)),
          WithNext(Rect("rcScore", r.rcScore, M4(), 4)),
          WithNext(Point("ptDigit", r.ptDigit, M4(), 4)),
          Rect("rcNickName", r.rcNickName, M4(), 4),
          Int("nNumber", &r.nNumber, 18),
          Rect("rcRoundEndTip", &r.rcRoundEndTip, M4()),
          Int("nOffset", &r.nOffset, 19),
          Rect("rcGroupBkg", &r.rcGroupBkg, M4()),
          Rect("rcFirstWin", &r.rcFirstWin, M4()),
          Rect("rcSecondWin", &r.rcSecondWin, M4()),
          Rect("rcGroupWin", &r.rcGroupWin, M4())},
         nullptr},
        {"lThemeSoundWnd",
         {Point("ptWnd", &t.ptWnd, M4()),
          Point("ptTip", t.ptTip, M4(), 4),
          Rect("rcInnerWnd", &t.rcInnerWnd, M4()),
          Rect("rcTipWnd", &t.rcTipWnd, M4()),
          Rect("rcSelect", &t.rcSelect, M4()),
          Rect("rcScrollBar", &t.rcScrollBar, M4()),
          Point("ptBtn", t.ptBtn, M4(), 7),
          Rect("rcChatSwitch", &t.rcChatSwitch, Named(kUpper, "rcChatSwitch-Pos Info"))},
         nullptr},
        {"lScoreWnd",
         {Rect("rcWnd", &w.rcWnd, M4()),
          Point("ptList", &w.ptList, M4()),
          Point("ptTile", &w.ptTile, M4()),
          Int("nRowHeigt", &w.nRowHeigt, 16),
          Int("cnFirstColWidth", &w.cnFirstColWidth, 73),
          Int("nColWidth", &w.nColWidth, 80),
          Int("cnMaxRow", &w.cnMaxRow, 9),
          Int("cnMaxCol", &w.cnMaxCol, 5),
          Rect("rcScrollBar", &w.rcScrollBar, M4()),
          Rect("rcOkBtn", &w.rcOkBtn, M4()),
          Point("ptDefault", &w.ptDefault, M4())},
         nullptr},
        {"lHelpWnd",
         {Point("ptWnd", &h.ptWnd, M4())},
         [&h, &img] {
             h.width = img.helpWidth;
             h.height = img.helpHeight;
         }},
        {"lHelpWnd",
         {Rect("rcHelp", &h.rcHelp, M4()), Point("ptBtnClose", &h.ptBtnClose, M4()),
          Point("ptBtnView", &h.ptBtnView, M4())},
         nullptr},
        {"lCallSetupWnd", {Point("ptWnd", &L.ptCallSetupWnd, M4("ptCallSetupWnd"))}, nullptr},
        {"lMultipleScore",
         {Rect("rcWnd", &m.rcWnd, M4()), Rect("rcTimer", &m.rcTimer, M4()), Rect("rcButton", m.rcButton, M4(), 5),
          Logged(Point("ptTip", &m.ptTip, Named(kUpper, "ptTip2Line"))),
          Logged(Rect("rcFlagDistance", &m.rcFlagDistance, Prefix(kUpper)))},
         nullptr},
        {"lAward",
         {Rect("rcWnd", &a.rcWnd, M4()), Point("ptRequest1", &a.ptRequest1, M4()),
          Point("ptRequest2", &a.ptRequest2, M4()), Point("ptAward1", &a.ptAward1, M4()),
          Point("ptAward2", &a.ptAward2, M4())},
         nullptr},
        {"lWinFail",
         {Rect("rcWnd", &wf.rcWnd, M4()), Rect("rcFans", &wf.rcFans, M4()), Point("ptFan", &wf.ptFan, M4()),
          Point("ptTimer", &wf.ptTimer, M4()), Rect("rcScrollBar", &wf.rcScrollBar, M4())},
         nullptr},
        {"lFanHelper",
         {Rect("rcWnd", &f.rcWnd, Prefix(fanHelper)),
          Point("ptWinStyle", f.ptWinStyle, M4(), 5),
          Point("ptBtn", f.ptBtn, Named(fanHelper, "ptBtn[ i ]"), 3),
          Point("ptFirstTile", &f.ptFirstTile, Prefix(fanHelper)),
          Rect("rcResult", &f.rcResult, Prefix(fanHelper)),
          Rect("rcScrollBar", &f.rcScrollBar, Prefix(fanHelper)),
          Point("ptSun", &f.ptSun, Prefix(fanHelper)),
          Rect("rcBtn3", &f.rcBtn3, Prefix(fanHelper))},
         nullptr},
        {"lItem",
         {Point("ptTipPos", &L.m_ptItemTipPos, Named(kUpper, "m_ptItemTipPos")),
          Rect("rcItemSelStone", &L.rcItemSelStone, Prefix(kUpper)),
          Point("ptItemFlash", L.m_AptItemFlash, Named(kUpper, "m_aptItemFlash[ i ]"), 4)},
         nullptr},
        {"lItemDlgYesNo",
         {Rect("rcWnd", &y.rcWnd, Named(kUpper, "YESNO窗口的位置rcWnd")),
          Rect("rcBtnOK", &y.rcBtnOK, Named(kUpper, "YESNO窗口的确定按钮")),
          Rect("rcBtnCancel", &y.rcBtnCancel, Named(kUpper, "YESNO窗口的取消按钮")),
          Point("ptTime", &y.ptTime, Prefix(yesNo)),
          Point("ptTile", y.ptTile, Named(yesNo, "ptTile[ i ]"), 4),
          Point("ptBuffer", &y.ptBuffer, Prefix(yesNo))},
         nullptr},
        {"lItemDlgMoPai",
         {Rect("rcWnd", &mo.rcWnd, Named(kUpper, "MOPAI窗口的位置rcWnd")),
          Rect("rcBtnAgain", &mo.rcBtnAgain, Named(kUpper, "MOPAI窗口的确定按钮")),
          Rect("rcBtnOK", &mo.rcBtnOK, Named(kUpper, "MOPAI窗口的取消按钮")),
          Point("ptTime", &mo.ptTime, Named(kUpper, "MOPAI窗口的倒计时")),
          Point("ptTile", mo.ptTile, Named(moPai, "ptTile[ i ]"), 2),
          Point("ptBuffer", &mo.ptBuffer, Prefix(moPai))},
         nullptr},
        {"lItemFindInfo",
         {Rect("rcWnd", &fi.rcWnd, Prefix(find)),
          Point("ptTime", &fi.ptTime, Prefix(find)),
          Point("ptCount", fi.ptCount, Named(find, "ptCount[ i ]"), 4),
          Rect("rcBtnOK", &fi.rcBtnOK, Prefix(find)),
          Point("ptTile", &fi.ptTile, Prefix(find))},
         nullptr},
        {"lAvatar",
         {Rect("ptNoAvatar", L.m_SAvatarPosInfo.rcNoWnd, Named(kUpper, "m_sAvatarPosInfo.rcNoWnd"), 4),
          Rect("ptHasAvatar", L.m_SAvatarPosInfo.rcHasWnd, Named(kUpper, "m_sAvatarPosInfo.rcHasWnd"), 4),
          Rect("rcScrollText", &L.m_rcScrollText, Named(kUpper, "m_rcScrollText"))},
         nullptr},
        {"lUpgradeWnd", {Rect("rcWnd", &L.upgradeWnd_rcWnd, M4())}, nullptr},
        {"lNewAD", {Rect("rcWnd", &L.m_SNewADPosInfo_rcWnd, Named(kUpper, "m_sNewADPosInfo.rcWnd"))}, nullptr},
        {"lLogo", {Point("ptCenter", &L.m_SLogoInfo_ptCenter, Named(kUpper, "m_sLogoInfo.rcWnd"))}, nullptr},
    };
}

} // namespace

bool LoadThemeLayout(ThemeIniReader& ini, const ThemeLayoutImages& images, ThemeLayout* layout, const ThemeLog& log)
{
    for (const Section& section : LayoutSections(images, *layout)) {
        SectionReader reader(ini, log, section.name);
        if (!reader.Read(section.rows))
            return false;
        if (section.after)
            section.after();
    }
    return true;
}

std::int32_t LoadCartoonConfig(ThemeIniReader& ini, bool quality, CartoonTiming* timing)
{
    struct Row { const char* stem; std::int32_t fast, slow, loops; };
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
        last = timing->loops[i] = ini.GetInt("CartoonConfig", (std::string(r.stem) + "LoopCount").c_str(), r.loops);
    }
    return last;
}

void LoadFontSpecs(ThemeIniReader& ini, bool win9x, ThemeFontSpec (&fonts)[4])
{
    std::string face = ini.GetString("Font", "FontName");
    if (face.empty()) face = "宋体";
    face.resize(GbkWholePrefix(face.data(), face.size(), 31));  // whole characters only
    const std::int32_t h1 = ClampThemeCoord(ini.GetInt("Font", "FontHeight", 12)) + (win9x ? 4 : 0);
    const std::int32_t h2 = ClampThemeCoord(ini.GetInt("Font", "FontHeight2", 14)) + (win9x ? 4 : 0);
    fonts[0] = ThemeFontSpec{h1, 0, face};
    fonts[1] = ThemeFontSpec{win9x ? 15 : 11, 0, face};
    fonts[2] = ThemeFontSpec{h2, 1000, face};
    fonts[3] = ThemeFontSpec{win9x ? 16 : 12, 1000, face};
}

} // namespace kel
