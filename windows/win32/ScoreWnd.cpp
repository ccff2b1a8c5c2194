/*
 * Keeps a popup table of the score changes per seat, one row per hand, beside the tiles of the
 * hand that is selected. AddHandScore feeds rows into m_Sheet, which the scroll bar, the mouse
 * handlers and Paint all work from. PlaceDetail turns the selected row into the first m_nSprites
 * sprites, and Paint draws sheet and sprites into the back buffer. A change of selection therefore
 * needs PlaceDetail before the next painting, or the old hand's tiles stay on view. Geometry
 * supplies the same row measures to painting, clicks and hit testing.
 */
#include "windows/win32/ScoreWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "base/WindowMessages.h"
#include "windows/win32/HandEndWindow.h"
#include "platform/log/LogFile.h"
#include "table/TileRenderer.h"
#include "graphics/win32/ThemeResource.h"
#include "table/TileSprite.h"
#include "windows/WinnerHandLayout.h"
#include "base/win32/RectConvert.h"
#include "platform/net/QVTextFormat.h"
#include "ui/win32/ToolTipObj.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

// Also the image whose width and height PlaceDetail takes as the tile size for the hand layout.
constexpr std::int32_t kScoreTileImage = 19;
// The detail area's picture while no won hand is selected.
constexpr const char* kDefaultPicture = "digit.bmp";
const COLORREF kRowText = RGB(40, 40, 40);

} // namespace

CScoreWnd::CScoreWnd(const HandEndHost& host) : CHandEndPopup(host, "ScoreWnd", "CScoreWnd")
{
    // The sprites are made once and reused; PlaceDetail only resets as many as the selected hand
    // needs.
    for (auto& s : m_pSprites) {
        s.reset(new CTileSprite(nullptr, nullptr, host.tiles));
        s->SetImageIndex(kScoreTileImage);
    }
}

CScoreWnd::~CScoreWnd()
{
    // Done in this destructor because the buttons, brushes and sprites are still alive here, and
    // messages sent during destruction still reach this class's handlers.
    DestroyIfCreated(*this);
}

// Returns -1 at the first step that fails, leaving the later ones undone. Other methods therefore
// test the window handle, the theme or the back buffer before relying on them.
int CScoreWnd::OnCreate()
{
    if (m_Host.theme == nullptr)
        return -1;
    const kel::ThemeLayout::ScoreWnd& L = m_Host.theme->Layout().scoreWnd;
    if (!ShapeToBitmap(GetSafeHwnd(), *m_Host.theme, "ScoreWnd.bmp", 20))
        return -1;
    if (!CreateBackBuffer(GetSafeHwnd(), m_Back, L.rcWnd.Width(), L.rcWnd.Height())) {
        CLogFile::Log(nullptr, "【CScoreWnd::OnCreate】CreateCompatibleBitmap(%d,%d) Error!", int(L.rcWnd.Width()),
                      int(L.rcWnd.Height()));
        return -1;
    }
    m_Sheet.Rebuild(ResText(13151, "Total"));
    if (!m_ScrollBar.Create(this, kel::ToWinRect(L.rcScrollBar), 0, GetSafeHwnd(),
                            m_Host.theme->GetBitmap("Scrollbar.bmp")))
        return -1;
    // Stays hidden until AddHandScore finds that the sheet needs it.
    m_ScrollBar.ShowWindow(SW_HIDE);
    if (!m_OkButton.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kel::ToWinRect(L.rcOkBtn), this, kCmdScoreOk))
        return -1;
    m_OkButton.SetSkin(m_Host.theme->GetBitmap("OKBtn.bmp"), 4, 0, 250);
    m_SelectBrush.Reset(::CreateSolidBrush(RGB(161, 214, 177)));
    m_ColumnBrush.Reset(::CreateSolidBrush(RGB(155, 203, 234)));
    AddNameTools();
    return 0;
}

