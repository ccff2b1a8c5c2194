/*
 * Lets a control look see-through by copying what its parent shows beneath it. Draw and Recapture
 * hand the same image a source point in the parent and a target rectangle in the control; the
 * image keeps the pixels until a reset drops them.
 */
#include "odctrls/controls/win32/ODParentBackground.h"

namespace {

// Where the control's content rectangle lies in the parent's client area.
POINT ContentInParent(HWND control, HWND parent, const RECT& content)
{
    // For a client area that starts at (30, 40) in the parent and content that starts at (2, 2),
    // this gives (32, 42).
    POINT origin = {content.left, content.top};
    ::MapWindowPoints(control, parent, &origin, 1);
    return origin;
}

} // namespace

bool ODParentBackground::Draw(HWND control, CDC* pTarget, const RECT& content)
{
    const HWND parent = control != nullptr ? ::GetParent(control) : nullptr;
    if (parent == nullptr || pTarget == nullptr)
        return false;
    const POINT origin = ContentInParent(control, parent, content);
    CClientDC parentDC(CWnd::FromHandle(parent));
    return m_Image.Draw(pTarget, &parentDC, &content, &origin) != 0;
}

bool ODParentBackground::Recapture(HWND control, CDC* pParentDC, const RECT& content)
{
    const HWND parent = control != nullptr ? ::GetParent(control) : nullptr;
    if (parent == nullptr || pParentDC == nullptr)
        return false;
    m_Image.Reset();
    const POINT origin = ContentInParent(control, parent, content);
    // Captured only: the control paints it on its next paint.
    CDC scratch;
    // A new memory DC holds a one-pixel bitmap, so the draw below fills the image without showing
    // anything.
    scratch.CreateCompatibleDC(pParentDC);
    return m_Image.Draw(&scratch, pParentDC, &content, &origin) != 0;
}

void ODParentBackground::InvalidateUnder(HWND control, int inset)
{
    // Dropped before the parent check, so the old pixels go even when there is no parent to
    // repaint.
    m_Image.Reset();
    const HWND parent = control != nullptr ? ::GetParent(control) : nullptr;
    if (parent == nullptr)
        return;
    RECT area;
    ::GetWindowRect(control, &area);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    ::InflateRect(&area, -inset, -inset);
    ::InvalidateRect(parent, &area, TRUE);
}
