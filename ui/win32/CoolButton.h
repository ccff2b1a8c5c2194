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

    // Other sources of the picture; each subclasses first when asked, then
    // sizes the button to one state. Non-zero when a picture was loaded.
    // A bitmap resource of the resource module (or the program): four
    // states, or five whose fifth image shapes the button.
    BOOL LoadFromResource(CWnd* parent, UINT id, const char* name, int hoverSound = 0, int pressSound = 0,
                          BOOL subclass = TRUE, BOOL fiveState = FALSE);
    // A bitmap resource of `module`, four states.
    BOOL LoadFromModule(HMODULE module, CWnd* parent, UINT id, const char* name, int hoverSound = 0,
                        int pressSound = 0, BOOL subclass = TRUE);
    // A picture file of four states, without sounds.
    BOOL LoadFromFile(CWnd* parent, UINT id, const char* path, BOOL subclass = TRUE);
    // A picture file of four states drawn over the parent with the colour of
    // its top-left pixel transparent. The button must already be attached.
    BOOL LoadKeyedFile(UINT id, const char* path);

    // A second look shown in place of the first while UseAlternate(TRUE).
    void SetAlternate(HBITMAP bitmap);
    BOOL SetAlternateResource(const char* name);
    BOOL SetAlternateFile(const char* path);
    void UseAlternate(BOOL on);

    // Every 300 ms while the mouse rests on the enabled button, flips it
    // between its normal and hover images.
    void StartBlink(UINT timerId);
    void StopBlink();

    // Plays a wave resource for the hover and press sounds (none by default).
    static void SetWavePlayer(void (*play)(int waveId));

    int GetLastState() const { return m_nLastState; }
    BOOL IsFiveState() const { return m_bFiveState; }
    BOOL IsKeyed() const { return m_bKeyed; }
    COLORREF GetKeyColor() const { return m_crKey; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    bool Attach(CWnd* parent, UINT id, BOOL subclass);
    BOOL TakeStrip(UINT id, int hoverSound, int pressSound);
    void DrawState(CDC* dc, int state) const;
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
    int m_bKeyed = 0;
    COLORREF m_crKey = 0;
    int m_bFiveState = 0;
    UINT_PTR m_nBlinkTimer = static_cast<UINT_PTR>(-1);
    int m_nBlinkPhase = 1;
};
