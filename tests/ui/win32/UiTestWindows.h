// Helpers of the widget tests: an application object and a parent window
// that records button clicks. Bitmaps and pixels: tests/support/win32/Canvas.h.
#pragma once

#include <afxwin.h>

#include "tests/support/win32/Canvas.h"

#include <vector>

namespace kel::test {

class CTestParent : public CWnd
{
public:
    // A popup shown without taking activation.
    BOOL CreateShown(int width, int height);
    std::vector<UINT> m_Clicked;

protected:
    afx_msg void OnClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

} // namespace kel::test
