/*
 * Paints a static control off screen with a skinned background, moving text and a frame, and lets
 * cells of the text act as links. Skin values are loaded into class-wide statics; ApplyTheme
 * brings them to a control, at set-up and again on the theme message. WindowProc drives the rest:
 * timers step the text and image, mouse moves choose the hot cell, and a reflected click opens
 * that cell's target. Changes that may alter what lies beneath reset m_Background.
 */
#include "odctrls/controls/win32/ODStatic.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cstring>
#include <utility>

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/ODStaticLook.h"
#include "odctrls/controls/ODWebLink.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/paint/win32/ODBufferDC.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr const char* kStaticSection = "ODStatic";
constexpr std::uintptr_t kStaticTag = 0x1003;
// The two timer ids must differ, since WM_TIMER tells the text from the image by them.
constexpr UINT kTxtMovTimer = 1;
constexpr UINT kImageTimer = 2;

// The shell: web addresses only, so a text from outside cannot start a
// program.
class ShellLinks : public IODLinkShell
{
public:
    bool Open(const char* target) override
    {
        // A refused target counts as a failed open, so OnLinkClick reports it to the user.
        if (!ODIsWebLink(target))
            return false;
        const auto result = reinterpret_cast<INT_PTR>(
            ::ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL));
        // ShellExecute signals success by a value above 32; smaller values are error codes.
        return result > 32;
    }
    void ReportFailure(const char* message) override
    {
        ::MessageBeep(0);
        AfxMessageBox(message, MB_OK);
    }
};

// Shared by the controls that were given no shell of their own.
ShellLinks g_shellLinks;

} // namespace

IMPLEMENT_DYNAMIC(CODStatic, CStatic)

COLORREF CODStatic::s_crBorder = 0xFFFFFF;
COLORREF CODStatic::s_crBkStart = ::GetSysColor(COLOR_BTNFACE);
COLORREF CODStatic::s_crBkEnd = ::GetSysColor(COLOR_BTNFACE);
int CODStatic::s_nBorderWidth = 1;
int CODStatic::s_nStopOnFocus = 1;
int CODStatic::s_nBkMode = 0;
int CODStatic::s_nNormalCursor = 0;
int CODStatic::s_nFocusCursor = 0;
char CODStatic::s_szBkImg[128] = "";

namespace {
// The initialiser does the work: it registers the loader during static initialisation. The value
// itself is not read here.
const bool g_staticLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Static, &CODStatic::LoadSkinConfig);
} // namespace

// Passes the present value of a setting as its default, so the starting values above serve where
// the skin has no entry. Controls that already exist change only when they run ApplyTheme.
void CODStatic::LoadSkinConfig()
{
    ODTxtMov::LoadColors();
    s_crBorder = ODGetColor(kStaticSection, "BorderColor", s_crBorder);
    s_nBorderWidth = ODGetInt(kStaticSection, "BorderWidth", s_nBorderWidth);
    s_crBkStart = ODGetColor(kStaticSection, "BkStartColor", s_crBkStart);
    s_crBkEnd = ODGetColor(kStaticSection, "BkEndColor", s_crBkEnd);
    s_nStopOnFocus = ODGetInt(kStaticSection, "TxtMovStopOnFocus", s_nStopOnFocus);
    s_nBkMode = ODGetInt(kStaticSection, "BkMode", s_nBkMode);
    ODReadSkinText(kStaticSection, "BkImg", s_szBkImg);
    s_nNormalCursor = ODGetInt(kStaticSection, "NormalCursor", s_nNormalCursor);
    s_nFocusCursor = ODGetInt(kStaticSection, "FocusCursor", s_nFocusCursor);
}

CODStatic::CODStatic()
    : m_Border(s_crBorder), m_BorderWidth(s_nBorderWidth), m_BkStart(s_crBkStart), m_BkEnd(s_crBkEnd),
      m_StopOnFocus(s_nStopOnFocus), m_BkMode(s_nBkMode), m_NormalCursorSet(0), m_FocusCursorSet(0)
{
    // The gradient base holds its own pair of colours and must be told whenever m_BkStart or
    // m_BkEnd changes.
    SetColors(m_BkStart.Get(), m_BkEnd.Get());
}

