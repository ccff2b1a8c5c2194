/*
 * Shows a popup list of phrases by category, sends the one clicked and then hides. OnCreate loads
 * the phrases and builds the scroll bar, category buttons and switch; Choose fills m_Shown for a
 * category, and Paint draws the rows from m_nFirst on into the back buffer. The scroll bar does
 * not move the list itself: it posts WM_KEL_SETFIRSTLINE, and OnSetFirstLine changes m_nFirst and
 * repaints. m_Lock is held while Choose swaps the list and while Paint reads it, so neither may
 * call a method that takes it again.
 */
#include "windows/win32/ThemeSoundWnd.h"

#include <windowsx.h>

#include <cstdio>

#include "graphics/win32/ProfileIniFile.h"
#include "graphics/win32/ThemeResource.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"
#include "windows/win32/HandEndWindow.h"
#include "graphics/win32/GdiBlit.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

constexpr char kThemeSoundBackground[] = "ThemeSoundWnd.bmp";
constexpr char kSelect[] = "ThemeSoundSelect.bmp";
constexpr char kSwitchStrip[] = "ChatSwitch.bmp";
constexpr std::int32_t kThemeSoundRegionBand = 20;
constexpr int kCategoryFrames = 2;
constexpr int kSwitchFrames = 8;  // four states on, then four off
constexpr UINT kSwitchTipOff = 13234;
constexpr UINT kSwitchTipOn = 13235;
// Lets a phrase's text run this many pixels past the right edge of the selection mark's box before
// it is cut with an ellipsis.
constexpr std::int32_t kTextPastSelect = 4;
// A phrase's text as a 256-byte buffer holds it.
constexpr std::size_t kPhraseTextChars = 255;
constexpr COLORREF kThemeSoundTextColor = RGB(60, 30, 10);
constexpr COLORREF kListColor = RGB(246, 238, 214);
// Rows scrolled per wheel message in the all-phrases category; the other categories move by one.
constexpr std::int32_t kAllCategoryWheelRows = 3;

std::string PhraseSection(std::int32_t phrase)
{
    // Phrase 7 gives "01-7". The longest 32-bit number takes 11 characters, so 15 bytes with the
    // prefix and the terminator are enough.
    char section[24];
    std::snprintf(section, sizeof section, "01-%d", static_cast<int>(phrase));
    return section;
}

} // namespace

CThemeSoundWnd::CThemeSoundWnd(const ThemeSoundHost& host) : m_Host(host) {}

CThemeSoundWnd::~CThemeSoundWnd()
{
    DestroyIfCreated(*this);
}

BOOL CThemeSoundWnd::CreateHidden()
{
    return CreateHiddenPopup(*this, "ThemeSoundWnd", m_Host.frame);
}

RECT CThemeSoundWnd::Inner() const
{
    // Without a theme the rectangle is empty, so EntryAt finds no row at any point.
    return m_Host.theme != nullptr ? kel::ToWinRect(m_Host.theme->Layout().themeSoundWnd.rcInnerWnd) : RECT{};
}

void CThemeSoundWnd::LoadPhrases()
{
    // One reading of the pack's file answers every phrase's keys.
    kel::ProfileIniText ini = kel::ReadProfileIniFile(m_Host.phraseFile);
    // The table is loaded first, because the loop below walks its phrases and the history check
    // asks it which phrases exist. A phrase without a Type key reads as -1.
    m_Table.Load([&ini](std::int32_t phrase) { return ini.GetInt(PhraseSection(phrase).c_str(), "Type", -1); });
    m_Texts.clear();
    for (const ThemePhrase& p : m_Table.Phrases())
        m_Texts[p.nIndex] = ini.GetText(PhraseSection(p.nIndex).c_str(), "Text", kPhraseTextChars);
    const std::string history = m_Host.readHistory ? m_Host.readHistory() : std::string();
    // The stored history may name phrases this pack does not have, so each can be checked against
    // the table just loaded.
    m_Recent.FromHistory(history, [this](std::int32_t phrase) { return m_Table.Has(phrase); });
}

std::string CThemeSoundWnd::PhraseText(std::int32_t phrase) const
{
    const auto it = m_Texts.find(phrase);
    // A phrase without a stored text gives an empty string, so its row is drawn without words.
    return it != m_Texts.end() ? it->second : std::string();
}

