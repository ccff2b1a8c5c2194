// The library's tab control. It paints its own background and hands the
// page and each tab to drawing operations a derived class fills in (the
// library's own class leaves them undrawn), and skins the scroll arrows
// Windows adds when the tabs do not fit with a CODSpinCtrl whose buttons
// show the skin's flip images.
#pragma once

#include <afxcmn.h>

#include "odctrls/controls/win32/ODSpinCtrl.h"
#include "odctrls/paint/win32/ODGifImage.h"

class CODTabCtrl : public CTabCtrl
{
    DECLARE_DYNAMIC(CODTabCtrl)

public:
    // Flip images of the arrow buttons: first and second arrow, horizontal
    // and vertical tabs, each with an out and an in picture.
    enum FlipImage : int {
        kFlipLeftOut = 0, kFlipLeftIn, kFlipRightOut, kFlipRightIn,
        kFlipTopOut, kFlipTopIn, kFlipBottomOut, kFlipBottomIn, kFlipCount
    };

    // Shared settings from the skin's "ODTabCtrl" section.
    static COLORREF s_crBorder, s_crSelTab, s_crBackTab, s_crTabText, s_crBackTabText;
    static int s_nBkImage;
    static int s_nFlipImages[kFlipCount];
    static void LoadTheme();

    explicit CODTabCtrl(int nTabMode = 0);
    ~CODTabCtrl() override = default;

    // The owner-drawn look of a derived class: 0, 1 or 2; FALSE otherwise.
    BOOL SetTabMode(int nMode);
    int GetTabMode() const { return m_nTabMode; }
    void SetMarkedItem(int nItem);
    int GetMarkedItem() const { return m_nMarkedItem; }

    COLORREF SetBorderColor(COLORREF color);
    COLORREF SetBackTabColor(COLORREF color);
    COLORREF GetBorderColor() const { return m_crBorder; }
    COLORREF GetSelTabColor() const { return m_crSelTab; }
    COLORREF GetBackTabColor() const { return m_crBackTab; }
    COLORREF GetTabTextColor() const { return m_crTabText; }
    COLORREF GetBackTabTextColor() const { return m_crBackTabText; }
    void SetFont(const LOGFONT* pFont, BOOL bRedraw = TRUE);
    void GetFont(LOGFONT* pFont) const;

    // Cut into two states from a two-frame strip; the bitmap stays the
    // caller's. FALSE for a null bitmap.
    BOOL SetBkImage(HBITMAP hBitmap);
    BOOL SetBkImageId(int nId);
    CODGifImage& BkImage() { return m_BkImage; }

    void ApplyTheme();
    // Finds the native arrows and covers them; tries again on the next
    // call while there are none.
    void SubclassSpin();
    BOOL IsSpinSubclassed() const { return m_bSpinSubclassed; }
    CODSpinCtrl& Spin() { return m_Spin; }

protected:
    virtual void DrawItem(DRAWITEMSTRUCT* pItem);
    virtual void DrawPage(DRAWITEMSTRUCT* pItem);
    virtual void DrawItemText(DRAWITEMSTRUCT* pItem);
    virtual COLORREF GetBackColor(DRAWITEMSTRUCT* pItem);
    virtual COLORREF GetTextColor(DRAWITEMSTRUCT* pItem);

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    // The page and the tabs through the drawing operations, in the
    // control's font; the DC is as it was afterwards.
    void PaintItems(HDC dc, const CRect& client);
    void ApplyFlipImages();
    COLORREF SetColorMember(COLORREF* member, COLORREF color);

    int m_nMarkedItem = -1;
    int m_nTabMode = 0;
    COLORREF m_crBorder;
    COLORREF m_crSelTab;
    COLORREF m_crBackTab;
    COLORREF m_crTabText;
    COLORREF m_crBackTabText;
    int m_nBkImageId;
    CODGifImage m_BkImage;
    BOOL m_bSpinSubclassed = FALSE;
    CODSpinCtrl m_Spin;
    LOGFONT m_Font;
};
