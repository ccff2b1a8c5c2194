/*
 * Common behaviour of the end-of-hand popups: a derived class supplies OnCreate and Paint, and
 * this base answers the window messages. Paint fills only the back buffer and WM_PAINT copies it,
 * so Repaint has to draw first and show afterwards.
 */
#include "windows/win32/HandEndPopup.h"

#include "graphics/win32/ThemeResource.h"
#include "windows/win32/HandEndWindow.h"

BOOL CHandEndPopup::CreateHidden()
{
    return HandEndWindow::CreateHiddenPopup(*this, m_szName, m_Host.frame);
}

void CHandEndPopup::Repaint()
{
    Paint();
    HandEndWindow::ShowBuffer(*this);
}

HBITMAP CHandEndPopup::Bitmap(const char* name) const
{
    return m_Host.theme != nullptr ? m_Host.theme->GetBitmap(name) : nullptr;
}

BEGIN_MESSAGE_MAP(CHandEndPopup, CWnd)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CHandEndPopup::OnCreateMessage(WPARAM, LPARAM)
{
    // Default() runs the base handling of WM_CREATE first; returning -1 makes the creation fail.
    if (!HandEndWindow::BaseCreated(Default(), m_szWho))
        return -1;
    return OnCreate();
}

BOOL CHandEndPopup::OnEraseBkgnd(CDC*)
{
    // Reported as done, so nothing is erased before the buffer is copied and the window does not
    // flicker.
    return TRUE;
}

void CHandEndPopup::OnPaint()
{
    HandEndWindow::PaintFromBuffer(GetSafeHwnd(), m_Back, [this](HDC dc) { ClipChildren(dc); });
}

void CHandEndPopup::OnDestroy()
{
    // The buffer goes with the window, not with the object.
    m_Back.Free();
    CWnd::OnDestroy();
}
