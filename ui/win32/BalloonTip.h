// The tip bubble as a balloon around an animation: it draws only its shape
// and plays a clip in a borderless animation dialog laid over it. The clip's
// end (0xFB8 from the dialog) hides the balloon and lets the dialog go.
#pragma once

#include <afxwin.h>

#include <memory>

#include "ui/win32/TipBubble.h"

class CDlgPlayFlash;

class CBalloonTip : public CTipBubble
{
public:
    static constexpr UINT_PTR kBalloonHideTimer = 20000;
    static constexpr UINT_PTR kBalloonRetryTimer = 20001;
    static constexpr UINT kBalloonRetryMs = 300;
    static constexpr int kTailWidth = 12;
    static constexpr int kTailOffset = 16;

    CBalloonTip();
    ~CBalloonTip() override;

    // Shows the balloon at (x, y) and plays `path` in `rcFlash` (screen
    // coordinates: the dialog is a popup of the balloon). With `placement`
    // the balloon's bottom-right corner sits at (x, y) with its tail 20
    // pixels left and 15 below; else its top-left corner and tail are there.
    // `bLoop` restarts the clip at its end instead of ending the balloon.
    void Popup(int x, int y, const RECT& rcFlash, const char* path, BOOL bLoop, int placement);
    // With a dialog: hides the balloon and lets the dialog go. Without one
    // it does nothing.
    void Hide();
    // Replaces the text and repaints the balloon, background first.
    void SetText(const char* text);
    CDlgPlayFlash* Flash() const { return m_pFlash.get(); }

protected:
    afx_msg LRESULT OnFlashEnded(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DropFlash();

    std::unique_ptr<CDlgPlayFlash> m_pFlash;
};

// The look of a balloon made to play clips: a square white body of `size`
// with a one-pixel black frame, its tail, its transparency, and no hiding
// by time. For a balloon just created.
struct ClipBalloonLook {
    int tailWidth;
    int tailOffset;
    int size;
    unsigned transparency;
};
void ApplyClipBalloonLook(CBalloonTip& balloon, const ClipBalloonLook& look);
