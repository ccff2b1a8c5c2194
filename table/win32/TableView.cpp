/*
 * Paints the mahjong table in layers and runs its timed marks. The background holds the theme
 * picture, name plates, winds and table information; the middle layer holds the game's own
 * drawing, claim groups and the ready-hand hint. Countdown, waiting sign, claim words and seat
 * phrases are timeline entries drawn above these, each tied to a ViewMark that receives its events
 * and draw calls. Starting and stopping marks happens under the timeline's mutex, and a mark's id
 * tells its current entry from an old one. Theme pictures are optional for most parts, with plain
 * colours or words in their place.
 */
#include "table/win32/TableView.h"
#include "table/AnimGroups.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "table/FrameRules.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/NamePlate.h"
#include "table/win32/SeatScoreTexts.h"
#include "table/win32/ShowGroup.h"
#include "table/win32/GbkText.h"
#include "base/win32/GdiHandles.h"
#include "table/TablePlay.h"
#include "graphics/win32/ThemeResource.h"
#include "table/TileSprite.h"
#include "rules/RuleRecords.h"
#include "table/TileRenderer.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr COLORREF kTableColor = RGB(0, 72, 36);
const char* const kWindNames[4] = {"东", "南", "西", "北"};
// The seats' winds on the centre dial.
constexpr int kDialWindHeight = 20;
constexpr COLORREF kDialWindColor = RGB(255, 226, 150);
// A COLORREF holds blue, green and red from high byte to low, so this is red 0xA5, green 0xD3 and
// blue 0xD1.
constexpr COLORREF kPanelColor = 0xD1D3A5;
constexpr COLORREF kStatusColor = 0xC1AB80;
// A wind strip cell that is never there: a hand word out of range draws nothing.
constexpr std::uint32_t kNoWindCell = 0xFFFFFFFF;
constexpr int kPanelWiden = 8;
// A plate without the theme's picture, and the border the figure leaves.
constexpr COLORREF kPlainPlateColor = RGB(20, 100, 60);
constexpr int kPlateInset = 6;
// A seat whose hand is over shows the theme's ready mark, centred in a box
// of this size along the bottom of its plate.
constexpr int kReadyMarkWidth = 89;
constexpr int kReadyMarkHeight = 25;
constexpr COLORREF kReadyMarkKey = RGB(255, 0, 255);
// A seat's spoken phrase: the tip's key and the text's two colours.
constexpr COLORREF kEffectKey = RGB(255, 0, 255);
constexpr COLORREF kEffectShadeColor = 0x7C6523;
constexpr COLORREF kEffectTextColor = 0xFFF4B0;
// The ready-hand hint: a panel of one cell per wait, each the wait's tile
// with its points and the tiles of its kind still unseen below it. Only a
// table whose rules run the listen analysis has waits to show.
constexpr std::uint32_t kListenAnalysisRule = 0x02;
constexpr BYTE kHintAlpha = 180;
constexpr std::uint32_t kHintPointsString = 13103;
constexpr std::uint32_t kHintLeftString = 13104;
// The game information's table name: 64 bytes at body offset 64.
constexpr std::size_t kInfoHeaderBytes = 8;
constexpr std::size_t kTableNameAt = 64;
constexpr std::size_t kTableNameBytes = 64;

TableInfoInput TableInfoOf(const CMahjongClientObj& obj)
{
    TableInfoInput in;
    const char* name = reinterpret_cast<const char*>(obj.GetGameInfoBlock()) + kInfoHeaderBytes + kTableNameAt;
    std::size_t n = 0;
    // A name that fills its whole field has no terminator, so the scan also stops after 64 bytes.
    while (n < kTableNameBytes && name[n] != '\0')
        ++n;
    in.tableName.assign(name, n);
    in.base = static_cast<std::int32_t>(obj.GetGameInfoWord(34));
    in.multiple = static_cast<std::int32_t>(obj.GetGameInfoWord(35));
    in.wildMode = obj.GetHunMode();
    in.minPoints = obj.GetMinPoints();
    in.ruleWord = obj.GetRuleWord();
    return in;
}

}  // namespace

CTableView::CTableView(const TableLayout& layout, ITileRenderer& renderer) : m_Layout(layout), m_Renderer(renderer)
{
    // m_Effects is indexed by seat number, while m_Words is indexed by orientation, the side of
    // the table as seen in this view. The draw methods read place accordingly.
    for (std::int32_t s = 0; s < 4; ++s) {
        m_Effects[s].view = this;
        m_Effects[s].group = kel::AnimGroup::kSeatEffect;
        m_Effects[s].place = s;
        m_Words[s].view = this;
        m_Words[s].group = kel::AnimGroup::kClaimWord;
        m_Words[s].place = s;
    }
    m_Countdown.view = this;
    m_Countdown.group = kel::AnimGroup::kCountdown;
    m_Wait.view = this;
    m_Wait.group = kel::AnimGroup::kWaitSign;
    m_hFont.Reset(CreateTableFont(kTableTextHeight, FW_NORMAL));
    m_hNarrowFont.Reset(CreateTableFont(kTableTextHeight, FW_NORMAL, kTableTextHeight * 2 / 5));
    m_hDialFont.Reset(CreateTableFont(kDialWindHeight, FW_BOLD));
}

CTableView::~CTableView()
{
    {
        // The timeline's entries point at the marks inside this object, so they are removed before
        // the marks go away. The lock keeps another thread from working on the timeline between
        // two removals, and is released before DestroyView.
        std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
        for (ViewMark* mark : {&m_Effects[0], &m_Effects[1], &m_Effects[2], &m_Effects[3], &m_Words[0], &m_Words[1],
                               &m_Words[2], &m_Words[3], &m_Countdown, &m_Wait})
            StopMark(*mark);
    }
    DestroyView();
}

