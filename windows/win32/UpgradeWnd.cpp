#include "windows/win32/UpgradeWnd.h"

#include <cstdio>

#include "graphics/win32/ThemeResource.h"
#include "base/win32/GdiHandles.h"
#include "windows/win32/HandEndWindow.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

constexpr char kUpgradeBackground[] = "Upgrade.bmp";
constexpr COLORREF kUpgradeTextColor = RGB(165, 211, 209);
constexpr char kHeaderText[] = "时间";
constexpr char kLevelTitle[] = "花神等级";
constexpr char kRecordsTitle[] = "高番记录";

// Rectangles and ids share one index, which also picks the button's picture, so the orders must
// agree: levels, records, close.
constexpr RECT kButtonRects[3] = {{15, 30, 100, 55}, {122, 30, 207, 55}, {210, 5, 221, 16}};
constexpr UINT kUpgradeButtonIds[3] = {kCmdUpgradeLevels, kCmdUpgradeRecords, kCmdUpgradeClose};
constexpr RECT kScrollBarRect{210, 64, 224, 222};

} // namespace

CUpgradeWnd::CUpgradeWnd(const HandEndHost& host) : CHandEndPopup(host, "UpgradeWnd", "CUpgradeWnd")
{
    m_nSeat = std::uint32_t(host.ownSeat);
}

CUpgradeWnd::~CUpgradeWnd()
{
    // The window goes here, while the button and scroll bar members still exist; they are
    // destroyed after this body.
    DestroyIfCreated(*this);
}

int CUpgradeWnd::OnCreate()
{
    // A result of -1 from any step makes the window's creation fail.
    if (!ShapeAndBuffer(*this, m_Host.theme, kUpgradeBackground, 20, m_Back, "CUpgradeWnd"))
        return -1;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        if (!m_Buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kButtonRects[i], this, kUpgradeButtonIds[i]))
            return -1;
    }
    UpdateButtons();
    if (!m_ScrollBar.Create(this, kScrollBarRect, 0, GetSafeHwnd(), m_Host.theme->GetBitmap("Scrollbar.bmp")))
        return -1;
    // Stays hidden until Refresh finds more lines than the table has rows.
    m_ScrollBar.ShowWindow(SW_HIDE);
    return 0;
}

void CUpgradeWnd::UpdateButtons()
{
    if (m_Host.theme == nullptr)
        return;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        char name[32];
        // Index 0 gives "UpgradeBtn0.bmp" and index 2 "UpgradeBtn2.bmp". Buttons without a window
        // are skipped, so the call does no harm before creation.
        std::snprintf(name, sizeof name, "UpgradeBtn%u.bmp", unsigned(i));
        if (m_Buttons[i].GetSafeHwnd() != nullptr)
            m_Buttons[i].SetSkin(m_Host.theme->GetBitmap(name), 4, 0, 250);
    }
}

void CUpgradeWnd::SetMode(std::uint16_t page)
{
    // Any value other than the records page falls back to levels, so m_nPage holds one of the two
    // pages whatever the server sends.
    m_nPage = page == UpgradeTable::kRecordsPage ? UpgradeTable::kRecordsPage : UpgradeTable::kLevelPage;
}

void CUpgradeWnd::SetList(const UpgradeList& list)
{
    // Only stores the data; nothing is measured or drawn until Refresh.
    SetMode(list.nMode);
    m_Rows = list.rows;
}

void CUpgradeWnd::Ask(std::uint16_t page)
{
    m_nFirstLine = 0;
    // Goes back to the player's own seat, replacing whatever SetSeat stored before.
    m_nSeat = std::uint32_t(m_Host.ownSeat);
    SetMode(page);
    // Uses m_nPage rather than the argument, since SetMode has already reduced it to a known page.
    // The rows stay until SetList replaces them.
    if (m_Host.send)
        m_Host.send(GameMsg::kUpgradeRequest, UpgradeTable::BuildRequest(m_nPage, m_nSeat));
}

void CUpgradeWnd::Refresh()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const std::int32_t lines = Lines();
    if (lines > UpgradeTable::kRows) {
        m_ScrollBar.SetRange(UpgradeTable::kRows, lines);
        m_ScrollBar.ShowWindow(SW_SHOWNA);
        if (lines - m_nFirstLine > UpgradeTable::kRows)
            m_ScrollBar.SetPos(0, true);
    } else {
        m_ScrollBar.ShowWindow(SW_HIDE);
        m_nFirstLine = 0;
    }
    m_nColumnWidth = UpgradeTable::ColumnWidth(std::size_t(lines));
    // A hidden window needs no drawing now, because ShowAt paints the buffer before showing it.
    if (IsWindowVisible())
        Repaint();
}

