#pragma once
// One line of text that rises over a window in a translucent rounded box
// and fades out. The owner calls Step every 100 ms and Draw while painting.
// An object may be started again after it finished; the GDI objects of the
// previous run are released then.

#include <windows.h>

#include <string>

#include "graphics/FloatTextMotion.h"
#include "base/win32/GdiHandles.h"

class CQVFloatText {
public:
    CQVFloatText();
    virtual ~CQVFloatText();
    CQVFloatText(const CQVFloatText&) = delete;
    CQVFloatText& operator=(const CQVFloatText&) = delete;

    // Zero numbers take their defaults (top 20 %, start 70 %, centre at half
    // the client width, 3000 ms). 0 for an empty text, a missing owner or a
    // text that gives no outline; the object then stays as it was.
    int Start(const char* text, HWND owner, int topPercent, int startPercent, int centreX, int durationMs, HFONT font,
              COLORREF textColor, COLORREF boxColor);
    int Step();
    void Draw(HDC paintDC);
    int IsClearOfStart() const;

    bool IsDone() const { return m_bDone; }
    int GetFrames() const { return m_Motion.frames; }
    int GetFrame() const { return m_nFrame; }
    const RECT& GetCurrentRect() const { return m_rcCurrent; }
    const RECT& GetStartRect() const { return m_rcStart; }
    BYTE GetAlpha() const { return m_Motion.AlphaAt(m_nFrame); }

private:
    std::string m_strText;
    bool m_bDone = true;
    RECT m_rcInvalid{};
    RECT m_rcCurrent{};
    RECT m_rcPrevious{};
    RECT m_rcStart{};
    HWND m_hOwner = nullptr;
    kel::FloatTextMotion m_Motion;
    int m_nFrame = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBox = 0;
    kel::FontHandle m_Font;
    kel::PenHandle m_Pen;
    kel::BrushHandle m_Brush;
    kel::BitmapDC m_Box;
    BLENDFUNCTION m_Blend{AC_SRC_OVER, 0, 128, 0};
};