int CTableView::CreateView(HWND owner, int width, int height)
{
    AnimCreateBlock block{};
    block.owner = owner;
    // The flags ask for kept copies of the background and middle layers, so a change shows only
    // after MarkDirty has named its level.
    block.flags = kel::kCanvasBackgroundCache | kel::kCanvasMiddleCache | kel::kCanvasTopAfterRedraw;
    block.fullWidth = width;
    block.fullHeight = height;
    block.viewWidth = width;
    block.viewHeight = height;
    // The timeline is attached only to a canvas that was set up; on failure the caller gets 0 and
    // nothing has been marked.
    if (!Init(&block))
        return 0;
    AttachTimeline(&m_Timeline, 0);
    MarkDirty(kel::kLevelBackground);
    return 1;
}

void CTableView::DestroyView()
{
    Destroy();
}

void CTableView::Paint(HDC dc)
{
    PaintTo(dc, 0, 0, GetViewWidth(), GetViewHeight());
}

void CTableView::DrawBackground(HDC dc, const RECT* view, const RECT*)
{
    if (!DrawThemeBackground(dc, view)) {
        const kel::BrushHandle table(CreateSolidBrush(kTableColor));
        FillRect(dc, view, table.Get());
    }
    // The plates, winds and table information belong to the background, so a change to any of them
    // needs kLevelBackground marked dirty.
    DrawPlates(dc);
}

