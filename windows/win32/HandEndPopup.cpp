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

LRESULT CHandEndPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (!HandEndWindow::BaseCreated(CWnd::WindowProc(message, wParam, lParam), m_szWho))
            return -1;
        return OnCreate();
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        HandEndWindow::PaintFromBuffer(GetSafeHwnd(), m_Back, [this](HDC dc) { ClipChildren(dc); });
        return 0;
    case WM_DESTROY:
        // The buffer goes with the window, not with the object.
        m_Back.Free();
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