CODStatic::~CODStatic()
{
    ReplaceCursor(&m_hFocusCursor, nullptr);
    ReplaceCursor(&m_hNormalCursor, nullptr);
}

BOOL CODStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The set-up ran before the window had its text.
    m_TxtMov.SetText(lpszText != nullptr ? lpszText : "");
    return TRUE;
}

void CODStatic::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    SetUp();
}

void CODStatic::SetUp()
{
    ApplyTheme();
    // Without SS_NOTIFY a static sends no STN_CLICKED and lets mouse input pass through to its
    // parent, so links and hovering would not work.
    ModifyStyle(0, SS_NOTIFY);
    ODTagWindow(GetSafeHwnd(), "ODStatic", kStaticTag);
    m_TxtMov.SetOwner(this, kTxtMovTimer, 1);
    m_Image.SetOwner(this, kImageTimer, TRUE);
    LOGFONT font = {};
    ODPickControlFont(GetSafeHwnd(), &font);
    m_TxtMov.SetFont(&font);
    CString text;
    // Takes the window's own text, for a control that is subclassed with its text in place. Moving
    // text given before this point is replaced.
    GetWindowText(text);
    m_TxtMov.SetText(text);
}

void CODStatic::TakeTheme()
{
    // One width serves the four sides: 2 gives {2, 2, 2, 2}.
    const int widths[4] = {m_BorderWidth.Get(), m_BorderWidth.Get(), m_BorderWidth.Get(), m_BorderWidth.Get()};
    CODFrameSkin::SetColor(m_Border.Get(), 0);
    SetBorderWidths(nullptr, widths);
    SetColors(m_BkStart.Get(), m_BkEnd.Get());
    // Mode 1 is the image background; other modes drop the image.
    if (m_BkMode.Get() == 1) {
        ODLoadImageSpec(s_szBkImg, &m_Image);
        m_Image.SetDrawMode(1);
    } else {
        m_Image.Unload();
    }
}

void CODStatic::ApplyTheme()
{
    m_TxtMov.ApplyTheme();
    m_Border.Follow(s_crBorder);
    m_BorderWidth.Follow(s_nBorderWidth);
    m_BkStart.Follow(s_crBkStart);
    m_BkEnd.Follow(s_crBkEnd);
    m_StopOnFocus.Follow(s_nStopOnFocus);
    m_BkMode.Follow(s_nBkMode);
    // Comes after the Follow calls because it reads the values they update.
    TakeTheme();
    // A new theme may change what lies under the control.
    m_Background.Reset();
    if (m_BkMode.Get() == 2)
        m_Background.InvalidateUnder(GetSafeHwnd(), m_BorderWidth.Get());
}

// Works before the window exists too: the text is stored, and only the repaint needs a handle.
int CODStatic::SetMovingText(const CString& text)
{
    m_TxtMov.SetText(text);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return 1;
}

int CODStatic::SetMovingMarkup(const char* markup)
{
    m_TxtMov.SetMarkup(markup != nullptr ? markup : "");
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return 1;
}

int CODStatic::AppendMovingText(const CString& text)
{
    m_TxtMov.AppendText(text);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return 1;
}

COLORREF CODStatic::SetTxtMovColor(COLORREF color, int nIndex)
{
    return m_TxtMov.SetColor(color, nIndex);
}

COLORREF CODStatic::GetTxtMovColor(int nIndex) const
{
    return m_TxtMov.GetColor(nIndex);
}

void CODStatic::SetTxtMovFont(const LOGFONT* pFont)
{
    m_TxtMov.SetFont(pFont);
}

// Mode 1 loads the skin's image again even when the mode was 1 already, but the captured
// background and the repaint wait for a real change.
int CODStatic::SetBkMode(int nMode)
{
    const int previous = m_BkMode.Set(nMode);
    if (nMode == 1) {
        ODLoadImageSpec(s_szBkImg, &m_Image);
        m_Image.SetDrawMode(1);
    } else {
        m_Image.Unload();
    }
    if (previous != nMode && GetSafeHwnd() != nullptr) {
        m_Background.Reset();
        Invalidate(TRUE);
    }
    return previous;
}

