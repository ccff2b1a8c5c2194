// The skinned push button of the dialog kit: a 4-state picture strip named
// in the skin ini (or a 5-state one whose fifth image shapes the button),
// hover and press looks while the mouse is over it, sounds on entering and
// pressing, and its command posted to its owner on a click.
#pragma once

#include <afxwin.h>

#include "ui/win32/QVBitmap.h"
#include "ui/win32/SkinIni.h"

class CCoolButton : public CButton
{
    DECLARE_DYNAMIC(CCoolButton)
public:
    CCoolButton() = default;
    ~CCoolButton() override = default;

    // Subclasses the dialog control `id` of `parent` first when `subclass`;
    // then loads the strip named by `key` ("dlgbutton.bmp" when neither the
    // section nor "QVDLG" names one) and takes one state's size. Non-zero
    // when a picture was loaded.
    BOOL LoadSkin(CWnd* parent, UINT id, const char* section, const char* key, int hoverSound = 0,
                  int pressSound = 0, BOOL subclass = TRUE, const kel::SkinIni& skin = kel::SkinIni::Current());

    // Plays a wave resource for the hover and press sounds (none by default).
    static void SetWavePlayer(void (*play)(int waveId));

    int GetLastState() const { return m_nLastState; }
    BOOL IsFiveState() const { return m_bFiveState; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    bool CursorOver() const;
    void UpdateHover();
    static void Play(int waveId);

    UINT m_nID = 0;
    CQVBitmap m_Strip;
    CQVBitmap m_AltStrip;
    int m_bAlt = 0;
    int m_nLastState = -1;
    int m_nHoverSound = 0;
    int m_nPressSound = 0;
    int m_bClicking = 0;
    int m_bFiveState = 0;
};
