// A translucent speech bubble over an owner window: a rounded body with a
// tail aimed at a point, one centred line or wrapped lines of text, an
// optional shadow, hidden after a delay or by a click. Coordinates are the
// owner's client coordinates.
#pragma once

#include <afxwin.h>

#include <string>

#include "base/win32/GdiHandles.h"
#include "ui/TipBubbleModel.h"

class CTipBubble : public CWnd
{
public:
    static constexpr UINT_PTR kHideTimer = 1;
    static constexpr UINT_PTR kRetryTimer = 2;
    static constexpr UINT kRetryMs = 50;

    CTipBubble();
    ~CTipBubble() override;
    CTipBubble(const CTipBubble&) = delete;
    CTipBubble& operator=(const CTipBubble&) = delete;

    BOOL Create(CWnd* pOwner);
    void ShowTip(const char* text, int anchorX, int anchorY, int tipX, int tipY, int mode);
    // Moves a shown bubble; a bubble whose tail would change is shown anew.
    void Move(int anchorX, int anchorY, int tipX, int tipY, int mode);
    void Hide();

    void SetHideDelay(int ms) { m_Model.m_Look.nHideDelay = ms; }
    void SetHideOnClick(int hide) { m_bHideOnClick = hide; }
    void SetTransparency(unsigned percent) { m_Model.SetTransparency(percent); }
    void SetStyle(int tailWidth, int tailOffset) { m_Model.SetStyle(tailWidth, tailOffset); }
    int SetWidth(int width, int maxHeight) { return m_Model.SetWidth(width, maxHeight); }
    void SetMinSize(int w, int h) { m_Model.SetMinSize(w, h); }
    void SetMargins(int x, int y) { m_Model.SetMargins(x, y); }
    void SetCorners(int w, int h) { m_Model.SetCorners(w, h); }
    void SetShadow(int x, int y, int darkness) { m_Model.SetShadow(x, y, darkness); }
    void SetBorder(COLORREF color, int width) { m_Model.SetBorder(color, width); }
    void SetAppearance(const kel::TipBubbleLook* look);
    void SetFont(CFont* pFont);
    void SetFontByIndex(int index);
    void SetUserValue(int value) { m_nUserValue = value; }
    int GetUserValue() const { return m_nUserValue; }

    BOOL IsShown() const { return m_bVisible && GetSafeHwnd() != nullptr; }
    const std::string& GetText() const { return m_strText; }
    const kel::TipBubbleModel& Model() const { return m_Model; }
    // The screen point the tail points at, for tests and owners that follow it.
    POINT TipOnScreen() const;

protected:
    // The balloon variant: its own timer ids and retry period, a tail by
    // default, and only the shape drawn.
    struct Variant {
        UINT_PTR hideTimer;
        UINT_PTR retryTimer;
        UINT retryMs;
        bool balloon;  // draws only the shape; its Hide also stops a pending retry
    };
    explicit CTipBubble(const Variant& variant);
    // Replaces the text alone: no new measure, no move.
    void ReplaceText(const char* text) { m_strText = text != nullptr ? text : ""; }

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool ApplyOpacity();
    void BuildShape(HDC dc);
    void ForwardClick(UINT message, UINT nFlags, CPoint point);
    HWND OwnerHwnd() const;
    // A tip's body stays inside its owner's client area (a balloon's stays
    // where its animation is put).
    void KeepInsideOwner();

    Variant m_Variant{kHideTimer, kRetryTimer, kRetryMs, false};
    kel::TipBubbleModel m_Model;
    int m_bHideOnClick = 1;
    int m_bVisible = 0;
    int m_nUserValue = 0;
    std::string m_strText;
    HWND m_hOwner = nullptr;
    kel::FontHandle m_Fonts[2];
    kel::FontHandle m_CurrentFont;
    kel::RegionHandle m_Shape;
    kel::RegionHandle m_Shadow;
    POINT m_ptWindow{};
};