// Registers one tip area per seat over the name cells, which lie one row above the list. The seat
// number is the tool id and the text is left empty, because AnswerNameTip composes it on request.
// With a list x of 10, a first column of 50 and columns of 60, seat 1 covers x from 120 to 180.
void CScoreWnd::AddNameTools()
{
    if (m_Host.toolTip == nullptr || m_Host.theme == nullptr)
        return;
    const kel::ThemeLayout::ScoreWnd& L = m_Host.theme->Layout().scoreWnd;
    const std::int32_t colX = L.ptList.x + L.cnFirstColWidth;
    for (std::int32_t s = 0; s < std::clamp(m_Host.players, 0, 4); ++s) {
        const RECT cell{colX + s * L.nColWidth, L.ptList.y - L.nRowHeigt, colX + (s + 1) * L.nColWidth, L.ptList.y};
        m_Host.toolTip->UpdateTool(GetSafeHwnd(), s, &cell, "", GetSafeHwnd());
    }
}

// Fills in the tip with the account name and the seat's total at the moment of asking, so the
// tools need no update when scores change. An id that is not a playing seat leaves the text
// untouched.
void CScoreWnd::AnswerNameTip(TOOLOBJINFO* tool) const
{
    if (tool == nullptr || tool->nId < 0 || tool->nId >= std::clamp(m_Host.players, 0, 4))
        return;
    const std::int32_t seat = tool->nId;
    const std::string name = m_Host.accountName ? m_Host.accountName(seat) : std::string();
    tool->strText =
        QVFormatText(ResText(13206, "%s  %d"), {name, std::to_string(m_Sheet.Total().change[std::size_t(seat)])});
}

void CScoreWnd::SetLayout()
{
    if (m_OkButton.GetSafeHwnd() != nullptr && m_Host.theme != nullptr)
        m_OkButton.SetSkin(m_Host.theme->GetBitmap("OKBtn.bmp"), 4, 0, 250);
}

ScoreListGeometry CScoreWnd::Geometry() const
{
    ScoreListGeometry g;
    if (m_Host.theme == nullptr)
        return g;
    const kel::ThemeLayout::ScoreWnd& L = m_Host.theme->Layout().scoreWnd;
    g.listX = L.ptList.x;
    g.listY = L.ptList.y;
    // A layout value of 0 or less becomes 1, so the list has at least one row and each row at
    // least one pixel.
    g.rowHeight = std::max(L.nRowHeigt, 1);
    g.maxRows = std::max(L.cnMaxRow, 1);
    g.barLeft = L.rcScrollBar.left;
    return g;
}

void CScoreWnd::AddHandScore(std::uint32_t n, const std::int32_t* changes, const FanResult* fan)
{
    if (GetSafeHwnd() == nullptr)
        return;
    std::string label;
    // With a fan, n counts from zero, so n = 0 is labelled 1. Without one, n is used as it stands:
    // 1 takes the same text as a won hand, and any other value takes the second text, so 3 gives
    // 3.
    if (fan != nullptr)
        label = ResNumber(13152, "%d", std::int32_t(n + 1));
    else
        label = n == 1 ? ResNumber(13152, "%d", 1) : ResNumber(13153, "%d", std::int32_t(n));
    // Taken now and kept with the row, since the host's current wild tile may differ by the time
    // this hand is looked at again.
    const std::uint32_t wild = m_Host.currentWild ? m_Host.currentWild() : 0;
    const ScoreListGeometry g = Geometry();
    if (m_Sheet.Add(label, changes, m_Host.players, fan, wild, g.maxRows)) {
        m_ScrollBar.SetRange(g.maxRows, m_Sheet.Count());
        m_ScrollBar.SetPos(m_Sheet.FirstShown(), true);
        m_ScrollBar.ShowWindow(SW_SHOWNA);
    }
    // A hidden window needs no painting here; ShowAt paints everything before showing it.
    if (IsWindowVisible())
        Repaint();
}

void CScoreWnd::RebuildList()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_Sheet.Rebuild(ResText(13151, "Total"));
    m_ScrollBar.ShowWindow(SW_HIDE);
    m_nSprites = 0;
    if (IsWindowVisible())
        Repaint();
}

