/*
 * Draws wrapped text with clickable links and, if wanted, a scroll bar. OnPaint reads the window
 * text, has LayOutText split and flow it when text, width or font changed, then draws the runs and
 * records the link rectangles. The hit test looks the pointer up in those rectangles and starts a
 * hover by taking the mouse capture; losing the capture ends it. A click opens the hovered link's
 * target. New text makes the next paint build the link list again, and all scrolling goes through
 * ScrollTo, which keeps the top line in range.
 */
#include "ui/win32/QVHyperLink.h"

#include "base/win32/GdiHandles.h"
#include "ui/HyperTextRuns.h"

#include <shellapi.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CQVHyperLink, CStatic)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr UINT kHandCursorId = 29710;
// One bit per pixel: 32 * 32 / 8 = 128 bytes.
constexpr DWORD kHandPlaneBytes = 128;
constexpr int kWheelLines = 3;

kel::HyperSize RunExtent(HDC dc, const std::string& run)
{
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, run.c_str(), static_cast<int>(run.size()), &size);
    return kel::HyperSize{static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

int LineHeight(HDC dc)
{
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

// Runs are measured with the font currently selected into dc, so the caller must select the right
// one first.
kel::HyperFlow FlowIn(HDC dc, const std::vector<kel::HyperRun>& runs, int width)
{
    return kel::FlowHyperText(runs, width, LineHeight(dc), [dc](const std::string& run) { return RunExtent(dc, run); });
}

// The whole window text, however long.
std::string WholeWindowText(HWND wnd)
{
    const int length = ::GetWindowTextLengthA(wnd);
    if (length <= 0)
        return std::string();
    // The length leaves out the terminator, for which one more byte is needed. It may also exceed
    // the real length, so the text is cut to what was copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = ::GetWindowTextA(wnd, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace

// Goes through the same splitting and flow as painting, so both wrap alike for the same font and
// width. A null text measures as an empty one.
kel::HyperSize CQVHyperLink::MeasureText(HDC dc, const char* text, int width)
{
    const kel::HyperFlow flow = FlowIn(dc, kel::SplitHyperText(text != nullptr ? text : ""), width);
    return kel::HyperSize{flow.width, flow.height};
}

CQVHyperLink::~CQVHyperLink() = default;

bool CQVHyperLink::GetLink(int index, RECT* rect, std::string* target) const
{
    // On a bad index the output arguments stay untouched.
    if (index < 0 || index >= GetLinkCount())
        return false;
    *rect = m_Links[static_cast<std::size_t>(index)].rect;
    *target = m_Links[static_cast<std::size_t>(index)].target;
    return true;
}

HCURSOR CQVHyperLink::LoadHandCursor() const
{
    // A 32 x 32 monochrome cursor: its XOR plane, then its AND plane.
    HMODULE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(kHandCursorId), "HANDCURSOR");
    if (found == nullptr || ::SizeofResource(module, found) < 2 * kHandPlaneBytes)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* planes = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (planes == nullptr)
        return nullptr;
    // CreateCursor wants the AND plane before the XOR plane, the reverse of their order in the
    // resource.
    return ::CreateCursor(AfxGetInstanceHandle(), 6, 0, 32, 32, planes + kHandPlaneBytes, planes);
}

void CQVHyperLink::LayOutText(HDC dc, const std::string& text)
{
    RECT client = {};
    ::GetClientRect(GetSafeHwnd(), &client);
    const bool barShown = (GetStyle() & WS_VSCROLL) != 0;
    // The width is taken as if no bar were there, so showing or hiding the bar does not look like
    // a resize: with a 17 pixel bar, a client width of 183 still counts as 200.
    const int fullWidth = client.right + (barShown ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    const HFONT font = static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT));
    if (text == m_LaidText && fullWidth == m_nLaidWidth && font == m_hLaidFont)
        return;
    m_LaidText = text;
    m_nLaidWidth = fullWidth;
    m_hLaidFont = font;
    // Places in m_Flow refer to runs by index, so the flow must be made again whenever the runs
    // are.
    m_Runs = kel::SplitHyperText(text);
    m_nLineStep = LineHeight(dc) + 2;
    m_Flow = FlowIn(dc, m_Runs, fullWidth);
    if (!m_bScrollable)
        return;
    // Laid out without the bar first: the bar only when that is too tall,
    // and then the text wrapped in what the bar leaves.
    const bool needsBar = m_Flow.height > client.bottom;
    if (needsBar != barShown)
        ::ShowScrollBar(GetSafeHwnd(), SB_VERT, needsBar ? TRUE : FALSE);
    ::GetClientRect(GetSafeHwnd(), &client);
    if (needsBar)
        m_Flow = FlowIn(dc, m_Runs, client.right);
    // Rounded up so that a partly filled last line counts: height 100 at a step of 18 gives 117 /
    // 18 = 6 lines. Visible lines are rounded down, but to no less than 1, so that paging still
    // moves.
    m_nLines = (m_Flow.height + m_nLineStep - 1) / m_nLineStep;
    m_nVisibleLines = std::max(static_cast<int>(client.bottom) / m_nLineStep, 1);
    if (!needsBar)
        m_nTopLine = 0;
    // The old top line may lie past the new end; this brings it back into range and gives the bar
    // its new figures.
    ScrollTo(m_nTopLine);
}

// Callers may pass a line out of range, as it is clamped here. With 6 lines and 3 visible the last
// top line is 3.
void CQVHyperLink::ScrollTo(int line)
{
    const int last = std::max(m_nLines - m_nVisibleLines, 0);
    line = std::min(std::max(line, 0), last);
    const bool moved = line != m_nTopLine;
    m_nTopLine = line;
    if ((GetStyle() & WS_VSCROLL) != 0) {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // With nMax 5 and a page of 3, Windows lets the thumb reach 5 - 3 + 1 = 3, the same limit
        // as above.
        si.nMax = std::max(m_nLines - 1, 0);
        si.nPage = static_cast<UINT>(m_nVisibleLines);
        si.nPos = m_nTopLine;
        ::SetScrollInfo(GetSafeHwnd(), SB_VERT, &si, TRUE);
    }
    if (moved) {
        // The links move under the pointer: a hover ends with the move.
        if (m_bHover && ::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        Invalidate();
    }
}

void CQVHyperLink::OnPaint()
{
    CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();
    HWND fontSource = ::GetParent(GetSafeHwnd());
    // The control uses its parent's font, and its own only when it has no parent.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(fontSource ? fontSource : GetSafeHwnd(), WM_GETFONT, 0, 0));
    kel::SelectGuard selFont(dc, font);
    ::SetBkMode(dc, TRANSPARENT);

    const bool rebuild = m_bRebuild != 0;
    if (rebuild) {
        // The list is emptied before the check for empty text, so clearing the text also removes
        // its links.
        m_Links.clear();
        if (!m_hHand)
            m_hHand.Reset(LoadHandCursor());
    }
    m_bRebuild = 0;
    const std::string text = WholeWindowText(GetSafeHwnd());
    if (text.empty())
        return;

    LayOutText(dc, text);
    RECT client = {};
    ::GetClientRect(GetSafeHwnd(), &client);
    const int offset = m_bScrollable ? m_nTopLine * m_nLineStep : 0;
    std::size_t linkIndex = 0;
    for (const kel::HyperPlace& place : m_Flow.places) {
        const kel::HyperRun& run = m_Runs[place.run];
        const int x = place.x;
        const int y = place.y - offset;
        // Unscrolled, drawing stops at the first run below the bottom;
        // scrolled, runs outside the client area are left undrawn.
        if (!m_bScrollable && y + place.height + 2 > client.bottom)
            break;
        const bool shown = y + place.height + 2 > 0 && y < client.bottom;
        if (run.kind == kel::HyperRun::Link) {
            if (shown) {
                ::SetTextColor(dc, m_crLink);
                ::TextOutA(dc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
                // The guard is declared after the pen and so ends first, before the pen is
                // deleted.
                kel::PenHandle pen(::CreatePen(PS_SOLID, 1, m_crLink));
                kel::SelectGuard selPen(dc, pen.Get());
                ::MoveToEx(dc, x, y + place.height, nullptr);
                ::LineTo(dc, x + place.width, y + place.height);
            }
            // The extra 2 pixels take in the underline: for y 20 and height 16 it is drawn at 36,
            // and the rectangle ends at 38.
            const RECT rect = {x, y, x + place.width, y + place.height + 2};
            // Between rebuilds only the rectangles change, so m_nHover keeps pointing at the same
            // link. In a scrollable control, links out of view are recorded too, which keeps the
            // count in step.
            if (rebuild)
                m_Links.push_back({rect, run.target});
            else if (linkIndex < m_Links.size())
                m_Links[linkIndex].rect = rect;
            ++linkIndex;
        } else if (shown) {
            ::SetTextColor(dc, m_crText);
            ::TextOutA(dc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
        }
    }
}

LRESULT CQVHyperLink::OnNcHitTest(CPoint point)
{
    // The scroll bar answers for itself: a static text would let the click
    // through to its parent.
    if ((GetStyle() & WS_VSCROLL) != 0) {
        CPoint inClient = point;
        ScreenToClient(&inClient);
        RECT client = {};
        ::GetClientRect(GetSafeHwnd(), &client);
        if (!::PtInRect(&client, inClient))
            return ::DefWindowProcA(GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }
    const LRESULT hit = CStatic::OnNcHitTest(point);
    // During a hover the control claims the pointer wherever it is, until the capture goes.
    if (m_bHover)
        return HTCLIENT;
    CPoint pt = point;
    ScreenToClient(&pt);
    // The hover starts here and not in OnMouseMove, because a plain static answers HTTRANSPARENT
    // and would get no mouse moves.
    for (std::size_t i = 0; i < m_Links.size(); ++i) {
        if (::PtInRect(&m_Links[i].rect, pt)) {
            m_bHover = 1;
            m_nHover = static_cast<int>(i);
            if (m_hHand)
                m_hOldCursor = ::SetCursor(m_hHand.Get());
            // With the capture held, mouse moves arrive even after the pointer leaves the link,
            // which is how OnMouseMove notices it.
            SetCapture();
            return HTCLIENT;
        }
    }
    return hit;
}

void CQVHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bHover && m_nHover >= 0 && m_nHover < GetLinkCount() &&
        !::PtInRect(&m_Links[static_cast<std::size_t>(m_nHover)].rect, point)) {
        ::ReleaseCapture();
        m_bHover = 0;
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CQVHyperLink::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The index is tested again because a paint may have rebuilt the list since the hover began;
    // the -1 set by a new text fails here as well.
    if (m_bHover && m_nHover >= 0 && m_nHover < GetLinkCount())
        ::ShellExecuteA(nullptr, "open", m_Links[static_cast<std::size_t>(m_nHover)].target.c_str(), nullptr, nullptr,
                        SW_SHOW);
    CStatic::OnLButtonDown(nFlags, point);
}

void CQVHyperLink::OnCaptureChanged(CWnd* pWnd)
{
    // Every loss of the capture comes through here, also when another window takes it, so the
    // hover cannot outlast it.
    m_bHover = 0;
    if (m_hOldCursor != nullptr) {
        ::SetCursor(m_hOldCursor);
        m_hOldCursor = nullptr;
    }
    CStatic::OnCaptureChanged(pWnd);
}

LRESULT CQVHyperLink::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // A new text has links of its own: the next paint lists them afresh,
    // so that a click never opens an address of the old text.
    m_bRebuild = 1;
    m_nHover = -1;
    m_nTopLine = 0;
    if (m_bHover && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    // Default passes on the current message with its own arguments, and this is what stores the
    // text that OnPaint reads back.
    return Default();
}

void CQVHyperLink::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    // The track position is read from the bar because the one in the message holds only 16 bits.
    si.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(GetSafeHwnd(), SB_VERT, &si);
    switch (nSBCode) {
    case SB_LINEUP:
        ScrollTo(m_nTopLine - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_nTopLine + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(m_nTopLine - m_nVisibleLines);
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_nTopLine + m_nVisibleLines);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(si.nTrackPos);
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        // One past the last line; ScrollTo brings it back to the last full page.
        ScrollTo(m_nLines);
        break;
    default:
        break;
    }
}

BOOL CQVHyperLink::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if ((GetStyle() & WS_VSCROLL) == 0)
        return FALSE;
    ScrollTo(m_nTopLine - zDelta * kWheelLines / WHEEL_DELTA);
    return TRUE;
}
