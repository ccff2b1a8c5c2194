// A combo box whose drop-down is a one-column list control. It works as
// the combo box does; the list operations go to the list control and the
// choices arrive as the list control's notices.
#pragma once

#include <afxwin.h>

#include "odctrls/lists/win32/ODComboBox.h"
#include "odctrls/lists/win32/ODComboLC.h"

// Replaces the storage side of the combo box: the virtual list operations read and write the
// popup's list control, while opening, closing and the field stay with CODComboBox. Row numbers
// passed to SetCurSel and ReadItemText are display positions.
class CODComboList : public CODComboBox
{
    DECLARE_DYNAMIC(CODComboList)

public:
    // Shared by all combo lists. A change reaches an existing combo's background only through
    // RefreshTheme.
    static COLORREF s_crBk;
    static int s_nImageDropBtnIn;
    static int s_nImageDropBtnOut;
    static void LoadTheme();
    static void RegisterClass();

    CODComboList();
    ~CODComboList() override;

    // Gives the popup, not the list control inside it; that one comes from its GetListCtrl.
    CODComboLC* GetDropListCtrl() { return &m_DropLC; }
    void DrawSelection(CDC* pDC, const RECT* pRect) override;

    int AddString(const char* text) override;
    int InsertString(int index, const char* text) override;
    int DeleteString(int index) override;
    void ResetContent() override;
    int FindStringExact(int start, const char* text) override;
    int SelectString(int start, const char* text) override;
    int GetCount() override;
    int GetCurSel() override;
    int SetCurSel(int index) override;
    DWORD GetItemData(int index) override;
    int SetItemData(int index, DWORD data) override;
    int GetItemHeight(int index) override;
    int SetItemHeight(int index, int height) override;
    int GetTopIndex() override;
    int SetTopIndex(int index) override;
    void ShowDropList() override;

protected:
    void PreSubclassWindow() override;
    const char* ClassName() const override;
    kel::ODComboPopup* DropWnd() override { return &m_DropLC; }
    BOOL CreateDropList() override;
    void RefreshTheme() override;
    // Reads the skin into the shared values only; RefreshTheme carries the colour into this combo.
    void ReloadTheme() override { LoadTheme(); }
    void GetButtonImages(int* pIn, int* pOut) const override;
    BOOL ReadItemText(int index, CString& text) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Null until the popup's window has been created.
    CODListCtrl* ListCtrl() { return m_DropLC.GetListCtrl(); }
    LRESULT Follow();
    LRESULT Choose();
    LRESULT OnListNotify(const NMHDR* pHeader, WPARAM wParam, LPARAM lParam);
    // start is the row before the first one tested; -1 begins at the top.
    int FindText(int start, const char* text, bool exact);

    // Held by value, so the popup object lives exactly as long as the combo, though its window is
    // made later.
    CODComboLC m_DropLC;
    CString m_strTextColumn = "Column0";
};
