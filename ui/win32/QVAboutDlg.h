// The skinned About box (skin name "About"): the program's icon and the
// version strings of the resource DLL.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"
#include "ui/win32/QVHyperLink.h"

constexpr UINT kAboutTemplate = 29891;
constexpr int kAboutLine1Id = 29891;
constexpr int kAboutLine2Id = 29892;
constexpr int kAboutIconId = 29893;

class CQVAboutDlg : public CQVDlg
{
public:
    explicit CQVAboutDlg(UINT iconId, CWnd* pParent = nullptr);
    ~CQVAboutDlg() override;

    void SetIconId(UINT iconId) { m_nIconId = iconId; }
    const CString& GetLine1() const { return m_strLine1; }
    const CString& GetLine2() const { return m_strLine2; }

    BOOL OnInitDialog() override;
    void OnPostPaint(CDC* pDC) override;

private:
    CString m_strLine1;
    CString m_strLine2;
    CCoolButton m_BtnOK;
    CQVHyperLink m_Line1;
    CQVHyperLink m_Line2;
    UINT m_nIconId = 0;
    kel::IconHandle m_hIcon;
};
