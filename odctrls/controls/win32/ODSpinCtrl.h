// The library's spin control: a Windows up-down control covered by two
// skinned push buttons. The native control keeps its range, position,
// buddy and notifications; a click on a button becomes a click on the
// native control at the same point. Its own copy of range and position
// refuses a step that would not move, so the parent never hears of it.
#pragma once

#include <afxcmn.h>

#include "odctrls/controls/ODSpinState.h"
#include "odctrls/controls/win32/ODButton.h"

class CODSpinCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(CODSpinCtrl)

public:
    static constexpr UINT kFirstButtonId = 100;
    static constexpr UINT kSecondButtonId = 101;

    CODSpinCtrl() = default;
    ~CODSpinCtrl() override = default;

    // Takes the native control's buddy, style, range and position again.
    virtual void Init();
    // Returns the previous setting.
    BYTE EnableOwnHandling(BYTE bOwn);
    // 0 the first button ("<"), 1 the second (">"), else null.
    CODButton* GetButton(int nIndex);

    const ODSpinState& State() const { return m_State; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The two halves of the client rect: left and right with UDS_HORZ, else
    // top and bottom.
    void ButtonRects(CRect* first, CRect* second) const;
    void PlaceButtons();
    void ForwardClick();

    CODButton m_First;
    CODButton m_Second;
    HWND m_hBuddy = nullptr;
    ODSpinState m_State;
};
