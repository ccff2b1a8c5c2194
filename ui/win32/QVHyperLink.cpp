#include "ui/win32/QVHyperLink.h"

#include "base/win32/GdiHandles.h"
#include "ui/HyperTextRuns.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CQVHyperLink, CStatic)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

constexpr UINT kHandCursorId = 29710;
constexpr DWORD kHandPlaneBytes = 128;

} // namespace

CQVHyperLink::~CQVHyperLink() = default;

bool CQVHyperLink::GetLink(int index, RECT* rect, std::string* target) const
{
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
    return ::CreateCursor(AfxGetInstanceHandle(), 6, 0, 32, 32, planes + kHandPlaneBytes, planes);
}

void CQVHyperLink::OnPaint()
{
    CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();
    HWND fontSource = ::GetParent(GetSafeHwnd());
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(fontSource ? fontSource : GetSafeHwnd(), WM_GETFONT, 0, 0));
    kel::SelectGuard selFont(dc, font);
    ::SetBkMode(dc, TRANSPARENT);

    const bool rebuild = m_bRebuild != 0;
    if (rebuild) {
        m_Links.clear();
        if (!m_hHand)
            m_hHand.Reset(LoadHandCursor());
    }
    m_bRebuild = 0;
    char text[1025] = {};
    ::GetWindowTextA(GetSafeHwnd(), text, sizeof text);
    if (text[0] == '\0')
        return;

    RECT client = {};
    ::GetClientRect(GetSafeHwnd(), &client);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    const int lineH = tm.tmHeight;
    int x = 0;
    int y = 0;
    std::size_t linkIndex = 0;
    for (const kel::HyperRun& run : kel::SplitHyperText(text)) {
        if (run.kind == kel::HyperRun::NewLine) {
            x = 0;
            y += lineH + 2;
            continue;
        }
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
        if (y + size.cy + 2 > client.bottom)
            break;
        if (x + size.cx > client.right && x > 0) {
            x = 0;
            y += size.cy + 2;
            if (y + size.cy + 2 > client.bottom)
                break;
        }
        if (run.kind == kel::HyperRun::Link) {
            ::SetTextColor(dc, m_crLink);
            ::TextOutA(dc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
            kel::PenHandle pen(::CreatePen(PS_SOLID, 1, m_crLink));
            kel::SelectGuard selPen(dc, pen.Get());
            ::MoveToEx(dc, x, y + size.cy, nullptr);
            ::LineTo(dc, x + size.cx, y + size.cy);
            const RECT rect = {x, y, x + size.cx, y + size.cy + 2};
            if (rebuild)
                m_Links.push_back({rect, run.target});
            else if (linkIndex < m_Links.size())
                m_Links[linkIndex].rect = rect;
            ++linkIndex;
        } else {
            ::SetTextColor(dc, m_crText);
            ::TextOutA(dc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
        }
        x += size.cx;
    }
}

LRESULT CQVHyperLink::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CStatic::OnNcHitTest(point);
    if (m_bHover)
        return HTCLIENT;
    CPoint pt = point;
    ScreenToClient(&pt);
    for (std::size_t i = 0; i < m_Links.size(); ++i) {
        if (::PtInRect(&m_Links[i].rect, pt)) {
            m_bHover = 1;
            m_nHover = static_cast<int>(i);
            if (m_hHand)
                m_hOldCursor = ::SetCursor(m_hHand.Get());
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
    if (m_bHover && m_nHover >= 0 && m_nHover < GetLinkCount())
        ::ShellExecuteA(nullptr, "open", m_Links[static_cast<std::size_t>(m_nHover)].target.c_str(), nullptr, nullptr,
                        SW_SHOW);
    CStatic::OnLButtonDown(nFlags, point);
}

void CQVHyperLink::OnCaptureChanged(CWnd* pWnd)
{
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
    if (m_bHover && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    return Default();
}
