// The gift over a seat: a 46 x 46 child of the frame that plays the gift's
// clip in the animation player (its picture when no player is registered). Pressing and
// releasing on it opens the gift shop; a spectator is told to open the
// shop in the game instead.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>

#include "ui/win32/ShockwaveFlash.h"
#include "windows/win32/ImageEx.h"

constexpr int kGiftWndSize = 46;
constexpr UINT kGiftWndId = 1000;

class CGiftWnd : public CWnd {
public:
    CGiftWnd() = default;
    ~CGiftWnd() override;

    // A visible child (class with CS_SAVEBITS, name "GiftWnd", id 1000).
    BOOL Create(CWnd* pParent, const RECT& rect);
    // Plays the clip when the window and the file exist; a missing file
    // leaves the animation hidden. False when nothing plays.
    bool Play(const std::string& file);
    // Stops and hides the animation.
    void Hide();

    bool IsPlaying() const { return m_bShown; }
    // True while the clip plays in the animation player, not as a picture.
    bool IsPlayingClip() const { return m_bFlash; }
    bool IsPressed() const { return m_bPressed != 0; }
    const std::string& File() const { return m_strFile; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool IsAimedAtAnimation(const MSG* pMsg) const;

    std::uint32_t m_bPressed = 0;
    bool m_bShown = false;
    bool m_bFlash = false;  // the clip plays in the player control
    CShockwaveFlash m_ctrlFlash;
    bool m_bCtrlOK = false;
    std::string m_strFile;
    std::unique_ptr<CImageEx> m_pImage;
};
