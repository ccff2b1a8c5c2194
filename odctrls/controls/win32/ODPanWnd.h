// The middle-button pan window: a small round top-most window over the
// point where panning starts. It holds the mouse while it lives, eats the
// keys and buttons that end the pan, and goes away on its next timer tick
// once the pan has ended. A scroll control that owns one loses it then.
#pragma once

#include <afxwin.h>

class CODScrollCtrl;

class CODPanWnd : public CWnd
{
public:
    static constexpr UINT_PTR kTimerId = 0xE000;
    static constexpr UINT kTimerMs = 50;
    static constexpr int kSize = 32;

    // start: the point in the owner's client coordinates.
    explicit CODPanWnd(POINT start);
    ~CODPanWnd() override = default;

    // Makes the window over the start point, owned by the owner's window,
    // and takes the mouse. A scroll control as owner takes this object over:
    // it is deleted when the window goes.
    BOOL Create(CWnd* pOwner);
    // A cursor of the program's resources, else a system cursor
    // (IDC_SIZEALL until one is set).
    void SetCursorId(int id);
    int GetCursorId() const { return m_nCursorId; }
    HCURSOR PanCursor() const { return m_hCursor; }
    BOOL IsEnding() const { return m_bEnd; }
    // The start point in screen coordinates, and the rectangle around it
    // that a middle-button release may happen in without ending the pan.
    POINT GetStartPoint() const { return m_ptStart; }
    RECT GetStartRect() const { return m_rcStart; }
    // The owning scroll control is going: it deletes this object itself.
    void ForgetOwner() { m_pOwner = nullptr; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    RECT m_rcStart{};
    POINT m_ptStart{};
    BOOL m_bEnd = FALSE;
    int m_nCursorId = 0;
    HCURSOR m_hCursor = nullptr;
    CODScrollCtrl* m_pOwner = nullptr;
};