void CScoreWnd::ShowAt()
{
    // Leaving early when already visible keeps the row the player has selected.
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr || IsWindowVisible())
        return;
    if (m_Host.frame != nullptr && !::IsWindowVisible(m_Host.frame))
        return;
    // Selects the last row but one: index 2 of four rows. A single row gives -1, and PlaceDetail
    // treats a negative selection as no hand.
    m_Sheet.Select(m_Sheet.Count() - 2);
    PlaceDetail();
    // The back buffer is filled first, so the window does not appear with old contents.
    Paint();
    const kel::QVRect& r = m_Host.theme->Layout().scoreWnd.rcWnd;
    PlaceOnOwner(*this, m_Host.frame, POINT{r.left, r.top}, r.Width(), r.Height());
    if (m_ScrollBar.IsWindowVisible())
        m_ScrollBar.Invalidate(FALSE);
    ShowWindow(SW_SHOWNA);
}

void CScoreWnd::PlaceDetail()
{
    // Cleared before the checks, so each early return makes Paint fall back to the default
    // picture.
    m_nSprites = 0;
    const std::int32_t sel = m_Sheet.Selected();
    if (sel < 0 || m_Host.theme == nullptr || m_Host.tiles == nullptr)
        return;
    const ScoreRow& row = m_Sheet.Row(sel);
    // A fan total of 0 marks a row without a won hand, which has no tiles to lay out.
    if (row.fan.total == 0)
        return;
    HandLayoutMetrics m;
    m.tileWidth = m_Host.tiles->images[kScoreTileImage].width;
    m.tileHeight = m_Host.tiles->images[kScoreTileImage].height;
    // The loop below indexes m_pSprites by place without checking, so there must never be more
    // places than sprites; kSprites is passed for that bound.
    const auto places = LayoutWinnerHand(row.fan, m_Host.theme->Layout().scoreWnd.ptTile, m, kSprites);
    m_nSprites = std::int32_t(places.size());
    const std::int32_t wildMode = m_Host.wildMode ? m_Host.wildMode() : 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Shaded by the wild tile of the row's own hand.
        m_pSprites[i]->SetHunValue(row.wild);
        m_pSprites[i]->SetHunMode(wildMode);
        m_pSprites[i]->SetImageIndex(places[i].image);
        m_pSprites[i]->SetCode(places[i].code);
        m_pSprites[i]->SetPos(places[i].x, places[i].y);
    }
}

// Draws from back to front: background, own seat's column, selection bar, then text. The bar
// therefore covers the column where they cross, and the text stays on top of both.
void CScoreWnd::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || m_Host.theme == nullptr)
        return;
    CThemeResource& theme = *m_Host.theme;
    const kel::ThemeLayout::ScoreWnd& L = theme.Layout().scoreWnd;
    DrawBackground(dc, theme, "ScoreWnd.bmp");
    const ScoreListGeometry g = Geometry();
    // The mask keeps the seat within 0 to 3, so -1 would mark column 3.
    const std::int32_t own = m_Host.ownSeat & 3;
    const std::int32_t colX = L.ptList.x + L.cnFirstColWidth;
    const RECT column{colX + own * L.nColWidth, L.ptList.y, colX + (own + 1) * L.nColWidth, L.rcScrollBar.bottom};
    ::FillRect(dc, &column, m_ColumnBrush.Get());
    HFONT font = TextFont();
    const UINT centre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const std::int32_t players = std::clamp(m_Host.players, 0, 4);
    for (std::int32_t line = 0; line < g.maxRows; ++line) {
        const std::int32_t r = m_Sheet.FirstShown() + line;
        if (r >= m_Sheet.Count())
            break;
        const std::int32_t y = L.ptList.y + line * g.rowHeight;
        if (r == m_Sheet.Selected()) {
            const RECT sel{L.ptList.x, y, L.rcScrollBar.right, y + g.rowHeight};
            ::FillRect(dc, &sel, m_SelectBrush.Get());
        }
        const ScoreRow& row = m_Sheet.Row(r);
        DrawTextIn(dc, RECT{L.ptList.x, y, colX, y + g.rowHeight}, row.label, kRowText, centre, font);
        for (std::int32_t s = 0; s < players; ++s) {
            const RECT cell{colX + s * L.nColWidth, y, colX + (s + 1) * L.nColWidth, y + g.rowHeight};
            DrawTextIn(dc, cell, std::to_string(row.change[s]), kRowText, centre, font);
        }
    }
    for (std::int32_t s = 0; s < players; ++s) {
        const std::string name = m_Host.accountName ? ShortName(m_Host.accountName(s)) : std::string();
        const RECT head{colX + s * L.nColWidth, L.ptList.y - g.rowHeight, colX + (s + 1) * L.nColWidth, L.ptList.y};
        DrawTextIn(dc, head, name, kRowText, centre, font);
    }
    // The selected hand's tiles, or the theme's picture when no won hand is
    // selected.
    if (m_nSprites == 0) {
        DrawStripCell(dc, L.ptDefault.x, L.ptDefault.y, Bitmap(kDefaultPicture), 1, 0);
        return;
    }
    if (m_Host.renderer != nullptr)
        for (std::int32_t i = 0; i < m_nSprites; ++i)
            m_Host.renderer->DrawTile(dc, *m_pSprites[std::size_t(i)]);
}

