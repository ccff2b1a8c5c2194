// The tutorial window: the table theme's study picture with the tutorial
// animation ("default\study.swf" beside the program) playing in it, a
// button that hides it, and a drag anywhere else.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/win32/ShockwaveFlash.h"
#include "ui/win32/SkinButton.h"

class CThemeResource;

constexpr UINT kPlayFlashHideButtonId = 204;
constexpr UINT kPlayFlashStudyButtonId = 203;
constexpr UINT kPlayFlashCtrlId = 1111;

class CPlayFlashDlg : public CWnd
{
public:
    explicit CPlayFlashDlg(CThemeResource& theme);

    void PlayStudy();
    void UpdateSkin();
    CShockwaveFlash& Player() { return m_ctrlFlash; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnHideButton();
    afx_msg void OnStudyButton();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CThemeResource* m_pTheme;
    CSkinButton m_BtnHide;
    CSkinButton m_BtnStudy;
    CShockwaveFlash m_ctrlFlash;
    kel::BitmapDC m_MemDC;  // the face, drawn once and copied on paint
    CSize m_Size;
};
