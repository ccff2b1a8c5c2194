// An owner-drawn picture button that follows the mouse: it lights up
// under the cursor and tells its parent when the cursor leaves (0xBD1),
// when it is clicked (0xBD2) and, in preview mode, what to preview
// (0xBD0). The emote pages are made of them.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>

#include "base/WindowMessages.h"

namespace Gdiplus {
class Image;
}

constexpr std::size_t kHoverPreviewBytes = 260;

namespace kel {
// Takes over the text a preview message carries.
std::unique_ptr<char[]> TakeHoverPreview(WPARAM wParam);
} // namespace kel

class CHoverButton : public CButton {
public:
    CHoverButton() = default;

    // Pictures are owned by the page that holds the buttons.
    void SetImages(Gdiplus::Image* image, Gdiplus::Image* hoverImage)
    {
        m_pImage = image;
        m_pHoverImage = hoverImage;
    }
    // Preview mode: while hovered, the parent is told the preview text.
    void SetPreview(const std::string& text, bool on)
    {
        m_strPreview = text;
        m_nSelectMode = on ? 1 : 0;
    }
    bool IsHovered() const { return m_bHover; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void PostPreview();

    bool m_bTracking = false;
    bool m_bHover = false;
    bool m_bPressed = false;
    int m_nSelectMode = 0;
    Gdiplus::Image* m_pImage = nullptr;
    Gdiplus::Image* m_pHoverImage = nullptr;
    std::string m_strPreview;
};