int CODStatic::SetStopOnFocus(int nStop)
{
    const int previous = m_StopOnFocus.Set(nStop);
    if (previous != nStop && GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

CString CODStatic::SetTooltipText(const CString& text)
{
    // Returns the old text. The tip on show follows at the next mouse move, when OnMouseMove
    // copies m_strTooltip.
    return std::exchange(m_strTooltip, text);
}

void CODStatic::SetBkColors(COLORREF crStart, COLORREF crEnd)
{
    // The start colour is stored only when the helper says it was set, the end colour in any case.
    const ODBkColors colors = ODApplyBkColors(m_BkStart.Get(), crStart, crEnd);
    if (colors.startSet)
        m_BkStart.Set(colors.start);
    m_BkEnd.Set(colors.end);
    SetColors(m_BkStart.Get(), m_BkEnd.Get());
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODStatic::GetBkColors(COLORREF* pStart, COLORREF* pEnd) const
{
    if (pStart != nullptr)
        *pStart = m_BkStart.Get();
    if (pEnd != nullptr)
        *pEnd = m_BkEnd.Get();
}

// The control owns the cursors it holds and destroys the old one on a change. Passing the held
// handle again must not destroy it, hence the second test.
void CODStatic::ReplaceCursor(HCURSOR* pHeld, HCURSOR hCursor)
{
    if (*pHeld != nullptr && *pHeld != hCursor)
        ::DestroyCursor(*pHeld);
    *pHeld = hCursor;
}

void CODStatic::SetNormalCursor(HCURSOR hCursor)
{
    ReplaceCursor(&m_hNormalCursor, hCursor);
    // Records that a cursor was set, even when the handle is null.
    m_NormalCursorSet.Set(1);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODStatic::SetFocusCursor(HCURSOR hCursor)
{
    ReplaceCursor(&m_hFocusCursor, hCursor);
    m_FocusCursorSet.Set(1);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// The client rect less the border widths: 100 by 20 with borders of 1 gives 1, 1, 99, 19.
RECT CODStatic::ContentRect() const
{
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    int widths[4] = {};
    GetBorderWidths(widths);
    return kel::ToWinRect(ODShrink(kel::ToQVRect(client), ODBorderWidths{widths[0], widths[1], widths[2], widths[3]}));
}

void CODStatic::SizeToContent(SIZE* pSize, BOOL bByText)
{
    SIZE content = {0, 0};
    // The image counts only in mode 1 and when the text was not asked for; otherwise the content
    // stays 0 by 0 unless the text is measured below.
    if (m_BkMode.Get() == 1 && !bByText && !m_Image.IsEmpty())
        content = m_Image.GetSize();
    if (bByText && GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        content = m_TxtMov.Measure(&dc);
    }
    CRect window;
    GetWindowRect(&window);
    int widths[4] = {};
    GetBorderWidths(widths);
    const ODSize fitted = ODFitContent(
        ODSize{content.cx, content.cy}, ODBorderWidths{widths[0], widths[1], widths[2], widths[3]},
        ODBorderWidths{m_rcMargins.left, m_rcMargins.top, m_rcMargins.right, m_rcMargins.bottom},
        ODSize{window.Width(), window.Height()});
    // Content with a zero side leaves the window as it is, though pSize is still filled.
    if (content.cx != 0 && content.cy != 0) {
        SetWindowPos(nullptr, 0, 0, fitted.cx, fitted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_Background.Reset();
        Invalidate();
    }
    if (pSize != nullptr)
        *pSize = SIZE{fitted.cx, fitted.cy};
}

void CODStatic::RecaptureBackground(CDC* pParentDC)
{
    if (GetSafeHwnd() != nullptr)
        m_Background.Recapture(GetSafeHwnd(), pParentDC, ContentRect());
}

void CODStatic::EnsureTooltip()
{
    // Until this has run, m_bTooltipCreated is unset and PreTranslateMessage passes nothing to the
    // tooltip.
    m_bTooltipCreated = m_Tooltip.SetOwnerTip(this, m_strTooltip, CODTooltip::kControlTipWidth);
}

void CODStatic::SetLinkShell(IODLinkShell* pShell)
{
    // The shell is not owned: it must outlive its use here. Null brings back the default one.
    m_pShell = pShell;
}

void CODStatic::DrawBackground(CDC* pDC, const RECT& content)
{
    const bool parentValid = ::GetParent(GetSafeHwnd()) != nullptr;
    if (m_BkMode.Get() == 2 && parentValid) {
        m_Background.Draw(GetSafeHwnd(), pDC, content);
    } else if (m_BkMode.Get() == 1 && !m_Image.IsEmpty()) {
        // The captured background goes under the image, so it shows wherever the image leaves
        // pixels unpainted.
        if (parentValid)
            m_Background.Draw(GetSafeHwnd(), pDC, content);
        m_Image.Draw(pDC, &content, 0);
    } else {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        // A missing colour takes the other; none at all paints nothing.
        if (ODPaintedGradient(m_BkStart.Get(), m_BkEnd.Get(), &first, &second)) {
            // Paint uses the base's stored colours, so the substitutes are put in for this one
            // call and the real pair restored after it.
            SetColors(first, second);
            CODGradient::Paint(pDC, content, 0, -1, 0);
            SetColors(m_BkStart.Get(), m_BkEnd.Get());
        }
    }
    const HICON icon = reinterpret_cast<HICON>(::SendMessageA(GetSafeHwnd(), STM_GETICON, 0, 0));
    if (icon != nullptr) {
        // The background is drawn again, over the gradient or image, so that an icon stands on
        // what lies under the control.
        if (parentValid)
            m_Background.Draw(GetSafeHwnd(), pDC, content);
        ::DrawIcon(pDC->GetSafeHdc(), content.left, content.top, icon);
    }
}

void CODStatic::DrawText(CDC* pDC, const RECT& content)
{
    RECT text = content;
    text.left += m_rcMargins.left;
    text.top += m_rcMargins.top;
    text.right -= m_rcMargins.right;
    text.bottom -= m_rcMargins.bottom;
    m_TxtMov.Draw(pDC, &text);
}

void CODStatic::DrawFrame(CDC* pDC, const RECT& client)
{
    CODFrameSkin::Paint(pDC, &client);
}

void CODStatic::PaintWindow()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    // A fully clipped control draws nothing, but BeginPaint and EndPaint still validate it. The
    // buffer's scope closes before EndPaint, while the DC it was built on is still valid.
    if (::RectVisible(dc, &client)) {
        CODBufferDC buffer(CDC::FromHandle(dc), &client);
        const RECT content = ContentRect();
        DrawBackground(&buffer, content);
        DrawText(&buffer, content);
        // The frame comes last and takes the whole client rect, while background and text keep to
        // the content inside the borders.
        DrawFrame(&buffer, client);
    }
    ::EndPaint(GetSafeHwnd(), &ps);
}

// The cell under the pointer becomes the hot one; over a link the pointer
// takes the link cursor, elsewhere the normal one when the program set it.
void CODStatic::PointAtCell(POINT point)
{
    // Must come first: the target read next belongs to the hot cell this call chooses.
    m_TxtMov.HitTest(1, point);
    CString target;
    m_TxtMov.GetHotCellText(&target, 1);
    if (!target.IsEmpty()) {
        // A cursor set by the program wins over the one the skin names.
        if (m_hFocusCursor != nullptr) {
            if (::GetCursor() != m_hFocusCursor)
                ::SetCursor(m_hFocusCursor);
        } else if (const kel::CursorHandle loaded{ODGetCursor(s_nFocusCursor)}) {
            // The cursor stays in use after the loaded handle goes.
            ::SetCursor(loaded.Get());
        }
    } else if (m_hNormalCursor != nullptr && ::GetCursor() != m_hNormalCursor) {
        ::SetCursor(m_hNormalCursor);
    }
}

void CODStatic::OnMouseMove(POINT point)
{
    if (!m_bHovering) {
        m_bWasMoving = m_TxtMov.IsMoving();
        if (m_StopOnFocus.Get() && m_bWasMoving)
            m_TxtMov.EnableMoving(0);
        // Leave tracking ends once WM_MOUSELEAVE has been sent. That message clears m_bHovering,
        // so the next move gets here and asks again.
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
        m_bHovering = TRUE;
    } else {
        PointAtCell(point);
    }
    // The tip is chosen on the entry too, so the tooltip never starts empty.
    CString tip;
    // Index 2 asks for the cell's tip, where 1 asks for its link target. A cell without a tip
    // falls back to the control's own.
    if (m_bTooltipCreated && m_TxtMov.GetHotCellText(&tip, 2) && !tip.IsEmpty())
        m_strCurrentTip = tip;
    else
        m_strCurrentTip = m_strTooltip;
}

void CODStatic::OnLinkClick()
{
    CString target;
    // The click's own position is not used: the target is that of the cell made hot by the last
    // mouse move.
    m_TxtMov.GetHotCellText(&target, 1);
    if (target.IsEmpty())
        return;
    IODLinkShell& shell = m_pShell != nullptr ? *m_pShell : g_shellLinks;
    if (!shell.Open(target)) {
        CString message;
        message.Format("Unable to execute file %s\n", static_cast<const char*>(target));
        shell.ReportFailure(message);
        // A target that failed to open is not marked as visited.
        return;
    }
    m_TxtMov.MarkHotCellVisited();
    Invalidate();
}

BOOL CODStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        OnLinkClick();
        // TRUE ends the reflected message here, so the parent's handler for this click does not
        // run.
        return TRUE;
    }
    return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CODStatic::PreTranslateMessage(MSG* pMsg)
{
    if (m_bTooltipCreated && m_Tooltip.GetSafeHwnd() != nullptr) {
        // The text is updated before the event is relayed, so a tip that pops up now shows the
        // current cell.
        m_Tooltip.UpdateTipText(m_strCurrentTip, this);
        m_Tooltip.RelayEvent(pMsg);
    }
    return CStatic::PreTranslateMessage(pMsg);
}

LRESULT CODStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a call at run time, so it cannot be a case label below.
    if (message == ODGetChangeThemeMsg()) {
        ApplyTheme();
        Invalidate(TRUE);
        return CStatic::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        PaintWindow();
        return 0;
    case WM_ERASEBKGND:
        // The background is painted in the buffer with the rest; erasing first would flicker.
        return 1;
    case WM_TIMER:
        if (wParam == kTxtMovTimer)
            m_TxtMov.Step();
        else if (wParam == kImageTimer)
            m_Image.ThreadLoop();
        // Leaves the switch, so the timer message still reaches the base class.
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_SETCURSOR:
        // Stops the default handling from putting the class cursor back on each move, which would
        // undo the choice made in PointAtCell.
        return 1;
    case WM_MOUSELEAVE:
        m_bHovering = FALSE;
        Invalidate(TRUE);
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        // The captured background belongs to the old place or size.
        m_Background.Reset();
        break;
    case WM_SETTEXT: {
        // An exception must not leave a window procedure, so a failure becomes the result 0, which
        // tells the sender that the text was not set.
        try {
            const char* text = reinterpret_cast<const char*>(lParam);
            m_TxtMov.SetText(text != nullptr ? text : "");
            CStatic::WindowProc(message, wParam, lParam);
        } catch (...) {
            return 0;
        }
        Invalidate();
        return 1;
    }
    case WM_DESTROY: {
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        m_TxtMov.EnableMoving(0);
        // The handles become null here, so the destructor finds nothing left to destroy.
        ReplaceCursor(&m_hFocusCursor, nullptr);
        ReplaceCursor(&m_hNormalCursor, nullptr);
        return result;
    }
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
