// A small popup that shows a picture beside a point, with a pointed tail
// to it, and hides itself after a while. The frame shows the emotes of
// the seats in it.
#pragma once

#include <afxwin.h>

#include <memory>

#include "base/win32/GdiHandles.h"
#include "windows/win32/ImageEx.h"

constexpr UINT_PTR kImageTipHideTimer = 2;
constexpr UINT kImageTipHideMs = 4000;

class CImageTip : public CWnd {
public:
    explicit CImageTip(CWnd* pOwner = nullptr);
    ~CImageTip() override;

    // The popup (class with CS_SAVEBITS, window name "ImageTip").
    BOOL Create(CWnd* pOwner);
    // Shows the picture of the file with its tail on the anchor, a point of
    // the owner's client area; a picture that does not load shows nothing.
    // False when nothing is shown.
    bool ShowImage(const char* fileName, POINT anchor);
    void Hide();

    CImageEx* Image() const { return m_pImage.get(); }
    bool IsTimerRunning() const { return m_bTimer; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DropImage();

    std::unique_ptr<CImageEx> m_pImage;
    bool m_bTimer = false;
    kel::BrushHandle m_hFill;
    kel::BrushHandle m_hFrame;
    kel::RegionHandle m_hRegion;  // a copy of the window's region, for painting
    CWnd* m_pOwner = nullptr;
    bool m_bTailRight = false;
    bool m_bTailTop = false;
    POINT m_ptImage{0, 0};
};
