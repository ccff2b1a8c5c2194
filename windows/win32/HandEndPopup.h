// The base of the popups that show at the end of a hand (result, score
// sheet, win declaration, award, multiple score, upgrade list): the table
// they sit on, the back buffer they paint into, their creation as hidden
// popups of the frame and the messages they all answer alike.
#pragma once

#include <afxwin.h>

#include "windows/win32/HandEndHost.h"
#include "windows/win32/HandEndPaint.h"

class CHandEndPopup : public CWnd {
public:
    // Makes the hidden popup owned by the host's frame.
    BOOL CreateHidden();
    // Paints the buffer and shows it at once.
    void Repaint();
    HDC BackDC() const { return m_Back.Dc(); }
    // A seat change makes the client another seat's player or a spectator.
    void SetOwnRole(std::int32_t seat, bool spectator)
    {
        m_Host.ownSeat = seat;
        m_Host.spectator = spectator;
    }

protected:
    // `name` is the window's name, `who` names the class in the log. A
    // derived window destroys itself in its own destructor, so that its
    // WM_DESTROY still finds all of it.
    CHandEndPopup(const HandEndHost& host, const char* name, const char* who)
        : m_Host(host), m_szName(name), m_szWho(who)
    {
    }

    // WM_CREATE once the base class took the window: 0, or -1 to refuse it.
    virtual int OnCreate() = 0;
    // Draws the whole window into the back buffer.
    virtual void Paint() = 0;
    // WM_PAINT: leaves the children out of the window's DC before the copy.
    virtual void ClipChildren(HDC /*dc*/) {}

    // The theme's bitmap, or null without a theme or such a bitmap.
    HBITMAP Bitmap(const char* name) const;

    // Creation, background and painting from the buffer.
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    HandEndHost m_Host;
    HandEndPaint::BackBuffer m_Back;

private:
    const char* m_szName;
    const char* m_szWho;
};
