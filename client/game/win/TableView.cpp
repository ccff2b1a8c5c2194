/*
 * Draws the mahjong table on a layered canvas: a background with seat plates and the round wind, a
 * middle layer of tiles, claim groups and the overlay, and the running animations, which draw
 * themselves through their listeners. CreateView has to succeed first, as it makes the canvas and
 * attaches the view's own timeline. ShowSeatEffect puts entries on that timeline, and the seat's
 * SeatEffect object then receives their draw and removal calls. The effect ids are changed under
 * the timeline's mutex when an effect is shown or the view is destroyed.
 */
#include "TableView.h"

#include <cstdio>

#include "MahjongClientObj.h"
#include "MahjongClientPlayer.h"
#include "ShowGroupLayout.h"
#include "GbkText.h"
#include "GdiHandles.h"
#include "TablePlay.h"
#include "ThemeResource.h"
#include "TileSprite.h"

namespace {

constexpr COLORREF kTableColour = RGB(0, 72, 36);
const char* const kWindNames[4] = {"东", "南", "西", "北"};

}  // namespace

CTableView::CTableView(CTablePlay& play, ITileRenderer& renderer) : m_Play(play), m_Renderer(renderer)
{
    // Timeline calls hand a listener no more than the entry, so each effect needs its view and
    // seat set here; OnAnimDraw uses the view pointer without a test.
    for (std::int32_t s = 0; s < 4; ++s) {
        m_Effects[s].view = this;
        m_Effects[s].seat = s;
    }
    m_hFont = CreateTableFont(kTableTextHeight, FW_NORMAL);
}

CTableView::~CTableView()
{
    {
        // The timeline holds pointers to the effects as listeners. Members are destroyed in
        // reverse order, m_Effects before m_Timeline, so an entry left behind would point at a
        // dead listener.
        std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
        for (SeatEffect& e : m_Effects) {
            if (e.id)
                m_Timeline.Remove(e.id);
            e.id = 0;
        }
    }
    // The canvas goes before the font, because DrawPlates selects that font while drawing.
    DestroyView();
    if (m_hFont)
        DeleteObject(m_hFont);
}

