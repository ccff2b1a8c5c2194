/*
 * Redirects painting into an off-screen bitmap, or borrows the target's handles when buffering is
 * not possible. The target must outlive this object, because the destructor copies the finished
 * picture to it.
 */
#include "odctrls/paint/win32/ODBufferDC.h"

CODBufferDC::CODBufferDC(CDC* pTarget, const RECT* rect, BOOL bCopyBackground) : m_pTarget(pTarget)
{
    if (m_pTarget == nullptr || m_pTarget->GetSafeHdc() == nullptr)
        return;
    if (rect != nullptr)
        m_Rect = *rect;
    else
        m_pTarget->GetClipBox(&m_Rect);
    const int width = m_Rect.right - m_Rect.left;
    const int height = m_Rect.bottom - m_Rect.top;
    const bool printing = m_pTarget->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    if (!printing && width > 0 && height > 0 && CreateCompatibleDC(m_pTarget)) {
        if (m_Bitmap.CreateCompatibleBitmap(m_pTarget, width, height)) {
            // The window origin maps the rectangle's corner to the bitmap's first pixel: with left
            // at 50, drawing at x = 50 lands in column 0.
            m_Selection.emplace(m_hDC, m_Bitmap.GetSafeHandle());
            ::SetWindowOrgEx(m_hDC, m_Rect.left, m_Rect.top, nullptr);
            m_bBuffering = TRUE;
            if (bCopyBackground)
                BitBlt(m_Rect.left, m_Rect.top, width, height, m_pTarget, m_Rect.left, m_Rect.top, SRCCOPY);
            return;
        }
        DeleteDC();
    }
    // Unbuffered: draw straight into the target's DC, which stays its own.
    m_hDC = m_pTarget->m_hDC;
    m_hAttribDC = m_pTarget->m_hAttribDC;
}

CODBufferDC::~CODBufferDC()
{
    if (!m_bBuffering) {
        // Borrowed handles are cleared so the CDC base destructor does not delete the target's DC.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        return;
    }
    m_pTarget->BitBlt(m_Rect.left, m_Rect.top, m_Rect.right - m_Rect.left, m_Rect.bottom - m_Rect.top, this,
                      m_Rect.left, m_Rect.top, SRCCOPY);
    // The bitmap must leave the DC before either is destroyed.
    m_Selection.reset();
    DeleteDC();
}
