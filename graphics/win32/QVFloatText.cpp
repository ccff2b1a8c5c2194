/*
 * Animates a line of text over a window. Start measures the text, prepares the box bitmap and GDI
 * objects and places the first rectangle; each Step moves that rectangle and invalidates the area
 * it touches; Draw, called from the owner's painting, composes the box in memory and blends it
 * onto the window. The frame number ties them together, as both position and opacity are derived
 * from it. Until Start succeeds, and again after the last frame, the object counts as done and
 * draws nothing.
 */
#include "graphics/win32/QVFloatText.h"

#include "base/win32/RectConvert.h"

using namespace kel;

CQVFloatText::CQVFloatText()
    : m_Pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))), m_Brush(CreateSolidBrush(RGB(0, 0, 0)))
{
}

CQVFloatText::~CQVFloatText() = default;

int CQVFloatText::Start(const char* text, HWND owner, int topPercent, int startPercent, int centreX, int durationMs,
                        HFONT font, COLORREF textColor, COLORREF boxColor)
{
    if (!text || !*text || !owner || !IsWindow(owner)) return 0;
    RECT client{};
    GetClientRect(owner, &client);
    const int clientW = client.right - client.left, clientH = client.bottom - client.top;

    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof(lf), &lf)) GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    FontHandle newFont(CreateFontIndirectA(&lf));
    if (!newFont) return 0;

    // Measure the text's outline in a fresh memory DC, which then holds the
    // box.
    WindowDC ownerDC(owner);
    // New objects are built in locals up to the last point of failure, so a refused call leaves a
    // running animation intact.
    BitmapDC boxDC;
    if (!boxDC.Open(ownerDC.Get())) return 0;
    HDC mem = boxDC.Get();
    const int textLen = static_cast<int>(std::string(text).size());
    RECT bounds{};
    {
        SelectGuard selFont(mem, newFont.Get());
        SetBkColor(mem, boxColor);
        SetTextColor(mem, textColor);
        const int oldMode = SetBkMode(mem, OPAQUE);
        // Text output between BeginPath and EndPath is recorded, not painted; the region made from
        // it gives the bounds.
        BeginPath(mem);
        TextOutA(mem, 0, 0, text, textLen);
        EndPath(mem);
        RegionHandle rgn(PathToRegion(mem));
        const bool ok = rgn && GetRgnBox(rgn.Get(), &bounds) != NULLREGION;
        SetBkMode(mem, oldMode);
        if (!ok) return 0;
    }
    // The 6 extra pixels make room for the 3-pixel inset at which Draw puts the text: an outline
    // from 2 to 102 gives a box 106 wide.
    QVRect box{bounds.left, bounds.top, bounds.right + 6, bounds.bottom + 6};
    // Compatible with the owner's DC: a memory DC would give a monochrome box.
    if (!boxDC.Hold(BitmapHandle(CreateCompatibleBitmap(ownerDC.Get(), box.Width(), box.Height())))) return 0;

    // Accepted: the previous run's objects give way to the new ones.
    m_Box = std::move(boxDC);
    m_Font = std::move(newFont);
    m_Pen.Reset(CreatePen(PS_SOLID, 1, boxColor));
    m_Brush.Reset(CreateSolidBrush(boxColor));
    m_strText = text;
    m_hOwner = owner;
    m_crText = textColor;
    m_crBox = boxColor;
    m_Motion = FloatTextMotion::Make(clientH, topPercent, startPercent, durationMs);
    const int cx = centreX ? centreX : clientW / 2;
    // The box keeps the outline's own offset from the text origin.
    const QVRect placed = MakeRect(box.left + cx - box.Width() / 2, box.top + m_Motion.StartTop(clientH), box.Width(),
                                   box.Height());
    m_rcStart = m_rcPrevious = m_rcCurrent = ToWinRect(placed);
    m_nFrame = 0;
    m_bDone = false;
    m_rcInvalid = ToWinRect(Union(ToQVRect(m_rcCurrent), ToQVRect(m_rcPrevious)));
    InvalidateRect(m_hOwner, &m_rcInvalid, TRUE);
    return 1;
}

int CQVFloatText::Step()
{
    if (m_bDone) return 0;
    ++m_nFrame;
    if (m_nFrame > m_Motion.frames) {
        m_bDone = true;
        return 0;
    }
    // The position is computed from the start rectangle and not from the previous one, so rounding
    // does not add up over the frames.
    m_rcCurrent = ToWinRect(m_Motion.AtFrame(ToQVRect(m_rcStart), m_nFrame));
    // The union covers the old place too, so the window repaints what the box has just left.
    m_rcInvalid = ToWinRect(Union(ToQVRect(m_rcPrevious), ToQVRect(m_rcCurrent)));
    if (m_hOwner) InvalidateRect(m_hOwner, &m_rcInvalid, TRUE);
    m_rcPrevious = m_rcCurrent;
    return 1;
}

void CQVFloatText::Draw(HDC paintDC)
{
    HDC mem = m_Box.Get();
    if (m_bDone || !paintDC || !mem) return;
    const int w = m_rcCurrent.right - m_rcCurrent.left, h = m_rcCurrent.bottom - m_rcCurrent.top;
    // The window's own pixels go into the box first. The corners outside the rounded rectangle
    // then blend the background with itself and stay invisible.
    BitBlt(mem, 0, 0, w, h, paintDC, m_rcCurrent.left, m_rcCurrent.top, SRCCOPY);
    {
        SelectGuard selPen(mem, m_Pen.Get()), selBrush(mem, m_Brush.Get());
        RoundRect(mem, 0, 0, w, h, 14, 14);
        SetBkColor(mem, m_crBox);
        SetTextColor(mem, m_crText);
        SelectGuard selFont(mem, m_Font.Get());
        TextOutA(mem, 3, 3, m_strText.c_str(), static_cast<int>(m_strText.size()));
    }
    m_Blend.SourceConstantAlpha = m_Motion.AlphaAt(m_nFrame);
    AlphaBlend(paintDC, m_rcCurrent.left, m_rcCurrent.top, w, h, mem, 0, 0, w, h, m_Blend);
}

int CQVFloatText::IsClearOfStart() const
{
    if (m_bDone) return 1;
    // The kel:: prefix is needed: inside the class the bare name would find this method instead of
    // the free function.
    return kel::IsClearOfStart(ToQVRect(m_rcStart), ToQVRect(m_rcCurrent)) ? 1 : 0;
}
