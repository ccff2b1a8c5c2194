// The edit's painting through a buffer: the background (a colour, the skin's
// picture or the parent's pixels), the text with its selection band or the
// password pictures, the inverted caret and the frame.
#include "odctrls/controls/win32/ODEdit.h"

#include <cstdlib>
#include <string>

#include "odctrls/controls/win32/ODEditDcMeasurer.h"
#include "odctrls/paint/win32/ODBufferDC.h"

// The password pictures need three things at once: the password style, the setting switched on and
// a picture that loaded. If one is lacking, DrawPlainText draws what the model's ShownText gives.
void CODEdit::DrawText(CDC* pDC, const RECT* rect)
{
    if (m_Model.HasStyle(kel::kEditPassword) && m_UsePwdImg.Get() && !m_PwdImage.IsEmpty())
        DrawContent(pDC, rect);
    else
        DrawPlainText(pDC, rect);
}

void CODEdit::DrawBorder(CDC* pDC, const RECT* rect)
{
    CODFrameSkin::Paint(pDC, rect);
}

void CODEdit::DrawBackground(CDC* pDC, const RECT* rect)
{
    const bool enabled = ::IsWindowEnabled(GetSafeHwnd()) != FALSE;
    // Mode 2 needs a parent window and mode 1 a loaded picture. When the need is not met, as for
    // other mode values, the solid fill below is used.
    if (m_BkMode.Get() == 2 && ::GetParent(GetSafeHwnd()) != nullptr) {
        m_Background.Draw(GetSafeHwnd(), pDC, *rect);
    } else if (m_BkMode.Get() == 1 && !m_BkImage.IsEmpty()) {
        m_BkImage.Draw(pDC, rect, enabled ? 0 : 1);
    } else {
        pDC->FillSolidRect(rect, enabled ? m_Bkgnd.Get() : m_DisableBkgnd.Get());
    }
}

namespace {

// The inverted caret line from (x, top) down by height.
void DrawCaretLine(HDC dc, int x, int top, int height, int width, COLORREF color)
{
    kel::PenHandle pen;
    pen.Reset(::CreatePen(PS_SOLID, width, color));
    kel::SelectGuard select(dc, pen.Get());
    // R2_NOT inverts the pixels under the line and ignores the pen's colour, so only the pen's
    // width matters here. LineTo leaves out its end point: with top 3 and height 14 a one-pixel
    // line covers rows 3 to 16.
    const int rop = ::SetROP2(dc, R2_NOT);
    ::MoveToEx(dc, x, top, nullptr);
    ::LineTo(dc, x, top + height);
    ::SetROP2(dc, rop);
}

} // namespace

void CODEdit::DrawPlainText(CDC* pDC, const RECT* rect)
{
    const HDC dc = pDC->GetSafeHdc();
    const bool enabled = ::IsWindowEnabled(GetSafeHwnd()) != FALSE;
    const COLORREF textColor = enabled ? m_TextColor.Get() : m_DisableText.Get();
    kel::SelectGuard font(dc, m_hFont.Get());
    kel::DcColorsGuard colors(dc);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColor);
    // The measurer reads widths with the font selected above, and the model needs the loan for
    // PrefixWidth below. Both are declared after the font guard, so the loan ends before the font
    // leaves the DC.
    kel::ODEditDcMeasurer measurer(dc);
    kel::ODEditMeasurerLoan lend(m_Model, measurer);
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    // Centres the line: a 20-pixel rectangle and a 14-pixel font put it 3 below the top. A font
    // taller than the rectangle gives a negative offset and overhangs both edges.
    const int y = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
    // Scrolling moves the origin left: with left 1, inset 2 and scroll 30 the text starts at -27.
    const int x0 = rect->left + m_Model.Inset() - m_Model.Scroll();
    const std::string shown = m_Model.ShownText();
    // Draws one piece in the DC's current colours and returns its width, from which the next piece
    // is placed. An empty piece draws nothing and measures 0.
    auto out = [&](int x, std::size_t from, std::size_t count) {
        if (count > 0)
            ::TextOutA(dc, x, y, shown.data() + from, static_cast<int>(count));
        return measurer.TextWidth(std::string_view(shown).substr(from, count));
    };
    if (!m_Model.HasSelection()) {
        out(x0, 0, shown.size());
    } else {
        // The line is drawn in three pieces. For "abcdef" with start 2 and length 3 they are "ab",
        // "cde" and "f". Only the middle one is drawn OPAQUE, so that the selection colour fills
        // the cells behind its glyphs.
        const auto start = static_cast<std::size_t>(m_Model.SelStart());
        const auto count = static_cast<std::size_t>(std::abs(m_Model.SelLength()));
        const int cx1 = out(x0, 0, start);
        ::SetBkColor(dc, m_SelBkgnd.Get());
        ::SetTextColor(dc, m_SelText.Get());
        ::SetBkMode(dc, OPAQUE);
        const int cx2 = out(x0 + cx1, start, count);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColor);
        out(x0 + cx1 + cx2, start + count, shown.size() - start - count);
    }
    if (m_Model.CaretShown() && m_bFocused) {
        // The caret comes after the text because it inverts what is already there. Its x uses the
        // same inset and scroll as x0, so both move together.
        const int x = rect->left + m_Model.Inset() + m_Model.PrefixWidth(m_Model.Caret()) - m_Model.Scroll();
        DrawCaretLine(dc, x, y, tm.tmHeight, m_CaretWidth.Get(), m_Caret.Get());
    }
    ::SetBkMode(dc, mode);
}

