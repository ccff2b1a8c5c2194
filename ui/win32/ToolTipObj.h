// The application's one tooltip: a raw Win32 popup of its own class that
// shows a rounded grey box with a pointer 500 ms after the mouse rests on
// a registered tool, and hides after 6 s, on a button press or off every
// tool. Windows register whole-window or rectangle tools with a text, a
// bitmap or both, given here or asked from a notify window.
#pragma once

#include <windows.h>

#include "base/win32/GdiHandles.h"
#include "ui/ToolTipModel.h"

class CToolTipObj
{
public:
    static constexpr UINT_PTR kShowTimer = 1;
    static constexpr UINT_PTR kHideTimer = 2;

    CToolTipObj();
    ~CToolTipObj();
    CToolTipObj(const CToolTipObj&) = delete;
    CToolTipObj& operator=(const CToolTipObj&) = delete;

    BOOL Create(HWND hParent, HFONT hFont);
    HWND GetSafeHwnd() const { return m_hWnd; }

    void AddTool(HWND hWnd, const char* text, HWND hNotify = nullptr);
    void AddImageTool(HWND hWnd, HBITMAP hBitmap, HWND hNotify = nullptr);
    void AddTextImageTool(HWND hWnd, const char* text, HBITMAP hBitmap, int placement, HWND hNotify = nullptr);
    void UpdateTool(HWND hWnd, int id, const RECT* rc, const char* text, HWND hNotify = nullptr);
    void SetToolRect(HWND hWnd, int id, const RECT* rc, HBITMAP hBitmap, HWND hNotify = nullptr);
    void SetRectTextImageTool(HWND hWnd, int id, const RECT* rc, const char* text, HBITMAP hBitmap, int placement,
                              HWND hNotify = nullptr);
    // Writes a whole record: the way a notify window makes its rectangle
    // one it is asked for (area kind 2).
    void SetTool(const TOOLOBJINFO& tool) { m_Tools.SetTool(tool); }
    void RemoveTool(HWND hWnd, int id);
    void RelayEvent(const MSG* pMsg);
    void ShowTextAt(HWND hWnd, const char* text, HWND hNotify, int x, int y);
    void ShowImageAt(HWND hWnd, HBITMAP hBitmap, HWND hNotify, int x, int y);

    // The text of the tool being shown (empty when hidden), for tests.
    const std::string& ShownText() const { return m_Current.strText; }
    BOOL IsShown() const { return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd); }
    const kel::ToolRegistry& Tools() const { return m_Tools; }

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Show(const TOOLOBJINFO& tool, POINT screen);
    void Paint(HDC dc);
    void HideWindow();

    HWND m_hParent = nullptr;
    HFONT m_hFont = nullptr;
    HWND m_hDesktop = nullptr;
    HWND m_hWnd = nullptr;
    kel::ToolRegistry m_Tools;
    TOOLOBJINFO m_Current;
    kel::ToolTipMotion m_Motion;
    int m_nShowDelay = kel::kToolTipShowDelay;
    int m_nHideDelay = kel::kToolTipHideDelay;
    kel::ToolTipBox m_Box;
    kel::BrushHandle m_FrameBrush;
    kel::BrushHandle m_FillBrush;
    COLORREF m_crText = 0;
    bool m_bClassRegistered = false;
};
