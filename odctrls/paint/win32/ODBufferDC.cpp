#include "odctrls/paint/win32/ODBufferDC.h"

CODBufferDC::CODBufferDC(CDC* pTarget, const RECT* rect, BOOL bCopyBackground) : m_pTarget(pTarget)
{
    if (m_pTarget == nullptr || m_pTarget->GetSafeHdc() == nullptr)
        return;
    if (rect != nullptr)
        m_rect = *rect;
    else
        m_pTarget->GetClipBox(&m_rect);
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    const bool printing = m_pTarget->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    if (!printing && width > 0 && height > 0 && CreateCompatibleDC(m_pTarget)) {
        if (m_bitmap.CreateCompatibleBitmap(m_pTarget, width, height)) {
            m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
            ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
            m_bBuffering = TRUE;
            if (bCopyBackground)
                BitBlt(m_rect.left, m_rect.top, width, height, m_pTarget, m_rect.left, m_rect.top, SRCCOPY);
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
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        return;
    }
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, this,
                      m_rect.left, m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
    DeleteDC();
}