void CODEdit::DrawContent(CDC* pDC, const RECT* rect)
{
    const HDC dc = pDC->GetSafeHdc();
    const SIZE image = m_PwdImage.GetSize();
    const int p = kImageGap;
    const int cell = PasswordCell();
    const int x0 = rect->left + m_Model.Inset() - m_Model.Scroll();
    // y0 and y1 bound the selection band, which reaches two gaps beyond the picture on both sides.
    // A picture 10 high in a rectangle from 0 to 20 lies at 5 to 15, and the band at 3 to 17.
    const int y0 = rect->top + (rect->bottom - rect->top - image.cy) / 2 - 2 * p;
    const int y1 = y0 + image.cy + 4 * p;
    auto drawCell = [&](int i) {
        // The cell's left edge keeps room for the caret, which is drawn at a multiple of cell.
        // With x0 0, cell 12 and caret width 1, picture 1 spans 14 to 23.
        const RECT at{x0 + i * cell + m_CaretWidth.Get() + p, y0 + 2 * p, x0 + (i + 1) * cell - p, y1 - 2 * p};
        m_PwdImage.Draw(pDC, &at, 0);
    };
    for (int i = 0; i < m_Model.Length(); ++i)
        drawCell(i);
    if (m_Model.HasSelection()) {
        const int first = m_Model.SelStart();
        const int last = first + std::abs(m_Model.SelLength());
        const RECT band{x0 + first * cell, y0, x0 + last * cell, y1};
        // The fill covers the pictures already drawn in the band, so those cells are drawn again
        // on top of it.
        pDC->FillSolidRect(&band, m_SelBkgnd.Get());
        for (int i = first; i < last; ++i)
            drawCell(i);
    }
    if (m_Model.CaretShown() && m_bFocused) {
        // The font is selected only for its metrics, which give the caret the same height and
        // position as in DrawPlainText.
        kel::SelectGuard font(dc, m_hFont.Get());
        TEXTMETRICA tm{};
        ::GetTextMetricsA(dc, &tm);
        const int y = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
        DrawCaretLine(dc, x0 + m_Model.Caret() * cell, y, tm.tmHeight, m_CaretWidth.Get(), m_Caret.Get());
    }
}

void CODEdit::PaintWindow()
{
    // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    {
        RECT client;
        ::GetClientRect(GetSafeHwnd(), &client);
        // The inner braces end the buffer's life before EndPaint, while dc is still valid.
        CODBufferDC buffer(CDC::FromHandle(dc), &client);
        RECT inner = InnerRect();
        // Background and text keep to the inner rectangle; the frame goes last and takes the whole
        // client area.
        DrawBackground(&buffer, &inner);
        DrawText(&buffer, &inner);
        DrawBorder(&buffer, &client);
    }
    ::EndPaint(GetSafeHwnd(), &ps);
}
