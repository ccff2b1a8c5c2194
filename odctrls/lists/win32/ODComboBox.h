// The library's combo box: a text field, a drop button and a drop list of
// its own (not a system COMBOBOX). It forwards the usual combo operations
// to the drop list's list box, answers CB_GETCURSEL, CB_SETCURSEL and the
// text messages, and tells its parent what happens with CBN_ notices. The
// drop-list style hides the field and paints the current item itself.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/ODComboDrop.h"
#include "odctrls/controls/win32/ODButton.h"
#include "odctrls/controls/win32/ODEdit.h"
#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/lists/win32/ODComboLB.h"
#include "odctrls/win32/ODInit.h"

class CODComboBox : public CODNcMgrWnd, public IODReplaceWindow
{
    DECLARE_DYNAMIC(CODComboBox)

public:
    static constexpr UINT kEditId = 4318;
    static constexpr UINT kButtonId = 4317;

    static COLORREF s_crBk;
    static int s_nImageDropBtnIn;
    static int s_nImageDropBtnOut;
    static void LoadTheme();
    static void RegisterClass();

    CODComboBox();
    ~CODComboBox() override;

    BOOL ReplaceWindow(HWND placeholder) override;
    virtual BOOL CreateFromDlgItem(UINT nID, CWnd* pParentWnd);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual CODComboLB* GetDropList() { return &m_DropList; }
    virtual CODEdit* GetEdit() { return &m_Edit; }
    virtual CODButton* GetDropButton() { return &m_DropButton; }
    virtual void DrawSelection(CDC* pDC, const RECT* pRect);

    virtual int AddString(const char* text);
    virtual int InsertString(int index, const char* text);
    int InsertItem(int index, const ODLBITEM* pItem);
    virtual int DeleteString(int index);
    virtual void ResetContent();
    virtual int FindStringExact(int start, const char* text);
    virtual int SelectString(int start, const char* text);
    virtual int GetCount();
    virtual int GetCurSel();
    virtual int SetCurSel(int index);
    virtual int GetLBText(int index, CString& text);
    int GetLBText(int index, char* buffer);
    virtual DWORD GetItemData(int index);
    virtual int SetItemData(int index, DWORD data);
    int GetItem(int index, ODLBITEM* pItem);
    virtual int GetItemHeight(int index);
    virtual int SetItemHeight(int index, int height);
    virtual int GetTopIndex();
    virtual int SetTopIndex(int index);
    int SetImageList(CImageList* pList, int unused = 0);

    void SetText(const char* text);
    CString GetText() const { return m_Edit.GetText(); }
    int SetDroppedWidth(int width);
    int SetDroppedHeight(int height);
    int GetDroppedWidth() const { return m_nDropWidth; }
    int GetDroppedHeight() const { return m_nDropHeight; }
    BOOL GetDroppedState() const { return m_State.IsDropped() ? TRUE : FALSE; }
    void GetDroppedControlRect(RECT* pRect);
    void SetButtonWidth(int width);
    void SetBkColor(COLORREF color, BOOL bRedraw = TRUE);
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    void FitDropHeight();

    // The drop-down, as its popup drives it.
    void ToggleDropList(BOOL bCancel);
    virtual void ShowDropList();
    void SetDroppedState(BOOL bDropped, BOOL bCancel);
    // Closes the open list with a choice or without, hides it and, when the
    // popup had the focus, gives it to the field.
    void CloseDropList(BOOL bCancel);
    // A list selection reached the combo: the field takes the item's text.
    LRESULT FollowSelection(int index);
    RECT GetDropRect();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the combo list changes.
    virtual const char* ClassName() const;
    virtual kel::ODComboPopup* DropWnd() { return &m_DropList; }
    virtual BOOL CreateDropList();
    virtual void RefreshTheme();
    virtual void ReloadTheme() { LoadTheme(); }
    // The class settings that skin the drop button.
    virtual void GetButtonImages(int* pIn, int* pOut) const;
    virtual BOOL ReadItemText(int index, CString& text);
    void PlaceDropList(const RECT& rect);
    BOOL IsDropListStyle() const { return (GetStyle() & 3) == CBS_DROPDOWNLIST; }
    LRESULT NotifyParent(UINT code);
    BOOL CreateParts();
    void RecalcLayout();
    void ApplyButtonSkin();
    void RepaintAndSkinButton();
    void OnFieldCommand(UINT code, HWND from);
    // The drop button's click opens or closes the list; FALSE for other commands.
    BOOL OnDropButton(WPARAM wParam, LPARAM lParam);

    COLORREF m_crBk;

private:
    CODListBox* ListBox() { return m_DropList.GetListBox(); }
    BOOL CreateDropButton();
    BOOL CreateEdit();
    void OnSize();
    void OnPaint();
    LRESULT OnGetText(UINT message, WPARAM wParam, LPARAM lParam);

    CODComboLB m_DropList;
    CODEdit m_Edit;
    CODButton m_DropButton;
    int m_nDropWidth = 200;
    int m_nDropHeight = 200;
    kel::ODComboDropState m_State;
    int m_nButtonWidth = 20;
    int m_nFieldHeight = 20;
};
