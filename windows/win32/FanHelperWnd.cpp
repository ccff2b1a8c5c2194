/*
 * Lets the player put together a hand with its melds and shows whether it wins and for how many
 * points. m_Composition holds the hand being edited; when a click or menu command changes it,
 * ClearResult drops the old answer and Redraw draws the window anew into m_Back. OnCompute turns
 * the composition into a hand record, has the judge evaluate it and leaves the hits for
 * DrawResult. OnPaint works from the buffer, so a changed hand stays unseen until Redraw. The
 * theme supplies layout and bitmaps, and Refresh fits the window to a new one.
 */
#include "windows/win32/FanHelperWnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ThemeResource.h"
#include "base/win32/RectConvert.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongJudge.h"
#include "windows/FanLines.h"
#include "windows/win32/HandEndWindow.h"
#include "windows/win32/TilePickDlg.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

constexpr std::int32_t kFanHelperRegionBand = 20;
constexpr COLORREF kNameColor = 0xEEE0CD;
// A COLORREF keeps red in its lowest byte, so 0x00BFFF is red 255, green 191, blue 0: an amber,
// not a blue.
constexpr COLORREF kFanHelperPointsColor = 0x00BFFF;
constexpr COLORREF kNoWinColor = 0x00FF00;
constexpr std::int32_t kFaceWidth = 20;
constexpr std::int32_t kFaceHeight = 23;
constexpr std::int32_t kTileHeight = 28;  // the face over the tile's body
constexpr std::int32_t kKongRaise = 9;
constexpr std::int32_t kStripWidth = 285;
constexpr std::int32_t kStripHeight = 32;  // the hand strip takes clicks this high
// The tile body strip: body, mask, wild shade and disabled shade cells; a
// wild tile takes its shade at this alpha, as on the table.
constexpr BYTE kWildShadeAlpha = 60;
constexpr DWORD kAndNotSource = 0x00220326;  // DSna: black where the mask is white
constexpr std::int32_t kRowsShown = kel::kFanCellsShown / 2;
// The picker opens this far above the hand strip; a point further right
// than kPickerFlip opens it to the left of the point.
constexpr std::int32_t kPickerAbove = 95;
constexpr std::int32_t kPickerFlip = 140;

const char kNoWin[] = "没有和牌";
const char kFifthCopy[] = "同样的牌不能超过四张";

const UINT kFanHelperButtonIds[4] = {kCmdFanCompute, kCmdFanReload, kCmdFanHide, kCmdFanHint};

// Where a kind's face lies in the face sheet: three rows of number faces
// 24 px apart, then the winds and dragons in one row.
POINT FaceSource(const TileRecord& t)
{
    // Ranks count from 0 and a face is 20 wide: suit 1, rank 4 lies at (80, 24). Suit 3 takes the
    // first four places of the row at 72, so rank 1 of a later suit follows at (4 + 1) * 20 = 100.
    if (t.suit >= 0 && t.suit <= 2)
        return POINT{t.rank * kFaceWidth, t.suit * 24};
    if (t.suit == 3)
        return POINT{t.rank * kFaceWidth, 72};
    return POINT{(4 + t.rank) * kFaceWidth, 72};
}

}  // namespace

CFanHelperWnd::CFanHelperWnd(const FanHelperHost& host) : m_Host(host)
{
    m_FanHits.reserve(16);
}

CFanHelperWnd::~CFanHelperWnd()
{
    DestroyIfCreated(*this);
}

BOOL CFanHelperWnd::CreateHidden()
{
    return CreateHiddenPopup(*this, "FanHelper", m_Host.frame);
}

HBITMAP CFanHelperWnd::Bitmap(const char* name) const
{
    return m_Host.theme != nullptr ? m_Host.theme->GetBitmap(name) : nullptr;
}

CSkinButton& CFanHelperWnd::Button(UINT id)
{
    // The four command buttons are searched by id; whatever is left is taken as a condition box by
    // its distance from kCmdFanFirstCondition. An id past the boxes gives the last box, not memory
    // beyond the array.
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        if (kFanHelperButtonIds[i] == id)
            return m_Buttons[i];
    const std::size_t box = std::min<std::size_t>(id - kCmdFanFirstCondition, m_Boxes.size() - 1);
    return m_Boxes[box];
}

