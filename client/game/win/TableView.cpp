#include "TableView.h"

#include <cstdio>

#include "MahjongClientObj.h"
#include "MahjongClientPlayer.h"
#include "ShowGroupLayout.h"
#include "TablePlay.h"
#include "TileSprite.h"

namespace {

constexpr COLORREF kTableColour = RGB(0, 72, 36);
const char* const kWindNames[4] = {"东", "南", "西", "北"};

}  // namespace

CTableView::CTableView(CTablePlay& play, ITileRenderer& renderer) : m_Play(play), m_Renderer(renderer)
{
    m_hFont = CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "WenQuanYi Zen Hei");
}

CTableView::~CTableView()
{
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
    HBRUSH table = CreateSolidBrush(kTableColour);
    FillRect(dc, view, table);
    DeleteObject(table);
    DrawPlates(dc);
}

void CTableView::DrawPlates(HDC dc)
{
    CMahjongClientObj* obj = m_Play.GameObject();
    if (!obj)
        return;
    const TableLayout& layout = m_Play.GetLayout();
    HGDIOBJ oldFont = SelectObject(dc, m_hFont);
    SetBkMode(dc, TRANSPARENT);
    for (std::int32_t s = 0; s < obj->GetPlayerCount(); ++s) {
        CMahjongClientPlayer* p = obj->GetClientPlayer(s);
        if (!p)
            continue;
        const TableRect& t = layout.namePlate[p->GetOrientation() & 3];
        RECT r{t.left, t.top, t.right, t.bottom};
        HBRUSH plate = CreateSolidBrush(p->GetPanelAlpha() >= 200 ? RGB(20, 100, 60) : RGB(10, 60, 36));
        FillRect(dc, &r, plate);
        DeleteObject(plate);
        char text[64];
        const char* name = p->GetUserName();
        const std::int32_t wind = p->GetSeatWind();
        std::snprintf(text, sizeof(text), "%s%s%s", (wind >= 0 && wind < 4) ? kWindNames[wind] : "",
                      s == obj->GetBanker() ? "(庄) " : " ", name && *name ? name : "");
        SetTextColor(dc, 0xC1AB80);
        DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const std::uint32_t round = obj->GetRoundWind();
    const TableRect& w = layout.windRect;
    RECT wr{w.left, w.top, w.right, w.bottom};
    char wind[16];
    std::snprintf(wind, sizeof(wind), "%s风圈", kWindNames[round & 3]);
    SetTextColor(dc, RGB(230, 230, 180));
    DrawTextA(dc, wind, -1, &wr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void CTableView::DrawMiddle(HDC dc, const RECT*, const RECT*)
{
    CMahjongClientObj* obj = m_Play.GameObject();
    if (!obj)
        return;
    try {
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
    if (entry && entry->listener)
        entry->listener->OnAnimDraw(dc, entry);
}