int CThemeSoundWnd::OnCreate()
{
    // Each -1 returned from here becomes the answer to WM_CREATE, which makes Windows give up
    // creating the popup.
    if (!ShapeAndBuffer(*this, m_Host.theme, kThemeSoundBackground, kThemeSoundRegionBand, m_Back, "CThemeSoundWnd"))
        return -1;
    const auto& layout = m_Host.theme->Layout().themeSoundWnd;
    LoadPhrases();
    if (HBITMAP line = m_Host.theme->GetBitmap("ThemeSoundLine00.bmp")) {
        const SIZE size = GetBitmapDimension(line);
        // Only a positive height is taken over, since the row height is a divisor just below and
        // in EntryAt.
        if (size.cy > 0)
            m_nRowHeight = size.cy;
    }
    const RECT inner = Inner();
    // Only whole rows count. An inner area 200 high with rows of 24 fits 8 rows, and the last 8
    // pixels show just the list colour.
    m_nRowsFit = (inner.bottom - inner.top) / m_nRowHeight;
    // This window is the bar's owner, so its position notices arrive in OnSetFirstLine.
    if (!m_ScrollBar.Create(this, kel::ToWinRect(layout.rcScrollBar), 0, GetSafeHwnd(),
                            m_Host.theme->GetBitmap("Scrollbar.bmp")))
        return -1;
    for (std::size_t k = 0; k < m_CategoryButtons.size(); ++k) {
        const RECT at{layout.ptBtn[k].x, layout.ptBtn[k].y, layout.ptBtn[k].x + 1, layout.ptBtn[k].y + 1};
        CSkinButton& button = m_CategoryButtons[k];
        // The button's id is the category's own number, which lets OnCategoryButton hand it
        // straight to Choose. The ids must stay inside the range in the message map.
        if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, at, this,
                           UINT(ThemePhraseTable::kFirstCategory + k)))
            return -1;
        char name[32];
        std::snprintf(name, sizeof name, "ThemeSoundBtn%u.bmp", unsigned(k));
        button.SetSkin(m_Host.theme->GetBitmap(name), kCategoryFrames, 0, 0);
        // Normal and disabled show the first cell; hover and pressed the second.
        for (int state = 0; state < 4; ++state)
            button.SetStateOffset(state, state == 1 || state == 2 ? 1 : 0, 1);
    }
    if (!m_Switch.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kel::ToWinRect(layout.rcChatSwitch), this,
                         kCmdThemeSoundSwitch))
        return -1;
    m_Switch.SetSkin(m_Host.theme->GetBitmap(kSwitchStrip), kSwitchFrames, 0, 0);
    // Comes after the switch is created, because UpdateSkin returns at once while that window does
    // not exist.
    UpdateSkin();
    return 0;
}

void CThemeSoundWnd::UpdateSkin()
{
    if (m_Switch.GetSafeHwnd() == nullptr)
        return;
    // A host without the themeSoundOn callback counts as off.
    const bool on = m_Host.themeSoundOn && m_Host.themeSoundOn();
    for (int state = 0; state < 4; ++state)
        m_Switch.SetStateOffset(state, (on ? 0 : 4) + state, 1);
    m_Switch.Invalidate(FALSE);
    if (m_Host.setTip) {
        // The tip names what a click will do, not the current state: while the theme's sounds are
        // on it offers the default ones.
        const std::string tip = on ? ResText(kSwitchTipOn, "使用默认音效") : ResText(kSwitchTipOff, "使用主题音效");
        m_Host.setTip(m_Switch.GetSafeHwnd(), tip.c_str());
    }
}

void CThemeSoundWnd::Choose(std::uint32_t category, bool again)
{
    {
        // The braces end the lock before Repaint, since Paint locks the same std::mutex and a
        // thread must not lock that twice.
        std::lock_guard<std::mutex> lock(m_Lock);
        // A repeated click on the current category changes nothing. The again flag forces a
        // refill, which the recent list needs because each phrase sent changes it.
        if (category == m_nCategory && !again)
            return;
        m_nCategory = category;
        m_Shown = m_Table.Category(category, m_Recent.List());
        // The first row and the hover are positions in the old list, so both start over with the
        // new one.
        m_nFirst = 0;
        m_nHover = -1;
    }
    if (m_ScrollBar.GetSafeHwnd() != nullptr) {
        // The range is set for the new list before the position. CSkinScrollBar::SetPos posts no
        // notice to the owner, which is why m_nFirst had to be reset by hand above.
        m_ScrollBar.SetRange(m_nRowsFit, std::int32_t(m_Shown.size()));
        m_ScrollBar.SetPos(0, true);
    }
    Repaint();
}