void CUpgradeWnd::ShowAt()
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr || IsWindowVisible())
        return;
    if (m_Host.frame != nullptr && !::IsWindowVisible(m_Host.frame))
        return;
    // The first line is reset before Paint so that the buffer starts at the header; the scroll bar
    // is set to the same position below.
    m_nFirstLine = 0;
    Paint();
    const kel::QVRect& at = m_Host.theme->Layout().upgradeWnd_rcWnd;
    PlaceOnOwner(*this, m_Host.frame, POINT{at.left, at.top}, m_Back.Width(), m_Back.Height());
    m_ScrollBar.SetPos(0, true);
    // Shown without activation, so the keyboard focus stays where it was.
    ShowWindow(SW_SHOWNA);
    ShowBuffer(*this);
}

void CUpgradeWnd::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || m_Host.theme == nullptr)
        return;
    DrawBackground(dc, *m_Host.theme, kUpgradeBackground);
    const std::int32_t first = UpgradeTable::FirstColumn(m_nColumnWidth);
    const std::int32_t second = UpgradeTable::SecondColumn(m_nColumnWidth);
    const std::int32_t left = UpgradeTable::kLeft;
    const std::int32_t top = UpgradeTable::kTop;
    const std::int32_t h = UpgradeTable::kRowHeight;
    const std::int32_t bottom = top + UpgradeTable::kRows * h;
    kel::PenHandle pen(::CreatePen(PS_SOLID, 1, kUpgradeTextColor));
    // Declared after the pen and therefore destroyed before it: GDI cannot properly delete a pen
    // that is still selected.
    kel::SelectGuard selected(dc, pen.Get());
    // Runs to kRows inclusive, because a table of n rows needs n + 1 rules. The grid is drawn in
    // full even when the list is shorter.
    for (std::int32_t r = 0; r <= UpgradeTable::kRows; ++r) {
        ::MoveToEx(dc, left, top + r * h, nullptr);
        ::LineTo(dc, left + first + second, top + r * h);
    }
    for (std::int32_t x : {left, left + first, left + first + second}) {
        ::MoveToEx(dc, x, top, nullptr);
        ::LineTo(dc, x, bottom);
    }
    const HFONT font = TextFont();
    const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    for (std::int32_t r = 0; r < UpgradeTable::kRows; ++r) {
        const std::int32_t line = UpgradeTable::LineAt(m_nFirstLine, r, Lines());
        // A negative line means the list has ended, so the remaining rows stay empty.
        if (line < 0)
            break;
        const RECT firstCell{left, top + r * h, left + first, top + (r + 1) * h};
        const RECT secondCell{left + first, top + r * h, left + first + second, top + (r + 1) * h};
        if (line == 0) {
            DrawTextIn(dc, firstCell, kHeaderText, kUpgradeTextColor, centred, font);
            DrawTextIn(dc, secondCell, m_nPage == UpgradeTable::kRecordsPage ? kRecordsTitle : kLevelTitle,
                       kUpgradeTextColor, centred, font);
            continue;
        }
        const UpgradeRow& row = m_Rows[std::size_t(line - 1)];
        DrawTextIn(dc, firstCell, UpgradeTable::DateCell(row), kUpgradeTextColor, centred, font);
        DrawTextIn(dc, secondCell, UpgradeTable::ValueCell(row), kUpgradeTextColor, centred, font);
    }
}

void CUpgradeWnd::ClipChildren(HDC dc)
{
    ClipButtons(dc, m_Buttons);
}

// The page range relies on ids 196 and 197 being adjacent, with the close button's 198 outside it.
// Close uses a range of one id so that its handler has the same form.
BEGIN_MESSAGE_MAP(CUpgradeWnd, CHandEndPopup)
    ON_CONTROL_RANGE(BN_CLICKED, kCmdUpgradeLevels, kCmdUpgradeRecords, OnPageButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, kCmdUpgradeLevels, kCmdUpgradeRecords, OnPageButton)
    ON_CONTROL_RANGE(BN_CLICKED, kCmdUpgradeClose, kCmdUpgradeClose, OnCloseButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, kCmdUpgradeClose, kCmdUpgradeClose, OnCloseButton)
    ON_MESSAGE(WM_KEL_SETFIRSTLINE, OnSetFirstLine)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CUpgradeWnd::OnPageButton(UINT id)
{
    Ask(id == kCmdUpgradeLevels ? UpgradeTable::kLevelPage : UpgradeTable::kRecordsPage);
}

void CUpgradeWnd::OnCloseButton(UINT)
{
    // Hidden, not destroyed: the page and rows are kept, and ShowAt can bring the window back.
    ShowWindow(SW_HIDE);
}

LRESULT CUpgradeWnd::OnSetFirstLine(WPARAM wParam, LPARAM)
{
    m_nFirstLine = std::int32_t(wParam);
    Repaint();
    return 0;
}

void CUpgradeWnd::OnLButtonDown(UINT, CPoint point)
{
    // Poses as a press on a title bar, which makes the default handling start a window move
    // although the press was in the client area.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}