bool CTableView::DrawThemeBackground(HDC dc, const RECT* view)
{
    if (!m_pTheme)
        return false;
    HBITMAP back = m_pTheme->GetBitmap("mainback.bmp");
    if (!back)
        return false;
    BITMAP bm{};
    if (!GetObject(back, sizeof(bm), &bm))
        return false;
    const HDC src = SourceDC(dc);
    kel::SelectGuard sel(src, back);
    const int w = view->right - view->left;
    const int h = view->bottom - view->top;
    // A picture of exactly the view's size is copied as it is; any other size is scaled to fill
    // the view, without keeping its proportions.
    if (bm.bmWidth == w && bm.bmHeight == h) {
        BitBlt(dc, view->left, view->top, w, h, src, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, view->left, view->top, w, h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    return true;
}

// One scratch DC serves the view's bitmap sources, so a caller can have only one picture selected
// at a time. Guards on it have to end before another method that calls SourceDC selects its own
// picture.
HDC CTableView::SourceDC(HDC like)
{
    m_Scratch.Open(like);
    return m_Scratch.Get();
}

void CTableView::DrawRoundWind(HDC dc, const CMahjongClientObj& obj)
{
    // The theme's wind strip, square cells: the round's winds (cells 0-3)
    // and the own seat's (cells 4-7). The second round word, the round's
    // wind, picks the first box's cell; the fourth, the own seat's wind,
    // the second box's.
    const std::uint32_t seat = obj.GetRoundWord(3);
    // The round's wind wraps, so 5 picks cell 1. The own wind does not wrap: 2 picks cell 6, and a
    // value above 3 gets the cell that is never there.
    const std::uint32_t cells[2] = {obj.GetRoundWord(1) % 4, seat < 4 ? seat + 4 : kNoWindCell};
    HBITMAP strip = m_pTheme ? m_pTheme->GetBitmap("RoundWind.bmp") : nullptr;
    BITMAP bm{};
    if (strip && GetObject(strip, sizeof(bm), &bm) && bm.bmHeight > 0 && bm.bmWidth >= bm.bmHeight) {
        // Cells are as wide as the strip is high: 256 by 32 gives 8 cells. A strip with only 4
        // cells has none for the own seat, and the second box is then left undrawn.
        const std::uint32_t count = static_cast<std::uint32_t>(bm.bmWidth / bm.bmHeight);
        const HDC src = SourceDC(dc);
        kel::SelectGuard sel(src, strip);
        for (int i = 0; i < 2; ++i) {
            const kel::QVRect& w = m_Layout.windRect[i];
            if (cells[i] < count)
                StretchBlt(dc, w.left, w.top, w.Width(), w.Height(), src, static_cast<int>(cells[i]) * bm.bmHeight,
                           0, bm.bmHeight, bm.bmHeight, SRCCOPY);
        }
        // A usable strip rules out the words, even if one of the boxes had no cell to show.
        return;
    }
    // Without the strip: the words.
    char text[2][16];
    // The words use the font and transparent mode that DrawPlates has set on the DC.
    std::snprintf(text[0], sizeof(text[0]), "%s风圈", kWindNames[cells[0]]);
    std::snprintf(text[1], sizeof(text[1]), "门风%s", seat < 4 ? kWindNames[seat] : "");
    SetTextColor(dc, RGB(230, 230, 180));
    for (int i = 0; i < 2; ++i) {
        RECT wr = kel::ToWinRect(m_Layout.windRect[i]);
        DrawGbkText(dc, text[i], &wr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CTableView::DrawDialWinds(HDC dc, CMahjongClientObj& obj)
{
    // Each seat's wind where the seat sits, so the turn's arrow points at
    // the wind whose turn it is.
    const kel::SelectGuard selection(dc, m_hDialFont.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kDialWindColor);
    for (std::int32_t s = 0; s < obj.GetPlayerCount(); ++s) {
        const CMahjongClientPlayer* p = obj.GetClientPlayer(s);
        // A seat without a player counts as wind -1 and is skipped by the range test.
        const std::int32_t wind = p ? p->GetSeatWind() : -1;
        if (wind < 0 || wind >= 4)
            continue;
        const TablePoint& at = m_Layout.dialWind[p->GetOrientation() & 3];
        // The dial position is the middle of a 40 by 40 box: a point at 100, 100 gives 80 to 120
        // both ways.
        RECT r{at.x - kDialWindHeight, at.y - kDialWindHeight, at.x + kDialWindHeight, at.y + kDialWindHeight};
        DrawGbkText(dc, kWindNames[wind], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CTableView::DrawPlates(HDC dc)
{
    CMahjongClientObj* obj = m_pPlay ? m_pPlay->GameObject() : nullptr;
    if (!obj)
        return;
    const TableLayout& layout = m_Layout;
    // This font stays selected for the plates, winds and table information below; methods that
    // need another one select it for their own scope.
    const kel::SelectGuard selection(dc, m_hFont.Get());
    SetBkMode(dc, TRANSPARENT);
    for (std::int32_t s = 0; s < obj->GetPlayerCount(); ++s) {
        CMahjongClientPlayer* p = obj->GetClientPlayer(s);
        if (!p)
            continue;
        // s counts seats, but a plate's place follows the player's orientation; the mask keeps the
        // index within the four places.
        const kel::QVRect& t = layout.namePlate[p->GetOrientation() & 3];
        DrawNamePlate(dc, *p, t);
        if (p->HasInfo())
            CSeatScoreTexts(m_StringSource, m_nLanguage).Draw(dc, *p, layout);
        // The seat's wind (and the banker mark) along the plate's top.
        char title[32];
        const std::int32_t wind = p->GetSeatWind();
        // An unknown wind adds nothing, so a banker without one still gets the banker mark, and
        // another such seat gets an empty title that is not drawn.
        std::snprintf(title, sizeof(title), "%s%s", (wind >= 0 && wind < 4) ? kWindNames[wind] : "",
                      s == obj->GetBanker() ? "(庄)" : "");
        if (title[0] != '\0') {
            SetTextColor(dc, kStatusColor);
            DrawPlateLine(dc, title, RECT{t.left + 2, t.top + 2, t.right - 2, t.top + 2 + kTableTextHeight + 4});
        }
        // The same flag, read for the own seat, hides the table information in DrawTableInfo.
        if (obj->GetPanelFlag(s) != 0)
            DrawReadyMark(dc, t);
    }
    DrawRoundWind(dc, *obj);
    DrawDialWinds(dc, *obj);
    DrawTableInfo(dc);
}

void CTableView::DrawNamePlate(HDC dc, const CMahjongClientPlayer& p, const kel::QVRect& plate)
{
    // Only a seat whose player is known has a plate.
    if (!p.HasInfo() || plate.IsEmpty())
        return;
    const int w = plate.Width();
    const int h = plate.Height();
    const std::int32_t o = p.GetOrientation() & 3;
    // The plate's picture and the seat's figure meet in a work area, which
    // is laid on the table at the seat's panel alpha.
    if (m_Work.HoldAtLeast(dc, w, h)) {
        const kel::BitmapDC& work = m_Work;
        const RECT area{0, 0, w, h};
        char name[32];
        std::snprintf(name, sizeof name, "AvatarBack%d.bmp", static_cast<int>(o));
        HBITMAP back = m_pTheme ? m_pTheme->GetBitmap(name) : nullptr;
        BITMAP bm{};
        if (back && GetObject(back, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
            const HDC src = SourceDC(dc);
            kel::SelectGuard pic(src, back);
            SetStretchBltMode(work.Get(), COLORONCOLOR);
            StretchBlt(work.Get(), 0, 0, w, h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        } else {
            const kel::BrushHandle fill(CreateSolidBrush(kPlainPlateColor));
            FillRect(work.Get(), &area, fill.Get());
        }
        if (m_AvatarPainter) {
            // The figure keeps 6 pixels off each edge: a plate of 100 by 120 leaves 6, 6 to 94,
            // 114.
            const RECT figure{kPlateInset, kPlateInset, w - kPlateInset, h - kPlateInset};
            m_AvatarPainter(p.GetSeat(), work.Get(), figure);
        }
        // Only the low byte of the panel alpha counts: 255 is opaque, 0 invisible, and 256 would
        // also come out as 0.
        BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(p.GetPanelAlpha() & 0xFF), 0};
        AlphaBlend(dc, plate.left, plate.top, w, h, work.Get(), 0, 0, w, h, bf);
    }
    kel::QVRect bands[2];
    // The text bands are filled after the blend and straight on the table, so a faint plate still
    // has text at full strength.
    PlaceNamePlateLines(plate, o, kTableTextHeight + 4, GetViewHeight(), bands);
    const std::string lines[2] = {NamePlateName(p.GetUserName(), p.GetNickName()), p.GetMoodText()};
    SetTextColor(dc, kStatusColor);
    for (int i = 0; i < 2; ++i) {
        if (!lines[i].empty())
            DrawPlateLine(dc, lines[i].c_str(), kel::ToWinRect(bands[i]));
    }
}

void CTableView::DrawReadyMark(HDC dc, const kel::QVRect& plate)
{
    const RECT box{plate.left, plate.bottom - kReadyMarkHeight, plate.left + kReadyMarkWidth, plate.bottom};
    HBITMAP mark = m_pTheme ? m_pTheme->GetBitmap("PrepareFinish.bmp") : nullptr;
    BITMAP bm{};
    if (mark && GetObject(mark, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
        // A mark larger than the box is cut to its upper left part. A smaller one is centred: 60
        // by 19 in the 89 by 25 box is moved 14 right and 3 down.
        const int w = bm.bmWidth < kReadyMarkWidth ? bm.bmWidth : kReadyMarkWidth;
        const int h = bm.bmHeight < kReadyMarkHeight ? bm.bmHeight : kReadyMarkHeight;
        const HDC src = SourceDC(dc);
        kel::SelectGuard sel(src, mark);
        TransparentBlt(dc, box.left + (kReadyMarkWidth - w) / 2, box.top + (kReadyMarkHeight - h) / 2, w, h, src,
                       0, 0, w, h, kReadyMarkKey);
        return;
    }
    // Without the theme's mark: its word.
    RECT r = box;
    SetTextColor(dc, kStatusColor);
    DrawGbkText(dc, "已准备", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CTableView::SetStatusNames(std::string userName, std::string nickName)
{
    m_szStatusUser = std::move(userName);
    m_szStatusNick = std::move(nickName);
    // The status line is part of the background, so the new names stay unseen until that layer is
    // drawn again.
    MarkDirty(kel::kLevelBackground);
}

std::string CTableView::ResString(std::uint32_t id) const
{
    return m_StringSource ? m_StringSource(id) : std::string();
}

void CTableView::DrawTableInfo(HDC dc)
{
    CMahjongClientObj* obj = m_pPlay ? m_pPlay->GameObject() : nullptr;
    if (!obj || !m_StringSource)
        return;
    const bool spectator = m_pPlay->IsSpectator();
    SetBkMode(dc, TRANSPARENT);
    // The panel is for a player at the table whose panel flag is still 0. Spectators, and a player
    // whose flag is set, get the status line alone.
    if (!spectator && obj->GetPanelFlag(m_pPlay->GetOwnSeat()) == 0) {
        SetTextColor(dc, kPanelColor);
        // The panel speaks in the theme's text font; the view's own font
        // stands in without a theme.
        kel::SelectGuard font(dc, m_pTheme ? m_pTheme->GetFont(CThemeResource::kTextFont) : nullptr);
        const TableInfoPanel panel = BuildTableInfoPanel(TableInfoOf(*obj), [this](std::uint32_t id) { return ResString(id); });
        RECT r = kel::ToWinRect(m_Layout.panelRect);
        // The table's name on one line when it fits, else over the panel
        // widened by 8 pixels each side.
        RECT need = r;
        // DT_CALCRECT only measures: it sets need to the size of the title and draws nothing.
        DrawGbkText(dc, panel.title.c_str(), &need, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        // The measured height becomes the step for the lines below. If the measurement gives no
        // height, the table's text height plus 4 is used, so the step cannot be 0.
        const int line = need.bottom - need.top > 0 ? need.bottom - need.top : kTableTextHeight + 4;
        RECT title{r.left, r.top, r.right, r.top + line};
        UINT format = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
        // In a panel 100 wide, a title of 110 fits the widened 116, while one of 130 is cut with
        // an ellipsis.
        if (need.right - need.left > r.right - r.left) {
            title.left -= kPanelWiden;
            title.right += kPanelWiden;
            format |= DT_END_ELLIPSIS;
        }
        DrawGbkText(dc, panel.title.c_str(), &title, format);
        // With a panel 100 high and lines of 18, the title ends at 18 and four lines fit, the last
        // ending at 90; a fifth would reach 108 and is dropped with those after it.
        int top = title.bottom;
        for (const std::string& text : panel.lines) {
            // The lines stay inside the panel's own area.
            if (top + line > r.bottom)
                break;
            RECT band{r.left, top, r.right, top + line};
            DrawGbkText(dc, text.c_str(), &band, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            top += line;
        }
    }
    // Outside the panel's block, so it is drawn for spectators and for players who are ready; the
    // role picks the string.
    const std::string status = FormatStatusLine(ResString(StatusLineStringId(spectator)), m_szStatusUser, m_szStatusNick);
    if (!status.empty()) {
        RECT s = kel::ToWinRect(m_Layout.statusRect);
        SetTextColor(dc, kStatusColor);
        DrawGbkText(dc, status.c_str(), &s, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void CTableView::DrawPlateLine(HDC dc, const char* text, RECT band)
{
    // A line too wide for the plate is written in the narrow face first and
    // only then shortened with an ellipsis.
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    RECT need = band;
    // Measured in the font the caller has selected, before the narrow face may take its place.
    DrawGbkText(dc, text, &need, format | DT_CALCRECT);
    const bool tooWide = need.right - need.left > band.right - band.left;
    const kel::SelectGuard narrow(dc, tooWide ? m_hNarrowFont.Get() : nullptr);
    DrawGbkText(dc, text, &band, format | DT_END_ELLIPSIS);
}

void CTableView::DrawMiddle(HDC dc, const RECT*, const RECT*)
{
    CMahjongClientObj* obj = m_pPlay ? m_pPlay->GameObject() : nullptr;
    if (!obj)
        return;
    // The order sets what covers what: game, claim groups, hint, then the overlay on top. A throw
    // skips the steps after it, while those already drawn stay.
    try {
        obj->Draw(dc);
        DrawGroups(dc);
        DrawListenHint(dc);
        if (m_Overlay)
            m_Overlay(dc);
    } catch (...) {
        // A drawing fault ends this frame's drawing only.
    }
}

void CTableView::DrawListenHint(HDC dc)
{
    CMahjongClientObj* obj = m_pPlay ? m_pPlay->GameObject() : nullptr;
    CTileSprite* hover = m_pPlay ? m_pPlay->HoverTile() : nullptr;
    // The hint needs a tile under the pointer, the listen selection in progress and the rule bit
    // set; otherwise there is nothing to look up.
    if (!obj || !hover || !m_pPlay->IsListenSelect() || !(obj->GetRuleWord() & kListenAnalysisRule))
        return;
    const std::vector<ListenRec>* records = nullptr;
    obj->GetListenResult(&records);
    const ListenRec* rec = nullptr;
    if (records) {
        // Each record tells the waits left after one discard. The first whose discard code equals
        // the hovered tile's code is used, and without a match no hint is drawn.
        for (const ListenRec& r : *records) {
            if (static_cast<std::uint32_t>(r.discardCode) == hover->GetCode()) {
                rec = &r;
                break;
            }
        }
    }
    if (!rec || rec->count <= 0 || !m_pTheme)
        return;
    // The theme's strip: mask and picture side by side, each a left cap,
    // one cell and a right cap.
    HBITMAP strip = m_pTheme->GetBitmap("calltip.bmp");
    const kel::ThemeLayout::CallTip& tip = m_pTheme->Layout().callTip;
    const int cellWidth = tip.rcFirstTip.Width();
    BITMAP bm{};
    // The strip must hold two halves of tip.width, mask and picture, or the copies below would
    // read past its edge. A cell width of 0 or negative margins would give a panel that cannot be
    // laid out.
    if (!strip || !GetObject(strip, sizeof(bm), &bm) || bm.bmWidth < 2 * tip.width || bm.bmHeight < tip.height ||
        cellWidth <= 0 || tip.leftMargin < 0 || tip.rightMargin < 0)
        return;
    // The panel stays left of the chat pane beside the hand, its bottom
    // level with the pane's.
    const kel::QVRect& pane = m_pTheme->Layout().rcChatDlg;
    // The mask keeps the image index inside the table, which works as long as kTileImageCount is a
    // power of two.
    const TileImageEntry& own = m_Layout.images[hover->GetImageIndex() & (kTileImageCount - 1)];
    // The number of waits is capped at 34 before the panel is sized.
    const std::int32_t waits = std::min<std::int32_t>(rec->count, 34);
    const HintPanel p =
        ListenHintPanel(waits, ListenHintCells(pane.left, cellWidth, tip.leftMargin, tip.rightMargin), cellWidth,
                        tip.leftMargin, tip.rightMargin, tip.height, hover->X() + own.width / 2, pane.left, pane.bottom);
    if (p.cells <= 0)
        return;
    {
        // This is the same work bitmap the name plates use. It is free again once the blend is
        // done, so nothing may rely on its content between calls.
        if (!m_Work.HoldAtLeast(dc, p.width, p.height))
            return;
        const kel::BitmapDC& work = m_Work;
        const HDC src = SourceDC(dc);
        kel::SelectGuard selStrip(src, strip);
        // The table under the panel is copied in first, so pixels the mask leaves alone are
        // blended with themselves and look unchanged.
        BitBlt(work.Get(), 0, 0, p.width, p.height, dc, p.left, p.top, SRCCOPY);
        // from is an offset within one half of the strip: the mask is read there and the picture
        // tip.width further right. The mask clears the shape and the picture is then added to it.
        auto piece = [&](int x, int width, int from) {
            BitBlt(work.Get(), x, 0, width, p.height, src, from, 0, SRCAND);
            BitBlt(work.Get(), x, 0, width, p.height, src, tip.width + from, 0, SRCPAINT);
        };
        piece(0, tip.leftMargin, 0);
        // With a left margin of 10 and cells of 40, three cells start at 10, 50 and 90, and the
        // right cap goes at 130.
        for (std::int32_t i = 0; i < p.cells; ++i)
            piece(tip.leftMargin + i * cellWidth, cellWidth, tip.rcFirstTip.left);
        piece(tip.leftMargin + p.cells * cellWidth, tip.rightMargin, tip.rcFirstTip.right);
        BLENDFUNCTION bf{AC_SRC_OVER, 0, kHintAlpha, 0};
        AlphaBlend(dc, p.left, p.top, p.width, p.height, work.Get(), 0, 0, p.width, p.height, bf);
    }
    // Made for the first hint and then reused: the loop below gives this one sprite each wait's
    // code and position in turn.
    if (!m_pHintTile) {
        m_pHintTile.reset(new CTileSprite(nullptr, nullptr, &m_Layout));
        m_pHintTile->SetImageIndex(kHunTileImage);
    }
    const TileImageEntry& img = m_Layout.images[kHunTileImage];
    HFONT hintFont = m_pTheme->GetFont(CThemeResource::kTextFont);
    const kel::SelectGuard selection(dc, hintFont ? hintFont : m_hFont.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    // Tiles and text go straight onto the table after the blend, so they are not faded with the
    // panel.
    for (std::int32_t i = 0; i < p.cells; ++i) {
        const ListenWait& w = rec->waits[i];
        const int cellLeft = p.left + tip.leftMargin + i * cellWidth;
        m_pHintTile->SetCode(static_cast<std::uint32_t>(w.code));
        // Centres the tile in its cell: a tile 24 wide in a cell of 40 starts 8 pixels in.
        m_pHintTile->SetPos(cellLeft + (cellWidth - img.width) / 2, p.top + tip.rcFirstTip.top);
        m_Renderer.DrawTile(dc, *m_pHintTile);
        const std::string points = FillResString(ResString(kHintPointsString), {std::to_string(w.points)});
        const std::string left = FillResString(ResString(kHintLeftString),
                                               {std::to_string(obj->RemainingOfKind(static_cast<std::uint32_t>(w.code)))});
        // The pairs point at strings that live for this pass of the loop only, so they are drawn
        // before it ends.
        const std::pair<const std::string*, const kel::QVPoint*> lines[] = {{&points, &tip.ptFansInfo},
                                                                            {&left, &tip.ptLeftTileInfo}};
        for (const auto& line : lines) {
            RECT at{cellLeft + line.second->x, p.top + line.second->y, cellLeft + cellWidth, p.top + p.height};
            DrawGbkText(dc, line.first->c_str(), &at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    }
}

void CTableView::DrawGroups(HDC dc)
{
    if (!m_pPlay)
        return;
    const TableLayout& layout = m_Layout;
    for (std::int32_t i = 0; i < m_pPlay->GroupCount() && i < kShownGroups; ++i) {
        const ClaimGroup& g = m_pPlay->Groups()[static_cast<std::size_t>(i)];
        if (!g.used)
            continue;
        // A group holds a reference to the layout it was made with, so one tied to another layout
        // is replaced rather than updated.
        if (!m_pGroups[i] || &m_pGroups[i]->Layout() != &layout)
            m_pGroups[i].reset(new CShowGroup(layout));
        CMahjongClientObj* obj = m_pPlay->GameObject();
        // Code 0 is not looked up and never counts as a wild tile.
        const bool firstWild = obj != nullptr && g.meld.tiles[0].code != 0 &&
                               obj->IsHunTile(static_cast<std::uint32_t>(g.meld.tiles[0].code));
        // Meld, place and hover are copied from the play object at each draw, so changes made
        // directly to a CShowGroup last only until the next one.
        m_pGroups[i]->SetMeld(g.x, g.y, g.meld, firstWild);
        m_pGroups[i]->SetHover(g.hover);
        m_pGroups[i]->Draw(dc, m_Renderer, m_pTheme, m_GroupDCs);
    }
}

void CTableView::DrawEntry(HDC dc, const RECT*, AnimEntry* entry)
{
    // For this view's marks the listener is the ViewMark, whose OnAnimDraw picks the drawing by
    // group.
    if (entry && entry->listener)
        entry->listener->OnAnimDraw(dc, entry);
}

void CTableView::StartMark(ViewMark& mark, std::uint32_t interval, std::uint32_t frames, std::uint32_t endMode,
                           std::uint32_t user)
{
    // A mark has at most one running entry, so an earlier one is removed first. Callers hold the
    // timeline's mutex across this and the new start.
    StopMark(mark);
    AnimEntry e;
    e.order = 20;
    // An interval of 0 is raised to 1. Frames count from 0, so 6 frames end with frame 5, and 0
    // frames are treated as a single one.
    e.interval = interval ? interval : 1;
    e.lastFrame = frames ? frames - 1 : 0;
    e.endMode = endMode;
    e.group = mark.group;
    e.user = user;
    e.eventMask = kAnimRemoved | kAnimAdvanced;
    e.listener = &mark;
    mark.id = m_Timeline.Add(&e);
    // An id of 0 means no entry was added, and the mark then stays idle.
    if (mark.id)
        m_Timeline.Start(mark.id);
}

void CTableView::Redraw()
{
    // Marks the middle layer for a full repaint, which a plain advance of a mark does not need,
    // and asks the owner window to paint.
    MarkDirty(kel::kLevelMiddle);
    if (HWND owner = GetOwner())
        InvalidateRect(owner, nullptr, FALSE);
}

void CTableView::StopMark(ViewMark& mark)
{
    // Cleared first: the removal's event then finds no running mark.
    const std::uint32_t id = mark.id;
    mark.id = 0;
    if (id)
        m_Timeline.Remove(id);
}

void CTableView::ShowSeatEffect(std::int32_t seat, std::uint32_t effectId, const std::string& text)
{
    if (seat < 0 || seat >= 4)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    // Stored under the lock and before the mark starts, so the new mark is not drawn with the
    // previous phrase.
    m_EffectTexts[seat] = text;
    // Six frames of 500 ms keep the phrase up for three seconds.
    StartMark(m_Effects[seat], 500, 6, kAnimEndRemove, effectId);
}

void CTableView::StartTurnCountdown(std::int32_t orientation, std::int32_t seconds, std::function<void()> timeout,
                                    std::function<void()> warning)
{
    // A countdown without time is ignored, and whatever mark is running goes on.
    if (seconds <= 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    // Countdown and waiting sign use the same arrows, so starting either one stops the other.
    StopMark(m_Wait);
    m_TurnTimeout = std::move(timeout);
    m_TurnWarning = std::move(warning);
    m_Countdown.place = orientation & 3;
    // One frame lasts one second: 15 seconds run from frame 0 to 14. The orientation travels as
    // the entry's user value, by which OnAnimEvent knows the own turn.
    StartMark(m_Countdown, 1000, static_cast<std::uint32_t>(seconds), kAnimEndRemove,
              static_cast<std::uint32_t>(orientation & 3));
}

void CTableView::StartWaitSign()
{
    // The mutex has to be recursive, because StopTurnCountdown calls this while it already holds
    // the lock.
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    StopMark(m_Countdown);
    StartMark(m_Wait, 250, 15, kAnimEndLoop, 0);
}

void CTableView::StopTurnCountdown()
{
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    StopMark(m_Countdown);
    // A waiting sign already running is left alone, so its arrows do not start over.
    if (!m_Wait.id)
        StartWaitSign();
}

void CTableView::StopWaitSign()
{
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    StopMark(m_Wait);
}

void CTableView::RemoveTurnMarks()
{
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    StopMark(m_Countdown);
    StopMark(m_Wait);
    // StopMark clears the ids, so the removal events return early without their redraw; it has to
    // be asked for here.
    Redraw();
}

void CTableView::ShowClaimWord(std::int32_t orientation, std::int32_t kind, std::uint32_t ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    ViewMark& mark = m_Words[orientation & 3];
    // The old word is stopped before group changes, because its events and drawing go by the
    // mark's group.
    StopMark(mark);
    mark.group = kel::AnimGroup::kClaimWord;
    // The time is split over two frames: 800 ms gives two of 400. The kind travels as the user
    // value and picks the picture in DrawClaimWord.
    StartMark(mark, ms / 2, 2, kAnimEndRemove, static_cast<std::uint32_t>(kind));
}

void CTableView::ShowListenWord(std::int32_t orientation)
{
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    // The listen word takes the same mark as the claim words, so at one side of the table the
    // newer word replaces the older.
    ViewMark& mark = m_Words[orientation & 3];
    StopMark(mark);
    mark.group = kel::AnimGroup::kListenWord;
    StartMark(mark, m_Layout.call.interval, m_Layout.call.loops, kAnimEndRemove,
              static_cast<std::uint32_t>(kel::ClaimWord::kListen));
}

// Handles both events a mark asks for. For the warning, a countdown of 15 seconds has last frame
// 14, so the test holds from frame 11 to 14, when 4, 3, 2 and 1 seconds are left, and the warning
// is called at each of those advances. A removal counts only while the ids still match, which
// tells a mark that ran out from one that StopMark took away.
int CTableView::ViewMark::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    // A mark is drawn among the entries: the tick that advanced it redraws
    // them over the kept middle layer, so a countdown or waiting sign costs
    // a copy of that layer, not a repaint of every tile.
    if (event & kAnimAdvanced) {
        // The own turn's last four seconds warn the player.
        if (group == kel::AnimGroup::kCountdown && entry && entry->id == id && entry->user == 3 &&
            entry->frame + 4 > entry->lastFrame && view->m_TurnWarning)
            view->m_TurnWarning();
        return 0;
    }
    if (!(event & kAnimRemoved) || !entry || entry->id != id)
        return 0;
    // The mark ran to its end by itself.
    id = 0;
    view->Redraw();
    // The own countdown's end is the turn's time-out; another seat's turns
    // into the waiting sign until the next update.
    if (group == kel::AnimGroup::kCountdown && entry->user == 3) {
        // The callback is empty for a countdown started without one, and calling an empty function
        // would throw.
        if (view->m_TurnTimeout)
            view->m_TurnTimeout();
    } else if (group == kel::AnimGroup::kCountdown) {
        view->StartWaitSign();
    }
    return 0;
}

void CTableView::ViewMark::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    if (!entry)
        return;
    switch (group) {
    case kel::AnimGroup::kCountdown: view->DrawCountdown(dc, *this, *entry); break;
    case kel::AnimGroup::kWaitSign: view->DrawWaitSign(dc, *entry); break;
    case kel::AnimGroup::kClaimWord:
    case kel::AnimGroup::kListenWord: view->DrawClaimWord(dc, *this, *entry); break;
    // Seat effects have no case of their own and arrive here.
    default: view->DrawSeatEffect(dc, *this, *entry); break;
    }
}

bool CTableView::DrawStripCell(HDC dc, const char* name, int cells, int cell, int x, int y, COLORREF key)
{
    HBITMAP strip = m_pTheme ? m_pTheme->GetBitmap(name) : nullptr;
    BITMAP bm{};
    if (!strip || cells <= 0 || !GetObject(strip, sizeof(bm), &bm))
        return false;
    // Cells share the width evenly and pixels left over at the right are ignored. A cell number
    // outside the strip draws nothing and returns false.
    const int w = bm.bmWidth / cells;
    if (w <= 0 || cell < 0 || cell >= cells)
        return false;
    const HDC src = SourceDC(dc);
    kel::SelectGuard sel(src, strip);
    return TransparentBlt(dc, x, y, w, bm.bmHeight, src, cell * w, 0, w, bm.bmHeight, key) != FALSE;
}

void CTableView::DrawCountdown(HDC dc, const ViewMark& mark, const AnimEntry& entry)
{
    const TableLayout& layout = m_Layout;
    // Of 15 seconds, frame 0 shows 15 and the last frame, 14, shows 1. The difference is taken in
    // signed numbers so that a frame past the end gives a negative value, shown as 0.
    const std::int32_t left = static_cast<std::int32_t>(entry.lastFrame + 1) - static_cast<std::int32_t>(entry.frame);
    const int seconds = left < 0 ? 0 : left;
    // The arrow towards the seat, lit.
    const kel::QVRect& a = layout.timerArrow[mark.place & 3];
    HBITMAP arrows = m_pTheme ? m_pTheme->GetBitmap("timer1.bmp") : nullptr;
    BITMAP bm{};
    if (DrawCentrePieces(dc, mark.place & 3)) {
        // The prebuilt centre image has it, blended.
    } else if (arrows && GetObject(arrows, sizeof(bm), &bm) && bm.bmWidth >= 4 && bm.bmHeight >= 2) {
        const int cw = bm.bmWidth / 4;
        const int ch = bm.bmHeight / 2;
        const HDC src = SourceDC(dc);
        kel::SelectGuard sel(src, arrows);
        // timer1.bmp has one column for each orientation and two rows; the countdown takes the
        // upper row and the waiting sign the lower. Black is left out as transparent.
        TransparentBlt(dc, a.left, a.top, cw, ch, src, (mark.place & 3) * cw, 0, cw, ch, RGB(0, 0, 0));
    }
    // The seconds' digits (two, or more for a long turn) centred on the
    // number rectangle.
    const kel::QVRect& n = layout.timerNumber;
    const std::vector<std::int32_t> digits = CountdownDigits(seconds);
    HBITMAP strip = m_pTheme ? m_pTheme->GetBitmap("timernumber.bmp") : nullptr;
    if (strip && GetObject(strip, sizeof(bm), &bm) && bm.bmWidth >= 10) {
        const int dw = bm.bmWidth / 10;
        // The digits are centred as a block: two of 20 pixels in a rectangle 60 wide start 10
        // pixels in. Digits wider in total than the rectangle spill out evenly on both sides.
        int x = n.left + (n.Width() - static_cast<int>(digits.size()) * dw) / 2;
        const int y = n.top + (n.Height() - bm.bmHeight) / 2;
        for (int d : digits) {
            // DrawStripCell selects the strip into the shared source DC itself; the guard on the
            // arrows has ended with its branch by then.
            DrawStripCell(dc, "timernumber.bmp", 10, d, x, y, RGB(255, 0, 255));
            x += dw;
        }
        return;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%d", seconds);
    RECT r = kel::ToWinRect(n);
    const kel::SelectGuard selection(dc, m_hFont.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 220, 90));
    DrawGbkText(dc, text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool CTableView::DrawCentrePieces(HDC dc, int place)
{
    HBITMAP centre = m_pTheme ? m_pTheme->GetCenterImage(place) : nullptr;
    int x0 = 0, y0 = 0, ax = 0, ay = 0, ox = 0, oy = 0;
    // Everything needed is fetched before the first copy, so false means nothing was drawn and the
    // caller can use its own arrows. A null theme stops at the first test, before it is used.
    if (!centre || !m_pTheme->GetLogoOrigin(&x0, &y0) || !m_pTheme->GetSeatOffset(place, &ax, &ay) ||
        !m_pTheme->GetCenterOffset(&ox, &oy))
        return false;
    const kel::QVRect& arrow = m_Layout.timerArrow[place];
    const kel::QVRect& orb = m_Layout.timerOrb;
    const HDC src = SourceDC(dc);
    kel::SelectGuard sel(src, centre);
    // The centre image is laid out from the logo's origin, so the same offset serves as the source
    // position and, added to that origin, as the place on the table.
    BitBlt(dc, x0 + ox, y0 + oy, orb.Width(), orb.Height(), src, ox, oy, SRCCOPY);
    BitBlt(dc, x0 + ax, y0 + ay, arrow.Width(), arrow.Height(), src, ax, ay, SRCCOPY);
    return true;
}

void CTableView::DrawWaitSign(HDC dc, const AnimEntry& entry)
{
    // The four arrows lit in turn.
    const TableLayout& layout = m_Layout;
    // Frames 0 to 3 light orientations 0 to 3, frame 4 starts again at 0.
    const int o = static_cast<int>(entry.frame % 4);
    if (DrawCentrePieces(dc, o))
        return;
    const kel::QVRect& a = layout.timerArrow[o];
    HBITMAP arrows = m_pTheme ? m_pTheme->GetBitmap("timer1.bmp") : nullptr;
    BITMAP bm{};
    if (!arrows || !GetObject(arrows, sizeof(bm), &bm) || bm.bmWidth < 4 || bm.bmHeight < 2)
        return;
    const int cw = bm.bmWidth / 4;
    const int ch = bm.bmHeight / 2;
    const HDC src = SourceDC(dc);
    kel::SelectGuard sel(src, arrows);
    TransparentBlt(dc, a.left, a.top, cw, ch, src, o * cw, ch, cw, ch, RGB(0, 0, 0));
}

void CTableView::DrawClaimWord(HDC dc, const ViewMark& mark, const AnimEntry& entry)
{
    // The theme's claim pictures: chi, peng, kong and listen.
    static const char* const kWords[5] = {nullptr, "state0.gif", "state4.gif", "state5.gif", "state7.gif"};
    const std::uint32_t kind = entry.user;
    // A kind outside 1 to 4 has no picture, and in the text below anything above 4 falls back to
    // the empty word.
    ThemeGif* gif = m_pTheme && kind >= 1 && kind <= 4 ? m_pTheme->GetGif(kWords[kind]) : nullptr;
    const TablePoint& p = m_Layout.callWord[mark.place & 3];
    if (gif) {
        // The entry's steps run through the picture's frames once.
        const int frames = gif->image.GetFrameCount(0);
        const int steps = entry.lastFrame > 0 ? static_cast<int>(entry.lastFrame) : 1;
        // Maps the entry's frames onto the picture's: with last frame 5 and 11 pictures, frame 2
        // shows picture 4 and frame 5 the final one, 10. A claim word has only two frames, so it
        // shows the first picture and then the last.
        const int frame = frames > 1 ? static_cast<int>(entry.frame) * (frames - 1) / steps : 0;
        DrawGifFrame(dc, gif->image, gif->alpha, frame, p.x, p.y);
        return;
    }
    static const char* const kTexts[5] = {"", "吃", "碰", "杠", "听"};
    RECT r{p.x, p.y, p.x + 64, p.y + 64};
    const kel::SelectGuard selection(dc, m_hFont.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 220, 90));
    DrawGbkText(dc, kTexts[kind <= 4 ? kind : 0], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CTableView::DrawSeatEffect(HDC dc, const ViewMark& mark, const AnimEntry&)
{
    // The phrase's tip at the theme's place for the seat's view, its text
    // twice over it: a dark copy, then the light one 2 pixels up and left.
    CMahjongClientObj* obj = m_pPlay ? m_pPlay->GameObject() : nullptr;
    // The mark's place is a seat number here, so the player is looked up to learn the orientation
    // that chooses the tip's position.
    CMahjongClientPlayer* p = obj ? obj->GetClientPlayer(mark.place) : nullptr;
    HBITMAP tip = m_pTheme ? m_pTheme->GetBitmap("ThemeSoundTip.bmp") : nullptr;
    BITMAP bm{};
    // Without the tip picture the phrase is not shown at all; with a picture but no text, the bare
    // tip is drawn.
    if (!p || !tip || !GetObject(tip, sizeof(bm), &bm))
        return;
    const kel::QVPoint& at = m_pTheme->Layout().themeSoundWnd.ptTip[p->GetOrientation() & 3];
    m_pTheme->TransparentBltBitmap(dc, at.x, at.y, bm.bmWidth, bm.bmHeight, tip, 0, 0, kEffectKey);
    const std::string& text = m_EffectTexts[mark.place & 3];
    if (text.empty())
        return;
    RECT r{at.x, at.y, at.x + bm.bmWidth, at.y + bm.bmHeight};
    const kel::SelectGuard selection(dc, m_hFont.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kEffectShadeColor);
    DrawGbkText(dc, text.c_str(), &r, DT_WORDBREAK);
    OffsetRect(&r, -2, -2);
    SetTextColor(dc, kEffectTextColor);
    DrawGbkText(dc, text.c_str(), &r, DT_WORDBREAK);
}