void CThemeSoundWnd::Reposition()
{
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr)
        return;
    // While the frame is hidden, the popup is neither refilled nor moved.
    if (m_Host.frame != nullptr && !::IsWindowVisible(m_Host.frame))
        return;
    m_nHover = -1;
    // Category 0 means none has been chosen yet, so the first call opens the full list. The recent
    // list is rebuilt to take in phrases sent since it was last filled; any other category keeps
    // its rows and scroll position.
    if (m_nCategory == 0)
        Choose(ThemePhraseTable::kAllCategory, false);
    else if (m_nCategory == ThemePhraseTable::kRecentCategory)
        Choose(ThemePhraseTable::kRecentCategory, true);
    else
        Repaint();
    const kel::QVPoint at = m_Host.theme->Layout().themeSoundWnd.ptWnd;
    PlaceOnOwner(*this, m_Host.frame, POINT{at.x, at.y}, m_Back.Width(), m_Back.Height());
}

std::int32_t CThemeSoundWnd::EntryAt(POINT pt) const
{
    const RECT inner = Inner();
    if (!::PtInRect(&inner, pt) || m_nRowHeight <= 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_Lock);
    // With the inner top at 50, rows of 24 and m_nFirst at 5, a point at y = 100 is in row 50 / 24
    // = 2 and so on entry 7.
    const std::int32_t row = (pt.y - inner.top) / m_nRowHeight;
    // Rejects the strip below the last whole row, where nothing is drawn. A row past the end of a
    // short list gives -1 as well.
    if (row >= m_nRowsFit)
        return -1;
    const std::int32_t entry = m_nFirst + row;
    return entry < std::int32_t(m_Shown.size()) ? entry : -1;
}

void CThemeSoundWnd::OnClick(POINT pt, bool left)
{
    // A right click, or a left click off the rows, sends nothing and only closes the popup.
    // EntryAt takes m_Lock itself, so it must not be called with the lock held.
    const std::int32_t entry = left ? EntryAt(pt) : -1;
    if (entry >= 0) {
        const std::int32_t phrase = m_Shown[std::size_t(entry)];
        if (m_Host.sendPhrase)
            m_Host.sendPhrase(phrase);
        // The history is written out after each phrase sent. m_Shown is left alone, so an open
        // recent list takes up the change when Reposition next refills it.
        m_Recent.Add(phrase);
        if (m_Host.writeHistory)
            m_Host.writeHistory(m_Recent.ToHistory());
    }
    ShowWindow(SW_HIDE);
}

void CThemeSoundWnd::Repaint()
{
    // The buffer is redrawn first and shown after, so half-drawn rows never reach the screen from
    // here.
    Paint();
    ShowBuffer(*this);
}

void CThemeSoundWnd::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || m_Host.theme == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    CThemeResource& theme = *m_Host.theme;
    const auto& layout = theme.Layout().themeSoundWnd;
    DrawBackground(dc, theme, kThemeSoundBackground);
    const RECT inner = Inner();
    // Fills the whole list area, so rows without an entry show a plain colour and not the
    // background bitmap.
    if (kel::BrushHandle empty{::CreateSolidBrush(kListColor)})
        ::FillRect(dc, &inner, empty.Get());
    HBITMAP lines[2] = {theme.GetBitmap("ThemeSoundLine00.bmp"), theme.GetBitmap("ThemeSoundLine01.bmp")};
    HBITMAP select = theme.GetBitmap(kSelect);
    const RECT selectBox = kel::ToWinRect(layout.rcSelect);
    for (std::int32_t row = 0; row < m_nRowsFit; ++row) {
        const std::int32_t entry = m_nFirst + row;
        if (entry >= std::int32_t(m_Shown.size()))
            break;
        const std::int32_t y = inner.top + row * m_nRowHeight;
        // The stripe follows the entry and not the row on screen, so a phrase keeps its shade
        // while the list scrolls: entry 5 uses the second bitmap in whichever row it appears.
        DrawBitmap(dc, inner.left, y, lines[entry % 2]);
        // The layout gives the mark's box for the first row, and its offset from the inner top is
        // carried to the others. With an inner top of 50, a box top of 53 and rows of 24, row 2
        // has y = 98 and the mark goes at 101.
        if (entry == m_nHover && select != nullptr)
            DrawBitmap(dc, selectBox.left, y + (selectBox.top - inner.top), select);
        const RECT textBox{inner.left, y, selectBox.right + kTextPastSelect, y + m_nRowHeight};
        DrawTextIn(dc, textBox, PhraseText(m_Shown[std::size_t(entry)]), kThemeSoundTextColor,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, TextFont());
    }
    // The frame goes over the rows; its key-coloured hole shows them.
    if (HBITMAP frame = theme.GetBitmap(kThemeSoundBackground))
        TransparentDraw(dc, 0, 0, m_Back.Width(), m_Back.Height(), frame, 0, 0, kSkinKeyColor);
}