int CTableView::CreateView(HWND owner, int width, int height)
{
    AnimCreateBlock block{};
    block.owner = owner;
    block.flags = kel::kCanvasBackgroundCache | kel::kCanvasMiddleCache | kel::kCanvasTopAfterRedraw;
    block.fullWidth = width;
    block.fullHeight = height;
    block.viewWidth = width;
    block.viewHeight = height;
    if (!Init(&block))
        return 0;
    // Reached only after Init has succeeded; on failure the timeline stays unattached and the
    // caller gets 0.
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
    // No theme, no bitmap or an unreadable bitmap all give false here, and the plain colour fills
    // the same area. The plates come last because either fill would cover them.
    if (!DrawThemeBackground(dc, view)) {
        HBRUSH table = CreateSolidBrush(kTableColour);
        FillRect(dc, view, table);
        DeleteObject(table);
    }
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
    kel::MemoryDC src(dc);
    // Declared after src, the guard is destroyed before it, while the memory DC still exists.
    kel::SelectGuard sel(src.Get(), back);
    const int w = view->right - view->left;
    const int h = view->bottom - view->top;
    // A bitmap of exactly the view's size is copied pixel for pixel; any other size is scaled to
    // fit.
    if (bm.bmWidth == w && bm.bmHeight == h) {
        BitBlt(dc, view->left, view->top, w, h, src.Get(), 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, view->left, view->top, w, h, src.Get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    return true;
}

void CTableView::DrawRoundWind(HDC dc, std::uint32_t round)
{
    // The theme's round wind strip: one square cell per wind.
    HBITMAP strip = m_pTheme ? m_pTheme->GetBitmap("RoundWind.bmp") : nullptr;
    BITMAP bm{};
    const TableRect& w = m_Play.GetLayout().windRect;
    // GetObject fills bm before its sizes are tested. A strip of 160 x 40 passes, since 160 >= 4 *
    // 40; one of 120 x 40 falls through to the text.
    if (strip && GetObject(strip, sizeof(bm), &bm) && bm.bmWidth >= 4 * bm.bmHeight && bm.bmHeight > 0) {
        kel::MemoryDC src(dc);
        kel::SelectGuard sel(src.Get(), strip);
        // For a strip 160 wide a cell is 40, so round 2 copies from x = 80. The mask wraps larger
        // values: round 5 shows cell 1.
        const int cell = bm.bmWidth / 4;
        StretchBlt(dc, w.left, w.top, w.Width(), w.Height(), src.Get(), static_cast<int>(round & 3) * cell, 0, cell,
                   bm.bmHeight, SRCCOPY);
        return;
    }
    RECT wr{w.left, w.top, w.right, w.bottom};
    char wind[16];
    // Three characters of two or three bytes each and the terminator take 10 bytes at most, so 16
    // are enough.
    std::snprintf(wind, sizeof(wind), "%s风圈", kWindNames[round & 3]);
    SetTextColor(dc, RGB(230, 230, 180));
    DrawGbkText(dc, wind, &wr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CTableView::DrawPlates(HDC dc)
{
    CMahjongClientObj* obj = m_Play.GameObject();
    if (!obj)
        return;
    const TableLayout& layout = m_Play.GetLayout();
    // DrawRoundWind also writes with this font and the transparent mode, so the old font is put
    // back after that call.
    HGDIOBJ oldFont = SelectObject(dc, m_hFont);
    SetBkMode(dc, TRANSPARENT);
    for (std::int32_t s = 0; s < obj->GetPlayerCount(); ++s) {
        CMahjongClientPlayer* p = obj->GetClientPlayer(s);
        if (!p)
            continue;
        // Plates are chosen by the player's orientation, not by the seat number s; the mask keeps
        // the index within 0 to 3.
        const TableRect& t = layout.namePlate[p->GetOrientation() & 3];
        RECT r{t.left, t.top, t.right, t.bottom};
        HBRUSH plate = CreateSolidBrush(p->GetPanelAlpha() >= 200 ? RGB(20, 100, 60) : RGB(10, 60, 36));
        FillRect(dc, &r, plate);
        DeleteObject(plate);
        // The seat's wind (and the banker mark) above its name.
        char title[32];
        const std::int32_t wind = p->GetSeatWind();
        // A wind outside 0 to 3 gives an empty name instead of reading past the table. The banker
        // mark depends on the seat, so a banker with wind 0 gets "东(庄)".
        std::snprintf(title, sizeof(title), "%s%s", (wind >= 0 && wind < 4) ? kWindNames[wind] : "",
                      s == obj->GetBanker() ? "(庄)" : "");
        const char* name = p->GetUserName();
        const int line = kTableTextHeight + 4;
        // The two lines meet at the plate's middle. With a plate from 100 to 200 and a line of 20,
        // the title takes 130 to 150 and the name 150 to 170.
        const int top = (r.top + r.bottom) / 2 - line;
        RECT first{r.left, top, r.right, top + line};
        RECT second{r.left, top + line, r.right, top + 2 * line};
        // A COLORREF keeps blue in the high byte, so this is red 0x80, green 0xAB, blue 0xC1.
        SetTextColor(dc, 0xC1AB80);
        DrawGbkText(dc, title, &first, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        DrawGbkText(dc, name ? name : "", &second,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    DrawRoundWind(dc, obj->GetRoundWind());
    SelectObject(dc, oldFont);
}

void CTableView::DrawMiddle(HDC dc, const RECT*, const RECT*)
{
    CMahjongClientObj* obj = m_Play.GameObject();
    if (!obj)
        return;
    try {
        // The order is the stacking: groups cover the tiles, and the overlay covers both.
        obj->Draw(dc);
        DrawGroups(dc);
        if (m_Overlay)
            m_Overlay(dc);
    } catch (...) {
        // A drawing fault ends this frame's drawing only.
    }
}

void CTableView::DrawGroups(HDC dc)
{
    const TableLayout& layout = m_Play.GetLayout();
    const TileImageEntry& img = layout.images[kHunTileImage];
    for (std::int32_t i = 0; i < m_Play.GroupCount(); ++i) {
        const ClaimGroup& g = m_Play.Groups()[static_cast<std::size_t>(i)];
        if (!g.used)
            continue;
        RECT r{g.x, g.y, g.x + layout.showGroupFrame.Width(), g.y + layout.showGroupFrame.Height()};
        HBRUSH frame = CreateSolidBrush(g.hover ? RGB(250, 210, 90) : RGB(150, 120, 60));
        FillRect(dc, &r, frame);
        DeleteObject(frame);
        const bool kong = g.meld.type == kMeldExposedKong || g.meld.type == kMeldConcealedKong;
        // Both kinds of kong start at offset 1, the other melds at offset 0; GroupTilePos then
        // places tile j from that start by the image's width and step.
        const TablePoint off = layout.showGroupFirstTile[kong ? 1 : 0];
        for (std::int32_t j = 0; j < ShowGroupTileCount(g.meld.type); ++j) {
            CTileSprite tile(nullptr, nullptr, &layout);
            tile.SetCode(static_cast<std::uint32_t>(g.meld.tiles[j].code));
            tile.SetImageIndex(kHunTileImage);
            const GroupTilePos p = ShowGroupTilePos(g.x, g.y, off.x, off.y, img.width, img.step, j);
            tile.SetPos(p.x, p.y);
            m_Renderer.DrawTile(dc, tile);
        }
    }
}

void CTableView::DrawEntry(HDC dc, const RECT*, AnimEntry* entry)
{
    // An entry without a listener draws nothing; seat effects end up in SeatEffect::OnAnimDraw.
    if (entry && entry->listener)
        entry->listener->OnAnimDraw(dc, entry);
}

void CTableView::ShowSeatEffect(std::int32_t seat, std::uint32_t effectId)
{
    if (seat < 0 || seat >= 4)
        return;
    SeatEffect& effect = m_Effects[seat];
    // Held across Remove, Add and Start, so another thread that takes this mutex cannot handle the
    // new entry before its id is stored.
    std::lock_guard<std::recursive_mutex> lock(m_Timeline.Mutex());
    // A seat shows one effect at a time: a new one replaces the one still running.
    if (effect.id)
        m_Timeline.Remove(effect.id);
    AnimEntry e;
    e.order = 20;
    e.interval = 500;
    e.lastFrame = 5;
    e.endMode = kAnimEndRemove;
    e.group = 61;
    e.user = effectId;
    e.eventMask = kAnimRemoved;
    e.listener = &effect;
    // An id of 0 means the entry was not added; then nothing is started and the seat counts as
    // having no effect.
    effect.id = m_Timeline.Add(&e);
    if (effect.id)
        m_Timeline.Start(effect.id);
}

int CTableView::SeatEffect::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    // The ids are compared so that the removal of an older entry does not clear the id of the one
    // that replaced it.
    if ((event & kAnimRemoved) && entry && entry->id == id)
        id = 0;
    return 0;
}

void CTableView::SeatEffect::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    CMahjongClientObj* obj = view->m_Play.GameObject();
    CMahjongClientPlayer* p = obj ? obj->GetClientPlayer(seat) : nullptr;
    ThemeGif* gif = view->m_pTheme ? view->m_pTheme->GetGif("lightball.gif") : nullptr;
    if (!p || !gif || !entry)
        return;
    const TableRect& plate = view->m_Play.GetLayout().namePlate[p->GetOrientation() & 3];
    // The picture is placed across the plate's top right corner: for right 300 and top 100 it is
    // drawn at 276, 76.
    DrawGifFrame(dc, gif->image, gif->alpha, static_cast<int>(entry->frame), plate.right - 24, plate.top - 24);
}
