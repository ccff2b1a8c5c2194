// The small splash shown while the client starts: a 250 x 90 picture with
// rounded corners in the middle of the screen and a progress bar drawn
// straight onto it. Its template (133) is in the program's own resources.
#pragma once

#include <afxwin.h>

#include "graphics/win32/QVMemBitmap.h"

constexpr UINT kLoadingDlgTemplate = 133;

class CLoadingDlg : public CDialog
{
public:
    explicit CLoadingDlg(CWnd* pParent = nullptr);
    ~CLoadingDlg() override;

    // Modeless, from the executable's own template, whatever module the
    // framework loads resources from.
    BOOL CreateFromProgram(CWnd* pParent = nullptr);
    // Draws the bar for percent (0..100) on the window at once; a repaint
    // shows the picture alone.
    void SetProgress(int percent);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CRgn m_Rgn;
    CQVMemBitmap m_Picture;
    // Set once the splash has its own size: the template's size before it
    // gets no rounded outline of its own.
    bool m_bPlaced = false;
};