// Double clicks go to the same handlers as single ones, so the second of two quick clicks on a
// button still counts. The switch uses a range of one id because its handler takes the id as a
// parameter.
BEGIN_MESSAGE_MAP(CThemeSoundWnd, CWnd)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_CONTROL_RANGE(BN_CLICKED, ThemePhraseTable::kFirstCategory, ThemePhraseTable::kRecentCategory, OnCategoryButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, ThemePhraseTable::kFirstCategory, ThemePhraseTable::kRecentCategory,
                     OnCategoryButton)
    ON_CONTROL_RANGE(BN_CLICKED, kCmdThemeSoundSwitch, kCmdThemeSoundSwitch, OnSwitchButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, kCmdThemeSoundSwitch, kCmdThemeSoundSwitch, OnSwitchButton)
    ON_MESSAGE(WM_KEL_SETFIRSTLINE, OnSetFirstLine)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

LRESULT CThemeSoundWnd::OnCreateMessage(WPARAM, LPARAM)
{
    // Default() gives WM_CREATE its normal handling first, and the popup's own controls are built
    // only if BaseCreated accepts the result.
    if (!BaseCreated(Default(), "CThemeSoundWnd"))
        return -1;
    return OnCreate();
}

void CThemeSoundWnd::OnCategoryButton(UINT id)
{
    Choose(id, false);
}

void CThemeSoundWnd::OnSwitchButton(UINT)
{
    if (m_Host.flipThemeSound)
        m_Host.flipThemeSound();
    // The switch's state is read back from the host after the flip, so picture and tip follow what
    // the host really has.
    UpdateSkin();
}

LRESULT CThemeSoundWnd::OnSetFirstLine(WPARAM wParam, LPARAM)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // wParam is the entry to show in the top row, posted by the scroll bar after a click, drag
        // or wheel step.
        m_nFirst = std::int32_t(wParam);
    }
    Repaint();
    return 0;
}

void CThemeSoundWnd::OnMouseMove(UINT, CPoint point)
{
    const std::int32_t hover = EntryAt(point);
    // Repainting only when the entry under the pointer changes spares a full redraw for each mouse
    // message.
    if (hover != m_nHover) {
        m_nHover = hover;
        Repaint();
    }
}

BOOL CThemeSoundWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const std::int32_t step = m_nCategory == ThemePhraseTable::kAllCategory ? kAllCategoryWheelRows : 1;
    // A positive delta, the wheel turned away from the user, scrolls towards the start. Only the
    // sign counts, so 240 moves as far as 120. The list follows when the bar's notice arrives.
    if (zDelta != 0 && m_ScrollBar.GetSafeHwnd() != nullptr)
        m_ScrollBar.ScrollBy(zDelta > 0 ? -step : step, true);
    return FALSE;
}

BOOL CThemeSoundWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CThemeSoundWnd::OnPaint()
{
    // The children draw themselves, so the callback clips the buttons, the switch and the shown
    // scroll bar out of the parent's painting.
    PaintFromBuffer(GetSafeHwnd(), m_Back, [this](HDC dc) {
        ClipButtons(dc, m_CategoryButtons);
        if (m_Switch.GetSafeHwnd() != nullptr)
            m_Switch.ClipParentDC(CDC::FromHandle(dc));
        ClipShownChild(dc, GetSafeHwnd(), m_ScrollBar);
    });
}
