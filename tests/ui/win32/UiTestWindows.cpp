#include "tests/ui/win32/UiTestWindows.h"

namespace {

class CUiTestApp : public CWinApp
{
};
CUiTestApp g_app;

} // namespace

namespace kel::test {

BEGIN_MESSAGE_MAP(CTestParent, CWnd)
    ON_CONTROL_RANGE(BN_CLICKED, 1, 0xFFFF, OnClicked)
END_MESSAGE_MAP()

BOOL CTestParent::CreateShown(int width, int height)
{
    if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))), "ui test",
                  WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, nullptr, nullptr))
        return FALSE;
    // Shown without activation: taking the focus from the X root makes
    // hiding wait on the X server.
    ShowWindow(SW_SHOWNA);
    UpdateWindow();
    return TRUE;
}

void CTestParent::OnClicked(UINT nID)
{
    m_Clicked.push_back(nID);
}

} // namespace kel::test
