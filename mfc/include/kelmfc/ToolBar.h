// CToolBar: a toolbar control with the framework's toolbar resources
// (RT_TOOLBAR: button size and command ids, with a bitmap of the same id)
// and its button table (command id, style, image index per button).
#pragma once
#include "Wnd.h"

#include <vector>

// Control-bar styles; CBRS_TOP is the usual toolbar placement.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_ALL = 0xFFFF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;

class CToolBar : public CWnd {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The toolbar resource and its bitmap, from the current resource module.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    // ID_SEPARATOR entries become separators; the others take the next image.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    CSize GetImageSize() const { return m_SizeImage; }

private:
    struct Button {
        UINT nID;
        UINT nStyle;
        int iImage;
    };
    void RebuildControl();
    std::vector<Button> m_Buttons;
    DWORD m_dwBarStyle = 0;
    CSize m_SizeButton{23, 22};
    CSize m_SizeImage{16, 15};
};
