// The borderless animation dialog over the table: plays one clip (once or
// looped) or a queue of clips in the player control, optionally with the
// table showing through the clip's background (a colour-keyed layered
// window). A single clip played once tells the parent with 0xFB8 at its
// end; the dialog then destroys its own window.
#pragma once

#include <afxwin.h>

#include "ui/FlashPlayModel.h"
#include "ui/win32/ShockwaveFlash.h"

#include <string>

constexpr UINT kDlgPlayFlashTemplate = 136;
constexpr UINT kFlashCtrlId = 1111;
// The colour key of the layered dialog; the player's background "bedffe"
// is the same colour.
constexpr COLORREF kFlashColorKey = RGB(0xBE, 0xDF, 0xFE);

class CDlgPlayFlash : public CDialog, private kel::FlashPlayPort
{
public:
    CDlgPlayFlash(BOOL bLayered, CWnd* pParent);

    BOOL OnInitDialog() override;
    // mode: 0 one clip (looped when bLoop), 1 this clip and then the queue.
    void Play(LPCTSTR lpszFile, int nTag, int nMode, BOOL bLoop);
    void AddItem(LPCTSTR lpszFile);
    void Resize(const RECT& rect, BOOL bRepaint);
    int GetTag() const { return m_Model.GetTag(); }
    BOOL GetFlag() const { return m_bFlag; }
    BOOL IsCtrlOK() const { return m_bCtrlOK; }
    CShockwaveFlash& Player() { return m_ctrlFlash; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // kel::FlashPlayPort
    bool FileExists(const std::string& file) override;
    bool HasPlayer() const override { return m_bCtrlOK != FALSE; }
    void PreparePlayer() override;
    void LoadMovie(const std::string& file) override;
    void PlayMovie() override;
    bool IsMoviePlaying() override;
    void StartPollTimer() override;
    void StopPollTimer() override;
    void NotifyParentEnded() override;
    void HideAndDestroy() override;

    CRect PlayerRect() const;

    BOOL m_bLayered;
    CShockwaveFlash m_ctrlFlash;
    BOOL m_bFlag = FALSE;
    BOOL m_bCtrlOK = TRUE;
    CWnd* m_pParent;
    kel::FlashPlayModel m_Model;
};
