/*
 * Shows a small topmost popup with a picture of one header column while it is dragged. It holds
 * either a column index or its own copy of an item described from outside, and asks the header to
 * draw that on each paint, so the header must outlive it. CreateDrag has to succeed before
 * CentreOn can move the window.
 */
#include "odctrls/lists/win32/ODHeaderDragWnd.h"

#include "odctrls/lists/win32/ODHeaderCtrl.h"
#include "odctrls/lists/win32/ODWindowClass.h"
#include "base/win32/GdiHandles.h"

namespace {

constexpr const char* kDragClassName = "MFCODFHDragWnd";

} // namespace

CODHeaderDragWnd::CODHeaderDragWnd(CODHeaderCtrl* pHeader, int column) : m_pHeader(pHeader), m_nColumn(column) {}

CODHeaderDragWnd::CODHeaderDragWnd(CODHeaderCtrl* pHeader, const HDITEMA& item)
    : m_pHeader(pHeader), m_nColumn(-1), m_bDescribed(true), m_Item(item),
      m_strText((item.mask & HDI_TEXT) != 0 && item.pszText != nullptr ? item.pszText : "")
{
    // Points the copied item at the window's own text, so the caller's buffer may go away. A
    // bitmap handle in the item is still shared and must stay valid.
    m_Item.pszText = m_strText.data();
}

BOOL CODHeaderDragWnd::CreateDrag(const RECT& screenRect)
{
    kel::ODEnsureWindowClass(kDragClassName, CS_SAVEBITS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Disabled, so it takes no mouse input while under the cursor; it is then shown without being
    // activated.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDragClassName, "", WS_POPUP | WS_DISABLED, screenRect, nullptr, 0))
        return FALSE;
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void CODHeaderDragWnd::CentreOn(POINT screenPoint)
{
    RECT rect{};
    ::GetWindowRect(GetSafeHwnd(), &rect);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, screenPoint.x - w / 2, screenPoint.y - h / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE);
}

void CODHeaderDragWnd::Paint()
{
    PAINTSTRUCT ps{};
    const HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    RECT rect{};
    ::GetClientRect(GetSafeHwnd(), &rect);
    kel::BitmapDC buffer;
    // If the buffer cannot be made nothing is drawn, but EndPaint still runs.
    if (buffer.Open(dc) && buffer.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(dc, rect.right, rect.bottom)))) {
        if (m_bDescribed)
            m_pHeader->PaintItemPicture(CDC::FromHandle(buffer.Get()), rect, &m_Item);
        else
            m_pHeader->PaintColumnPicture(CDC::FromHandle(buffer.Get()), rect, m_nColumn);
        ::BitBlt(dc, 0, 0, rect.right, rect.bottom, buffer.Get(), 0, 0, SRCCOPY);
    }
    ::EndPaint(GetSafeHwnd(), &ps);
}

BEGIN_MESSAGE_MAP(CODHeaderDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
