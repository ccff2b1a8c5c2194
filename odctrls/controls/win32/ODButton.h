// The library's skinned button. It makes every button it subclasses owner
// drawn and paints it from the skin: push buttons with an image for mouse
// in and one for mouse out, check boxes and automatic radio buttons with
// checked and unchecked images, flat buttons with a 3D edge only under the
// mouse, colours per state, an optional icon, cursor, hover and click
// sounds, a drop menu, a web link opened on click and a tooltip.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/win32/ODTooltip.h"
#include "base/win32/GdiHandles.h"
#include "odctrls/controls/ODButtonLook.h"

#include <memory>

// The drop menu a button opens on click. The owner-drawn menu class plugs
// in here; Track shows it at a screen point and returns the chosen command,
// 0 for none.
class IODButtonMenu
{
public:
    virtual ~IODButtonMenu() = default;
    virtual UINT Track(HWND owner, int x, int y) = 0;
    // The popup Track shows, handed to the owner's notice before it opens.
    virtual HMENU Popup() const { return nullptr; }
    // The owner-drawn items are measured and drawn, and their mnemonics
    // matched, by the menu while it is open over the button; false when the
    // menu does not take the message.
    virtual bool MeasureItem(MEASUREITEMSTRUCT* /*pItem*/) { return false; }
    virtual bool DrawItem(DRAWITEMSTRUCT* /*pItem*/) { return false; }
    virtual bool MenuChar(UINT /*nChar*/, UINT /*nFlags*/, HMENU /*hMenu*/, LRESULT* /*pResult*/) { return false; }
};

class CODButton : public CButton
{
    DECLARE_DYNAMIC(CODButton)

public:
    // Result codes of the setters.
    enum : int { kOk = 0, kBadImage = 1, kBadIndex = 3, kBadAlign = 4, kBadShade = 5, kBadStyle = 6 };
    // Out picture made from the in picture.
    static constexpr INT_PTR kGreyCopy = -2;
    static constexpr INT_PTR kDarkCopy = -3;
    static constexpr COLORREF kNoKey = 0xFFFFFFFF;

    // Class-wide settings from the skin's "ODButton" section.
    static COLORREF s_crColors[kODBtnSlotCount];
    static int s_nImageChecked, s_nImageUnchecked, s_nImageRadioed, s_nImageUnradioed, s_nImageIn, s_nImageOut;
    static COLORREF s_crTransChecked, s_crTransUnchecked, s_crTransRadioed, s_crTransUnradioed, s_crTransIn,
        s_crTransOut;
    static int s_nSizeToContent;
    static int s_nMakeIrregular;

    CODButton();
    ~CODButton() override;

    static void LoadTheme();
    void ApplyTheme();

    int SetBitmaps(BOOL bDelete, HBITMAP hIn, COLORREF crInKey, HBITMAP hOut, COLORREF crOutKey);
    int SetBitmapsFromId(UINT nIn, COLORREF crInKey, INT_PTR nOut, COLORREF crOutKey);
    // Pictures of any image format from the library's resource module: the
    // type by name, or by the library's type index when the name is null.
    int SetBitmapsFromResource(UINT nIn, COLORREF crInKey, INT_PTR nOut, COLORREF crOutKey, const char* typeName,
                               int typeIndex, WORD language);
    // lpszOut may be MAKEINTRESOURCE(-2) or (-3) for a darkened copy.
    int SetBitmapsFromFile(LPCTSTR lpszIn, COLORREF crInKey, LPCTSTR lpszOut, COLORREF crOutKey);
    int SetIcons(HICON hIn, HICON hOut);
    int SetIconsFromId(UINT nIn, int cxIn, int cyIn, INT_PTR nOut, int cxOut, int cyOut);
    int SetImageAlign(int nAlign, BOOL bRepaint = TRUE);
    int SetPressedStyle(int nStyle, BOOL bRepaint = TRUE);
    void SetCheck(int nCheck, BOOL bRepaint = TRUE);
    int GetCheck() const { return m_bChecked; }
    BOOL SetCentreText(BOOL bCentre, BOOL bRepaint = TRUE);
    void SetDefaultColors(BOOL bRepaint = TRUE, BOOL bSetFlag = FALSE);
    int SetColor(int nIndex, COLORREF color, BOOL bRepaint = TRUE);
    int GetColor(int nIndex, COLORREF* pColor) const;
    int OffsetColor(int nIndex, int nShade, BOOL bRepaint = TRUE);
    int SetBtnCursor(UINT nCursorId, BOOL bRepaint = FALSE);
    int SetFlat(BOOL bFlat, BOOL bRepaint = TRUE);
    void SetFont(CFont* pFont, BOOL bRepaint = TRUE);
    void SetDrawBorder(BOOL bDraw, BOOL bRepaint = TRUE);
    void SetDrawFocus(BOOL bDraw, BOOL bRepaint = TRUE);
    int SetHoverWhenInactive(BOOL bHover);
    void SetMargins(int x, int y) { m_ptMargin = CPoint(x, y); }
    void SetPressedOffset(int x, int y) { m_ptPressed = CPoint(x, y); }
    void SetTextOffset(int x, int y) { m_ptText = CPoint(x, y); }
    int SetLink(LPCTSTR lpszLink);
    // With a module the name is a resource name, a text or MAKEINTRESOURCE(id);
    // without one a file name.
    int SetSound(LPCTSTR lpszName, HMODULE hModule, int nWhich, BOOL bAsync);
    // The button owns the menu; a null menu removes it.
    void SetDropMenu(std::unique_ptr<IODButtonMenu> menu, HWND hOwner);
    void SetMenuNotify(HWND hWnd, UINT nMessage, LPARAM lParam);
    void SetTooltipText(LPCTSTR lpszText, BOOL bActivate = TRUE);
    void SetTooltipText(UINT nId, BOOL bActivate = TRUE);
    void ActivateTooltip(BOOL bActivate = TRUE);
    int SetTooltipStyle();
    CODTooltip& GetTooltip() { return m_Tooltip; }
    void SizeToContent(BOOL bMakeIrregular);
    int SetTransparent(BOOL bRepaint = FALSE);
    // The parent's pixels under the button, from the parent's DC, as the
    // background of a transparent button; kBadShade when not transparent.
    int CaptureBackground(CDC* pParentDC);
    // A monochrome mask of a bitmap, white where it has the key colour; the
    // key-coloured pixels of the bitmap turn black. The caller owns the mask.
    static HBITMAP CreateMask(HBITMAP hBitmap, int nWidth, int nHeight, COLORREF crKey);

