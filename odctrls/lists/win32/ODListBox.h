// A self-drawn list of text items with optional images on the scroll
// control: its own item store, single, multiple or extended selection, a
// highlighted item under the mouse, and LBN_ notices to the parent through
// WM_COMMAND. It answers no LB_ messages; callers use its members.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>

#include "odctrls/controls/win32/ODScrollCtrl.h"
#include "odctrls/lists/ODListBoxModel.h"

class CODImageList;

// One item as callers pass it in and read it back.
struct ODLBITEM {
    int nHeight;
    char* pszText;
    DWORD dwData;
    DWORD dwState;  // 2 selected
    DWORD dwFlags;  // 1 text, 2 image
    int iImage;
    int nImagePlace; // 0 text after the image, 1 text over it
};

class CODListBox : public CODScrollCtrl
{
    DECLARE_DYNCREATE(CODListBox)

public:
    // Sent to the parent just before LBN_SELCHANGE on every click on an item.
    static constexpr UINT kNotifyItemClick = 0x3EE;

    CODListBox();
    ~CODListBox() override;

    const char* GetTypeName() const override { return "ODListBox"; }
    void OnDraw(CDC* pDC) override;
    virtual void MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    virtual void DrawItem(DRAWITEMSTRUCT* pDraw);

    // --- Items ---------------------------------------------------------------
    // The index the item went to, or -1.
    int InsertItem(int index, const ODLBITEM* pItem);
    int AddString(const char* text, DWORD itemData = 0);
    int InsertString(int index, const char* text);
    // The new count, or LB_ERR for a bad index.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const { return m_Model.GetCount(); }
    int GetText(int index, CString& text) const;
    void SetText(int index, const char* text);
    DWORD GetItemData(int index) const;
    int SetItemData(int index, DWORD data);
    // 1 with the item's fields copied (the text pointer is the list's own,
    // valid until the item changes); 0 for a bad index.
    int GetItem(int index, ODLBITEM* pItem) const;
    int GetItemHeight(int index) const { return m_Model.GetItemHeight(index); }
    void SetItemHeight(int index, int height);
    int GetTextWidth(int index) const;
    using CompareFunc = int (*)(const ODLBITEM*, const ODLBITEM*);
    void Sort(CompareFunc compare = nullptr);
    int FindStringExact(int start, const char* text) const { return m_Model.FindStringExact(start, text); }
    int SelectString(int start, const char* text);

    // --- Selection -----------------------------------------------------------
    int GetCurSel() const { return m_Model.GetCurSel(); }
    void SetCurSel(int index);
    void SetSel(int index, BOOL select);
    void ClearSel();
    int GetSelCount() const { return m_Model.GetSelCount(); }
    int GetSelItems(int maxItems, int* pItems) const;
    BOOL GetSel(int index) const { return m_Model.IsSelected(index); }
    int GetHotItem() const { return m_Model.GetHot(); }

    // --- Geometry ------------------------------------------------------------
    void GetItemRect(int index, RECT* pRect) const;
    BOOL IsItemVisible(int index, RECT* pOut, BOOL bPartial) const;
    int GetTopIndex() const;
    void SetTopIndex(int index);
    // The item under a client point, -1 for none.
    int ItemFromPoint(int x, int y) const;
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const { return m_nHorzExtent; }
    int SetTextIndent(int indent);
    void SetImageList(CImageList* pList);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void GetLogFont(LOGFONT* pFont) const { *pFont = m_LogFont; }
    BOOL SetNotify(BOOL notify);
    CODImageList* GetODImageList() const { return m_pImageList.get(); }
    COLORREF GetNormalTextColor() const { return m_Colors[kNormalText]; }

    // --- Colours (-1 backgrounds draw no fill) -------------------------------
    COLORREF SetNormalBkColor(COLORREF color, BOOL bRedraw = TRUE);
    COLORREF SetSelBkColor(COLORREF color, BOOL bRedraw = TRUE);
    COLORREF SetNormalTextColor(COLORREF color, BOOL bRedraw = TRUE);

    static void LoadTheme();
    // The skin's colours replace the list's own, set ones included.
    void ApplyColors();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    enum ColorSlot { kNormalBk, kSelBk, kNormalText, kSelText, kHotText, kColorCount };
    COLORREF SetColor(ColorSlot slot, COLORREF color, BOOL bRedraw);
    void Notify(UINT code);
    void UpdateSizes();
    void MeasureAll();
    int MeasureOne(int index);
    int ContentWidth() const;
    void DrawOwnerItems(CDC* pDC);
    void DrawPlainItems(CDC* pDC);
    UINT TrackPosition(int nBar, UINT nSBCode, UINT nPos) const;

    kel::ODListBoxModel m_Model;
    int m_nHorzExtent = 0;
    CSize m_PageSize{0, 0};
    CSize m_LineSize{14, 14};
    int m_nLastMeasuredWidth = 0;
    std::unique_ptr<CODImageList> m_pImageList;
    int m_nTextIndent = 0;
    COLORREF m_Colors[kColorCount]{};
    LOGFONT m_LogFont{};
    BOOL m_bNotify = TRUE;
};