// Returning -1 makes Windows give up the window, so a control that cannot be made ends the
// creation. The buttons and boxes start as 1 x 1 placeholders; they all have to exist before
// SkinControls gives them skins and places.
int CFanHelperWnd::OnCreate()
{
    if (!ShapeAndBuffer(*this, m_Host.theme, "FanHelperWnd.bmp", kFanHelperRegionBand, m_Back, "CFanHelperWnd"))
        return -1;
    const RECT none{0, 0, 1, 1};
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        if (!m_Buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, none, this, kFanHelperButtonIds[i]))
            return -1;
    for (std::size_t i = 0; i < m_Boxes.size(); ++i)
        if (!m_Boxes[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, none, this,
                               UINT(kCmdFanFirstCondition + i)))
            return -1;
    const kel::ThemeLayout::FanHelper& L = m_Host.theme->Layout().m_SFanHelperPosInfo;
    if (!m_ScrollBar.Create(this, kel::ToWinRect(L.rcScrollBar), 0, GetSafeHwnd(), Bitmap("Scrollbar.bmp")))
        return -1;
    SkinControls();
    Redraw();
    return 0;
}

void CFanHelperWnd::SkinControls()
{
    const kel::ThemeLayout::FanHelper& L = m_Host.theme->Layout().m_SFanHelperPosInfo;
    char name[32];
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        std::snprintf(name, sizeof name, "FanHelperBtn%u.bmp", unsigned(i));
        m_Buttons[i].SetSkin(Bitmap(name), 4, 0, 250);
        // The layout gives points for the first three buttons but a rectangle for the fourth,
        // whose top-left corner serves as the point.
        const POINT at = i < 3 ? POINT{L.ptBtn[i].x, L.ptBtn[i].y} : POINT{L.rcBtn3.left, L.rcBtn3.top};
        m_Buttons[i].SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (std::size_t i = 0; i < m_Boxes.size(); ++i) {
        std::snprintf(name, sizeof name, "FanHelperCheck%u.bmp", unsigned(i));
        m_Boxes[i].SetSkin(Bitmap(name), 8, -1, 250);
        m_Boxes[i].SetWindowPos(nullptr, L.ptWinStyle[i].x, L.ptWinStyle[i].y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The ticks are kept in m_Composition, not in the buttons, so they are worked out again
        // from its condition bits whenever the skins are set.
        SetConditionBox(std::int32_t(i), (m_Composition.Conditions() & kel::FanCheckBoxCondition(
                                                                           std::int32_t(kCmdFanFirstCondition + i))) != 0);
    }
    m_ScrollBar.SetStrip(Bitmap("Scrollbar.bmp"));
}

// A box's strip holds its four states unticked, then ticked.
void CFanHelperWnd::SetConditionBox(std::int32_t box, bool ticked)
{
    // State 2 shows cell 2 when unticked and cell 6 when ticked.
    CSkinButton& b = m_Boxes[std::size_t(box)];
    for (int state = 0; state < 4; ++state)
        b.SetStateOffset(state, (ticked ? 4 : 0) + state, 1);
    b.Invalidate(FALSE);
}

void CFanHelperWnd::ShowAt(int show)
{
    // An already open window is left alone, so a second call does not throw away the hand being
    // edited.
    if (GetSafeHwnd() == nullptr || m_Host.frame == nullptr || !::IsWindowVisible(m_Host.frame) ||
        IsWindowVisible())
        return;
    const kel::QVRect& r = m_Host.theme->Layout().m_SFanHelperPosInfo.rcWnd;
    RECT frame;
    ::GetWindowRect(m_Host.frame, &frame);
    SetWindowPos(nullptr, frame.left + r.left, frame.top + r.top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(show);
    // Only SW_SHOW loads the player's own hand; another show mode brings the window back with the
    // composition as it was.
    if (show == SW_SHOW)
        RunCommand(kCmdFanReload);
}

void CFanHelperWnd::LoadOwnHand()
{
    // Emptied first: without an ownHand callback the composition has to end up empty and not keep
    // the last hand. The selected slot and the result belonged to that hand and go with it.
    m_Composition.Clear();
    if (m_Host.ownHand)
        m_Host.ownHand(m_Composition);
    m_nSelected = -1;
    ClearResult();
}

void CFanHelperWnd::Enable(bool on)
{
    for (auto& b : m_Buttons)
        if (b.GetSafeHwnd() != nullptr)
            b.EnableWindow(on);
    for (auto& b : m_Boxes)
        if (b.GetSafeHwnd() != nullptr)
            b.EnableWindow(on);
}

void CFanHelperWnd::Update()
{
    LoadOwnHand();
    Redraw();
}

void CFanHelperWnd::Refresh()
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    // The new theme's shape and size, its buffer, the controls' skins and
    // places and the scroll bar's rectangle.
    const kel::ThemeLayout::FanHelper& L = m_Host.theme->Layout().m_SFanHelperPosInfo;
    if (!ShapeAndBuffer(*this, m_Host.theme, "FanHelperWnd.bmp", kFanHelperRegionBand, m_Back, "CFanHelperWnd"))
        CLogFile::Log(nullptr, "【CFanHelperWnd::Refresh】the new theme's window could not be made");
    // A hidden window is not moved, as ShowAt places it from the theme's layout when it next
    // opens.
    if (IsWindowVisible() && m_Host.frame != nullptr) {
        RECT frame;
        ::GetWindowRect(m_Host.frame, &frame);
        SetWindowPos(nullptr, frame.left + L.rcWnd.left, frame.top + L.rcWnd.top, L.rcWnd.Width(), L.rcWnd.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SkinControls();
    if (m_ScrollBar.GetSafeHwnd() != nullptr) {
        const RECT bar = kel::ToWinRect(L.rcScrollBar);
        m_ScrollBar.MoveWindow(&bar, FALSE);
    }
    Redraw();
}

void CFanHelperWnd::ClearResult()
{
    // The win code goes back to -1 and not to 0, because 0 means a win. With m_bComputed false,
    // the next Redraw shows the hint text in place of a result.
    m_Result = FanResult{};
    m_FanHits.clear();
    m_nWinCode = -1;
    m_nFirstRow = 0;
    m_bComputed = false;
    m_bNotEvaluated = false;
    if (m_ScrollBar.GetSafeHwnd() != nullptr)
        m_ScrollBar.ShowWindow(SW_HIDE);
}

bool CFanHelperWnd::IsWild(const TileRecord& tile) const
{
    const CMahJongJudge* judge = Judge();
    return judge != nullptr && judge->IsHunTile(tile);
}

POINT CFanHelperWnd::Origin() const
{
    const kel::QVPoint& p = m_Host.theme->Layout().m_SFanHelperPosInfo.ptFirstTile;
    return POINT{p.x, p.y};
}

RECT CFanHelperWnd::CompositionRect() const
{
    const POINT o = Origin();
    return RECT{o.x, o.y - kKongRaise, o.x + kStripWidth + 3 * kel::FanComposition::kMaxMelds +
                                           kel::FanComposition::kTileWidth,
                o.y + kStripHeight};
}

POINT CFanHelperWnd::SlotPoint(std::int32_t slot) const
{
    // The middle of the tile in that slot: half of 20 and half of 28, so 10 right of its left edge
    // and 14 below the origin.
    const POINT o = Origin();
    const kel::FanTilePlace p =
        kel::HandTilePlace(m_Composition.MeldCount(), slot, m_Composition.HandCount());
    return POINT{o.x + p.x + kFaceWidth / 2, o.y + kTileHeight / 2};
}

POINT CFanHelperWnd::MeldPoint(std::int32_t meld) const
{
    const POINT o = Origin();
    return POINT{o.x + kel::MeldTilePlace(meld, 1).x + kFaceWidth / 2, o.y + kTileHeight / 2};
}

void CFanHelperWnd::OnLeftClick(POINT pt)
{
    const POINT o = Origin();
    // The hand strip begins behind the melds. SlotAt counts from the strip's left edge, so the
    // offset is taken off before each call.
    const std::int32_t stripLeft = o.x + m_Composition.HandStripOffset();
    if (pt.y < o.y || pt.y >= o.y + kStripHeight || pt.x < stripLeft || pt.x >= stripLeft + kStripWidth)
        return;
    const std::int32_t slot = m_Composition.SlotAt(pt.x - stripLeft);
    if (slot < 0)
        return;
    // Centred on the point, or a picker's width further left near the
    // strip's right end.
    POINT at{pt.x - CTilePickDlg2::kWidth / 2, o.y - kPickerAbove};
    // A click 100 into the strip keeps the picker centred on it. A click at 200 puts the picker's
    // left edge one and a half widths to the left, so the whole picker ends left of the click.
    if (pt.x - stripLeft > kPickerFlip)
        at.x -= CTilePickDlg2::kWidth;
    ClientToScreen(&at);
    const TileRecord& old = m_Composition.HandTile(slot);
    PickRecord start{std::uint32_t(old.code), std::uint32_t(old.suit), std::uint32_t(old.rank)};
    CTilePickDlg2 picker(start, Bitmap("FanHelperFaces.bmp"));
    if (picker.DoModal(GetSafeHwnd(), &at) != IDOK)
        return;
    // The shown result belongs to the hand before the pick, so only a real replacement clears it;
    // a refused pick leaves the window as it is.
    switch (m_Composition.Pick(slot, picker.Record())) {
    case kel::FanComposition::PickResult::FifthCopy:
        QVMessageBox(kFifthCopy, MB_OK | MB_ICONINFORMATION, 0);
        return;
    case kel::FanComposition::PickResult::Replaced:
        ClearResult();
        Redraw();
        return;
    case kel::FanComposition::PickResult::NoSlot:
        return;
    }
}

void CFanHelperWnd::OnRightClick(POINT pt)
{
    const POINT o = Origin();
    if (pt.y < o.y - kKongRaise || pt.y >= o.y + kTileHeight)
        return;
    const std::int32_t stripLeft = o.x + m_Composition.HandStripOffset();
    // Left of the hand strip lie the melds, and a right click there takes one apart. The result is
    // dropped only if Dissolve reports that it did so.
    if (pt.x >= o.x && pt.x < stripLeft) {
        if (m_Composition.Dissolve(m_Composition.MeldAt(pt.x - o.x))) {
            ClearResult();
            Redraw();
        }
        return;
    }
    const std::int32_t slot = pt.x >= stripLeft ? m_Composition.SlotAt(pt.x - stripLeft) : -1;
    if (slot < 0)
        return;
    // Kept in a field because the menu's choice arrives as a separate command in RunCommand, which
    // has to know the slot.
    m_nSelected = slot;
    const kel::FanMeldMenu menu = m_Composition.MenuFor(slot, IsWild(m_Composition.HandTile(slot)));
    const kel::MenuHandle bar(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFanMeldMenu)));
    if (!bar) {
        CLogFile::Log(nullptr, "【CFanHelperWnd】the resource DLL has no menu %u", kFanMeldMenu);
        return;
    }
    // The popup belongs to the loaded menu bar and is freed with it, so bar has to live until
    // TrackPopupMenu returns.
    HMENU popup = ::GetSubMenu(bar.Get(), 0);
    const auto enable = [popup](UINT id, bool on) { ::EnableMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(kel::kFanMeldChow, menu.chow);
    enable(kel::kFanMeldPung, menu.pung);
    enable(kel::kFanMeldExposedKong, menu.exposedKong);
    enable(kel::kFanMeldConcealedKong, menu.concealedKong);
    POINT screen = pt;
    ClientToScreen(&screen);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, GetSafeHwnd(), nullptr);
}

void CFanHelperWnd::RunCommand(UINT id)
{
    switch (id) {
    case kCmdFanCompute:
        OnCompute();
        return;
    case kCmdFanReload:
        Update();
        return;
    case kCmdFanHide:
        ShowWindow(SW_HIDE);
        if (m_Host.hidden)
            m_Host.hidden();
        return;
    case kCmdFanHint:
        ClearResult();
        Redraw();
        return;
    case kel::kFanMeldChow:
    case kel::kFanMeldPung:
    case kel::kFanMeldExposedKong:
    case kel::kFanMeldConcealedKong:
        // The slot is tested again, as the hand can have changed since the menu opened;
        // LoadOwnHand, for one, sets it to -1. Setting it to -1 afterwards makes one right click
        // good for one meld only.
        if (m_nSelected >= 0 && m_nSelected < m_Composition.HandCount() &&
            m_Composition.FormMeld(m_nSelected, std::int32_t(id), IsWild(m_Composition.HandTile(m_nSelected)))) {
            ClearResult();
            Redraw();
        }
        m_nSelected = -1;
        return;
    default:
        break;
    }
    if (id >= kCmdFanFirstCondition && id < kCmdFanFirstCondition + kConditionBoxes) {
        // All boxes are set again, not just the clicked one, so other conditions that the toggle
        // may have changed show up too.
        m_Composition.ToggleCheckBox(std::int32_t(id));
        for (std::int32_t i = 0; i < kConditionBoxes; ++i)
            SetConditionBox(i, (m_Composition.Conditions() &
                                kel::FanCheckBoxCondition(std::int32_t(kCmdFanFirstCondition) + i)) != 0);
    }
}

void CFanHelperWnd::OnCompute()
{
    if (!m_Composition.HasHandTiles())
        return;
    // This has to come before the flag is raised, since ClearResult sets m_bComputed to false.
    ClearResult();
    m_bComputed = true;
    // A flower still in the hand means no judging at all; DrawResult then shows the same text as
    // for a hand that does not win.
    if (m_Composition.HasFlowerInHand()) {
        m_bNotEvaluated = true;
        Redraw();
        return;
    }
    const bool listen = m_Host.listenDeclared && m_Host.listenDeclared();
    Evaluate(m_Composition.BuildHandRecord(listen));
    // The bar counts rows of two fans: 13 hits make (13 + 1) / 2 = 7 rows.
    if (FanListNeedsScroll(std::int32_t(m_FanHits.size()), kFansShown)) {
        m_ScrollBar.SetRange(kRowsShown, (std::int32_t(m_FanHits.size()) + 1) / 2);
        m_ScrollBar.SetPos(0, true);
        m_ScrollBar.ShowWindow(SW_SHOWNA);
    } else {
        m_ScrollBar.ShowWindow(SW_HIDE);
    }
    Redraw();
}

void CFanHelperWnd::Evaluate(const HandRecord& hand)
{
    m_Result = FanResult{};
    m_FanHits.clear();
    CMahJongJudge* judge = Judge();
    if (judge == nullptr) {
        m_nWinCode = -1;
        return;
    }
    m_nWinCode = judge->CheckWin(hand, m_Result);
    if (m_nWinCode != 0)
        return;
    // Flowers and winds are copied over before the hits are recorded, because the recorder is
    // given m_Result and not the hand. A recorder supplied by the host goes before the judge's
    // own.
    m_Result.flowerCount = hand.flowerCount;
    std::copy(std::begin(hand.flowers), std::end(hand.flowers), std::begin(m_Result.flowers));
    m_Result.roundWindCode = hand.roundWindCode;
    m_Result.seatWindCode = hand.seatWindCode;
    if (m_Host.recordFanHits)
        m_Host.recordFanHits(m_Result, m_FanHits);
    else
        judge->RecordFanHits(m_Result, m_FanHits);
    m_nFirstRow = 0;
}

void CFanHelperWnd::Redraw()
{
    if (!m_Back.IsReady() || m_Host.theme == nullptr)
        return;
    HDC dc = m_Back.Dc();
    DrawBackground(dc, *m_Host.theme, "FanHelperWnd.bmp");
    if (m_bComputed)
        DrawResult(dc);
    else
        DrawHint(dc);
    DrawComposition(dc);
    ShowBuffer(*this);
}

void CFanHelperWnd::DrawHint(HDC dc)
{
    const kel::ThemeLayout::FanHelper& L = m_Host.theme->Layout().m_SFanHelperPosInfo;
    RECT box = kel::ToWinRect(L.rcResult);
    DrawTextIn(dc, box, ResText(13237, ""), kNameColor, DT_LEFT | DT_TOP | DT_WORDBREAK, TextFont());
}

void CFanHelperWnd::DrawResult(HDC dc)
{
    const kel::ThemeLayout::FanHelper& L = m_Host.theme->Layout().m_SFanHelperPosInfo;
    const RECT list = kel::ToWinRect(L.rcResult);
    if (m_bNotEvaluated || m_nWinCode != 0) {
        DrawTextIn(dc, list, kNoWin, kNoWinColor, DT_CENTER | DT_VCENTER | DT_SINGLELINE, BoldFont());
        return;
    }
    // A row is at least 16 high: if the box's height divided by the rows gave 14, 16 would be
    // used.
    const std::int32_t rowHeight = std::max<std::int32_t>(16, L.rcResult.Height() / kRowsShown);
    kel::FanCell cells[kel::kFanCellsShown];
    const std::int32_t n = kel::LayFanCells(std::int32_t(m_FanHits.size()), m_nFirstRow, list.left, list.top,
                                            list.right - list.left, rowHeight, cells);
    HFONT font = TextFont();
    for (std::int32_t i = 0; i < n; ++i) {
        const FanHit& hit = m_FanHits[std::size_t(cells[i].hit)];
        DrawTextAt(dc, cells[i].nameX, cells[i].y, FanName(hit.id), kNameColor, font);
        DrawTextAt(dc, cells[i].pointsX, cells[i].y, ResNumber(13103, "%d", hit.points), kFanHelperPointsColor, font);
    }
    DrawTextAt(dc, L.ptSun.x, L.ptSun.y, ResNumber(13103, "%d", m_Result.total), kFanHelperPointsColor, BoldFont());
}

void CFanHelperWnd::DrawTile(HDC dc, std::int32_t x, std::int32_t y, const TileRecord& tile, bool faceDown)
{
    // Code 0 marks an empty place, where nothing is drawn.
    if (tile.code == 0)
        return;
    const RECT body{x, y, x + kFaceWidth, y + kTileHeight};
    HBITMAP strip = Bitmap("FanHelperTile.bmp");
    BITMAP sb{};
    if (strip == nullptr || !::GetObject(strip, sizeof sb, &sb) || sb.bmWidth < 4 || sb.bmHeight <= 0) {
        // Without the body picture: a plain tile, so the hand still shows.
        kel::BrushHandle edge(::CreateSolidBrush(RGB(90, 60, 30)));
        kel::BrushHandle fill(::CreateSolidBrush(faceDown ? RGB(30, 110, 80) : RGB(250, 248, 236)));
        ::FillRect(dc, &body, fill.Get());
        ::FrameRect(dc, &body, edge.Get());
        if (!faceDown)
            DrawFace(dc, x, y, tile);
        return;
    }
    // The tile is put together in a work bitmap (body, face, wild shade)
    // and laid on through the body's mask, each cell scaled to the slot.
    const int cell = sb.bmWidth / 4;
    kel::MemoryDC work(dc);
    kel::BitmapHandle workBmp(::CreateCompatibleBitmap(dc, kFaceWidth, kTileHeight));
    kel::MemoryDC src(dc);
    if (!work.Get() || !workBmp || !src.Get())
        return;
    // The guards are declared after the DCs and the bitmap, so they are destroyed first and the
    // selection ends before the handles are deleted.
    kel::SelectGuard selWork(work.Get(), workBmp.Get());
    kel::SelectGuard selSrc(src.Get(), strip);
    ::SetStretchBltMode(work.Get(), COLORONCOLOR);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    // Stretches one cell of the strip to 20 x 28, at the tile's place when the target is dc and at
    // the corner of the work bitmap otherwise. An 80-wide strip has cells of 20, so cell 2 starts
    // at x 40.
    const auto cellBlt = [&](HDC to, int index, DWORD rop) {
        ::StretchBlt(to, to == dc ? x : 0, to == dc ? y : 0, kFaceWidth, kTileHeight, src.Get(), index * cell, 0, cell,
                     sb.bmHeight, rop);
    };
    cellBlt(work.Get(), 0, SRCCOPY);
    if (faceDown) {
        const RECT front{1, 1, kFaceWidth - 1, kFaceHeight};
        kel::BrushHandle back(::CreateSolidBrush(RGB(30, 110, 80)));
        ::FillRect(work.Get(), &front, back.Get());
    } else {
        DrawFace(work.Get(), 0, 0, tile);
    }
    // The shade is laid over the whole rectangle at 60 of 255, about 24 percent. It comes before
    // the masking, which then cuts off whatever falls outside the tile.
    if (IsWild(tile)) {
        const BLENDFUNCTION shade{AC_SRC_OVER, 0, kWildShadeAlpha, 0};
        ::AlphaBlend(work.Get(), 0, 0, kFaceWidth, kTileHeight, src.Get(), 2 * cell, 0, cell, sb.bmHeight, shade);
    }
    // Three steps lay the tile down in its own outline. Where the mask is white, the work pixel
    // turns black and the target is kept; where it is black, the work pixel is kept and the target
    // turns black. The closing OR joins the two, as one side is 0 at each such pixel.
    cellBlt(work.Get(), 1, kAndNotSource);
    cellBlt(dc, 1, SRCAND);
    ::BitBlt(dc, x, y, kFaceWidth, kTileHeight, work.Get(), 0, 0, SRCPAINT);
}

void CFanHelperWnd::DrawFace(HDC dc, std::int32_t x, std::int32_t y, const TileRecord& tile)
{
    HBITMAP faces = Bitmap("FanHelperFaces.bmp");
    if (faces != nullptr) {
        const POINT src = FaceSource(tile);
        kel::MemoryDC mem(dc);
        kel::SelectGuard sel(mem.Get(), faces);
        ::BitBlt(dc, x, y, kFaceWidth, kFaceHeight, mem.Get(), src.x, src.y, SRCCOPY);
    } else {
        // Without the face sheet the tile shows as text: rank 4 of suit 0 becomes 5m.
        char face[4] = {char('1' + tile.rank), "msp"[std::min(tile.suit, 2)], 0};
        DrawTextAt(dc, x + 2, y + 4, face, RGB(20, 30, 110), TextFont());
    }
}

void CFanHelperWnd::DrawComposition(HDC dc)
{
    const POINT o = Origin();
    for (std::int32_t m = 0; m < m_Composition.MeldCount(); ++m) {
        const MeldRecord& meld = m_Composition.Meld(m);
        // A concealed kong shows three backs and its fourth tile face up, so its kind can still be
        // read; an exposed kong shows all four faces.
        const bool concealed = meld.type == kMeldConcealedKong;
        for (std::int32_t i = 0; i < 3; ++i) {
            const kel::FanTilePlace p = kel::MeldTilePlace(m, i);
            DrawTile(dc, o.x + p.x, o.y + p.y, meld.tiles[i], concealed);
        }
        if (meld.type == kMeldExposedKong || concealed) {
            const kel::FanTilePlace p = kel::MeldTilePlace(m, 3);
            DrawTile(dc, o.x + p.x, o.y + p.y, meld.tiles[3], false);
        }
    }
    const std::int32_t n = m_Composition.HandCount();
    for (std::int32_t s = 0; s < n; ++s) {
        const kel::FanTilePlace p = kel::HandTilePlace(m_Composition.MeldCount(), s, n);
        DrawTile(dc, o.x + p.x, o.y + p.y, m_Composition.HandTile(s), false);
    }
}

// The range over all ids sends button clicks to RunCommand. BN_CLICKED is 0, the code a menu
// command carries too, so the choices of the meld menu come in by the same way.
BEGIN_MESSAGE_MAP(CFanHelperWnd, CWnd)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_CONTROL_RANGE(BN_CLICKED, 0, 0xFFFF, RunCommand)
    ON_MESSAGE(WM_KEL_SETFIRSTLINE, OnSetFirstLine)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CFanHelperWnd::OnCreateMessage(WPARAM, LPARAM)
{
    // WM_CREATE is taken through ON_MESSAGE, so the default handling has to be called by hand, and
    // its result is checked before the window's own parts are made.
    if (!BaseCreated(Default(), "CFanHelperWnd"))
        return -1;
    return OnCreate();
}

// wParam is compared while still unsigned, so a negative number counts as a huge one and is cut to
// the row count: 5 hits allow at most 3.
LRESULT CFanHelperWnd::OnSetFirstLine(WPARAM wParam, LPARAM)
{
    // Any sender may post it: rows past the list show nothing.
    m_nFirstRow = std::int32_t(std::min<WPARAM>(wParam, (m_FanHits.size() + 1) / 2));
    Redraw();
    return 0;
}

// Outside the tiles the window reports itself as caption, which lets the user drag it by its
// background. Over the tiles it has to be client area, or the clicks that edit the hand would not
// arrive.
LRESULT CFanHelperWnd::OnNcHitTest(CPoint point)
{
    POINT pt = point;
    ScreenToClient(&pt);
    const RECT comp = CompositionRect();
    if (m_Host.theme != nullptr && !::PtInRect(&comp, pt))
        return HTCAPTION;
    return HTCLIENT;
}

void CFanHelperWnd::OnClose()
{
    // The close request is passed on to the frame. The default handler is not called, so this
    // window is not destroyed here.
    if (m_Host.frame != nullptr)
        ::PostMessageA(m_Host.frame, WM_CLOSE, 0, 0);
}

BOOL CFanHelperWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CFanHelperWnd::OnPaint()
{
    PaintFromBuffer(GetSafeHwnd(), m_Back, [this](HDC dc) {
        ClipButtons(dc, m_Buttons);
        ClipButtons(dc, m_Boxes);
    });
}

void CFanHelperWnd::OnDestroy()
{
    if (m_ScrollBar.GetSafeHwnd() != nullptr)
        m_ScrollBar.DestroyWindow();
    CWnd::OnDestroy();
}