    BOOL IsHovering() const { return m_bHovering; }
    BOOL IsDefault() const { return m_bDefault; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnClicked();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    virtual void DrawBackground(CDC* pDC, CRect* pRect);
    virtual void DrawBorder(CDC* pDC, const CRect& rect);
    virtual void DrawIcon(CDC* pDC, const CRect& client, bool hasText, CRect* pText);
    virtual void DrawImage(CDC* pDC, const CRect& client, bool hasText, CRect* pText);
    virtual void DrawText(CDC* pDC, const CString& text, CRect rect);
    // Plays a hover or click sound; the name may be MAKEINTRESOURCE(id).
    virtual void PlayButtonSound(LPCSTR pszName, HMODULE hModule, DWORD dwFlags);

private:
    struct Picture
    {
        kel::BitmapHandle bitmap;
        int width = 0;
        int height = 0;
        COLORREF key = kNoKey;
    };
    struct Sound
    {
        CString name;
        LPCSTR pszName = nullptr;  // name's text, or the MAKEINTRESOURCE id
        HMODULE module = nullptr;  // the caller's
        DWORD flags = 0;
        bool set = false;
    };

    void TakeTheme();
    void ReleasePictures();
    void SetHovering(BOOL bHover);
    void OnHoverMove();
    void PlaySoundRecord(const Sound& sound);
    void CaptureFrom(HDC source, POINT at, int width, int height, HDC like);
    void OpenLink() const;
    void UncheckGroupRadios();
    ODButtonState State() const;
    POINT PlacePicture(const CRect& client, int width, int height, bool hasText, CRect* pText) const;

    BOOL m_bFlat = TRUE;
    BOOL m_bHovering = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bPressed = FALSE, m_bFocused = FALSE, m_bDisabled = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bCheckBox = FALSE, m_bRadio = FALSE;
    int m_nAlign = 0;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bDrawFocus = FALSE;
    COLORREF m_crColors[kODBtnSlotCount];
    BOOL m_bColorSet[kODBtnSlotCount];
    HWND m_hMenuOwner = nullptr;
    BOOL m_bMenuShown = FALSE;
    LOGFONT m_LogFont;
    CPoint m_ptMargin = CPoint(3, 3);
    CPoint m_ptPressed = CPoint(1, 1);
    CPoint m_ptText = CPoint(0, 0);
    BOOL m_bThemed = FALSE;
    std::unique_ptr<IODButtonMenu> m_pMenu;
    kel::CursorHandle m_hCursor;
    CODTooltip m_Tooltip;
    BOOL m_bTooltipCreated = FALSE;
    int m_nTooltipOption = 0;  // given to the tooltip when it is created
    BOOL m_bCentreText = TRUE;
    kel::BitmapHandle m_Background;
    BOOL m_bHoverInactive = TRUE;
    BOOL m_bChecked = FALSE;
    UINT m_nType = 0;
    CString m_strLink;
    kel::IconHandle m_hIconIn, m_hIconOut;  // out empty: the "in" icon serves
    SIZE m_szIconIn = {0, 0}, m_szIconOut = {0, 0};
    Picture m_In, m_Out;
    HWND m_hNotify = nullptr;
    UINT m_nNotifyMsg = 0;
    LPARAM m_lNotifyParam = 0;
    Sound m_Sounds[2];
};
