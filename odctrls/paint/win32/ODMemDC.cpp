/*
 * Buffers drawing for one rectangle of a target DC. Begin creates the DC and its bitmap, and End
 * copies the result back and undoes Begin, after which the object can be used again.
 */
#include "odctrls/paint/win32/ODMemDC.h"

CODMemDC::~CODMemDC()
{
    // The target must still exist here unless End was called before.
    End(TRUE);
}

void CODMemDC::Begin(CDC* pTarget, RECT rect)
{
    if (m_bActive || pTarget == nullptr || pTarget->GetSafeHdc() == nullptr)
        return;
    if (!CreateCompatibleDC(pTarget))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || !m_Bitmap.CreateCompatibleBitmap(pTarget, width, height)) {
        DeleteDC();
        return;
    }
    m_pTarget = pTarget;
    m_rcTarget = rect;
    m_Selection.emplace(m_hDC, m_Bitmap.GetSafeHandle());
    m_bActive = TRUE;
}

void CODMemDC::End(BOOL bCopy)
{
    if (!m_bActive)
        return;
    if (bCopy && m_pTarget != nullptr)
        m_pTarget->BitBlt(m_rcTarget.left, m_rcTarget.top, m_rcTarget.right - m_rcTarget.left,
                          m_rcTarget.bottom - m_rcTarget.top, this, 0, 0, SRCCOPY);
    // The bitmap must leave the DC before it is deleted, since GDI does not delete a selected
    // bitmap.
    m_Selection.reset();
    m_Bitmap.DeleteObject();
    DeleteDC();
    m_pTarget = nullptr;
    m_bActive = FALSE;
}

BOOL CODMemDC::CopyFromTarget()
{
    if (!m_bActive || m_pTarget == nullptr)
        return FALSE;
    return BitBlt(0, 0, m_rcTarget.right - m_rcTarget.left, m_rcTarget.bottom - m_rcTarget.top, m_pTarget,
                  m_rcTarget.left, m_rcTarget.top, SRCCOPY);
}

void CODMemDC::ToLocal(RECT* rect) const
{
    // With a target corner of (10, 20), a rectangle at (15, 25) moves to (5, 5).
    if (rect != nullptr)
        ::OffsetRect(rect, -m_rcTarget.left, -m_rcTarget.top);
}

void CODMemDC::ToLocal(POINT* point) const
{
    if (point != nullptr) {
        point->x -= m_rcTarget.left;
        point->y -= m_rcTarget.top;
    }
}

// Moves where End copies to; the bitmap keeps the size Begin gave it.
void CODMemDC::SetTargetRect(int left, int top, int right, int bottom)
{
    ::SetRect(&m_rcTarget, left, top, right, bottom);
}