void CScoreWnd::ClipChildren(HDC dc)
{
    // The button may not exist yet. The CDC from FromHandle is temporary and must not be kept
    // beyond this call.
    if (m_OkButton.GetSafeHwnd() != nullptr)
        m_OkButton.ClipParentDC(CDC::FromHandle(dc));
}

BEGIN_MESSAGE_MAP(CScoreWnd, CHandEndPopup)
    ON_BN_CLICKED(kCmdScoreOk, OnOk)
    ON_MESSAGE(WM_KEL_SETFIRSTLINE, OnSetFirstLine)
    ON_MESSAGE(WM_KEL_TIPASKCONTENT, OnTipAskContent)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void CScoreWnd::OnOk()
{
    // Only hides the window; the rows stay for the next ShowAt.
    ShowWindow(SW_HIDE);
}

LRESULT CScoreWnd::OnSetFirstLine(WPARAM wParam, LPARAM)
{
    // The tiles follow the selection and not the scroll position, so PlaceDetail is not needed
    // here.
    m_Sheet.SetFirstShown(std::int32_t(wParam));
    Repaint();
    return 0;
}

LRESULT CScoreWnd::OnTipAskContent(WPARAM, LPARAM lParam)
{
    // The answer is written into the sender's own structure, which must stay valid until this
    // handler returns.
    AnswerNameTip(reinterpret_cast<TOOLOBJINFO*>(lParam));
    return 0;
}

void CScoreWnd::OnDestroy()
{
    // Must come before the window handle is gone, because the tools were registered under it.
    if (m_Host.toolTip != nullptr)
        m_Host.toolTip->RemoveTool(GetSafeHwnd(), -1);
    CHandEndPopup::OnDestroy();
}

void CScoreWnd::OnLButtonDown(UINT, CPoint point)
{
    const std::int32_t row = m_Sheet.RowAt(Geometry(), point.x, point.y);
    // A negative row means the click hit none. Clicking the selected row again changes nothing, so
    // the layout and repaint are skipped.
    if (row >= 0 && row != m_Sheet.Selected()) {
        m_Sheet.Select(row);
        PlaceDetail();
        Repaint();
    }
}

// Makes everything outside the list act as a title bar, so the window can be dragged there. The
// list, its name row and the scroll bar's columns go to the base class instead, since a caption
// area would not deliver the client clicks that OnLButtonDown needs. With the list at y 80 and ten
// rows of 20, that zone runs from y 60 to 279.
LRESULT CScoreWnd::OnNcHitTest(CPoint point)
{
    if (m_Host.theme == nullptr)
        return CHandEndPopup::OnNcHitTest(point);
    // The hit-test point arrives in screen coordinates, while the layout is in client ones.
    POINT p = point;
    ::ScreenToClient(GetSafeHwnd(), &p);
    const ScoreListGeometry g = Geometry();
    const kel::ThemeLayout::ScoreWnd& L = m_Host.theme->Layout().scoreWnd;
    const bool inList = p.x >= g.listX && p.x < L.rcScrollBar.right && p.y >= g.listY - g.rowHeight &&
                        p.y < g.listY + g.maxRows * g.rowHeight;
    if (!inList)
        return HTCAPTION;
    return CHandEndPopup::OnNcHitTest(point);
}
