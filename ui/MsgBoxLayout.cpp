/*
 * Turns measured sizes into rectangles; the text control is reached only through the flowText
 * callback. LayOutMsgBox works on its own copy of the metrics, fits the text size to the bounds
 * and hands it to Arrange, which places icon and text, then input field, button row and countdown.
 * Arrange may run twice: the first pass shows how far the box is too tall, the second places the
 * shortened text. SplitMessageLines is separate from this and only cuts a string.
 */
#include "ui/MsgBoxLayout.h"

#include <algorithm>

#include "base/GbkText.h"

namespace kel {

std::vector<std::string> SplitMessageLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            const char pair = c == '\r' ? '\n' : '\r';
            // Only the opposite character completes a pair, so "\n\n" stays two breaks and gives
            // an empty line between them.
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
            lines.push_back(line);
            line.clear();
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            ++i;
            lines.push_back(line);
            line.clear();
        } else {
            // A double-byte character is kept whole: its trail byte may be
            // a backslash.
            line += c;
            if (kel::GbkCharBytes(text.data(), i, text.size()) == 2)
                line += text[++i];
        }
    }
    // The rest after the last break is added even when empty: "a" followed by LF gives "a" and "".
    lines.push_back(line);
    return lines;
}

int MsgBoxMinWidth(int buttonWidth, int buttonCount)
{
    // Each button counts with a gap of 10; 54 is 32 on either side less the gap that the last
    // button does not need. Two buttons of 80 give 90 * 2 + 54 = 234, which is 32 + 80 + 10 + 80 +
    // 32.
    return (buttonWidth + 10) * buttonCount + 54;
}

namespace {

constexpr int kMargin = 8;

bool HasIcon(const MsgBoxMetrics& m)
{
    return m.iconWidth > 0 && m.iconHeight > 0;
}

// The places for the text's size as the metrics give it; the text box is
// `extraTextWidth` wider than the text (room for its scroll bar).
MsgBoxPlaces Arrange(const MsgBoxMetrics& m, int extraTextWidth)
{
    MsgBoxPlaces p;
    const int ox = m.origin.left;
    const int oy = m.origin.top;
    const bool hasIcon = HasIcon(m);

    p.icon = hasIcon ? MakeRect(ox + kMargin, oy + kMargin, m.iconWidth, m.iconHeight) : QVRect{};
    const int textLeft = hasIcon ? p.icon.right + kMargin : ox + kMargin;
    p.text = QVRect{textLeft, oy + kMargin, textLeft + m.textWidth + extraTextWidth, oy + m.textHeight + 10};
    // The row starts 16 below the text box, whose bottom is at textHeight + 10.
    int rowTop = oy + m.textHeight + 26;
    if (hasIcon) {
        const int textH = p.text.Height();
        // The lower of icon and text is centred on the other. With an icon 32 high and text of 16,
        // the box is 18 high and moves down 7, and the row starts below the icon at 48 instead of
        // 42.
        if (m.iconHeight > textH) {
            const int down = (m.iconHeight - textH) / 2;
            p.text.top += down;
            p.text.bottom += down;
            rowTop = p.icon.bottom + kMargin;
        } else {
            const int down = (textH - m.iconHeight) / 2;
            p.icon.top += down;
            p.icon.bottom += down;
        }
    }
    p.contentWidth = std::max(p.text.right + kMargin - ox, MsgBoxMinWidth(m.buttonWidth, m.buttonCount));
    // The field takes the text's width, so it comes after the text's final position; the row then
    // moves down by the field's height and a margin.
    if (m.input) {
        p.input = MakeRect(p.text.left, p.text.bottom + 4, p.text.Width(), m.buttonHeight);
        rowTop += m.buttonHeight + kMargin;
    }
    p.contentHeight = rowTop - oy + m.buttonHeight + kMargin;

    // Centres the row; the 32 is the side space counted in MsgBoxMinWidth, and the two must change
    // together.
    int x = ox + (p.contentWidth - MsgBoxMinWidth(m.buttonWidth, m.buttonCount)) / 2 + 32;
    for (int i = 0; i < m.buttonCount && i < 3; ++i) {
        p.buttons[i] = MakeRect(x, rowTop, m.buttonWidth, m.buttonHeight);
        x += m.buttonWidth + 10;
    }
    // Clamped so that the index stays within the three buttons, even for a count of 0 or above 3.
    const int last = std::min(std::max(m.buttonCount, 1), 3) - 1;
    const int spaceLeft = p.buttons[last].right;
    const int spaceRight = ox + p.contentWidth;
    p.countdown = MakeRect(spaceLeft + (spaceRight - spaceLeft - m.countdownWidth) / 2,
                           rowTop + (m.buttonHeight - m.countdownHeight) / 2, m.countdownWidth, m.countdownHeight);
    return p;
}

} // namespace

MsgBoxPlaces LayOutMsgBox(const MsgBoxMetrics& in)
{
    MsgBoxMetrics m = in;
    // Without a width bound or flowText the height bound is not applied either.
    if (m.maxWidth <= 0 || !m.flowText)
        return Arrange(m, 0);
    const int textLeft = HasIcon(m) ? kMargin + m.iconWidth + kMargin : kMargin;
    // At least 1, so flowText is not asked for a zero or negative width.
    const int widest = std::max(m.maxWidth - textLeft - kMargin, 1);
    if (m.textWidth > widest) {
        const HyperSize wrapped = m.flowText(widest);
        m.textWidth = wrapped.width;
        m.textHeight = wrapped.height;
    }
    MsgBoxPlaces p = Arrange(m, 0);
    const int over = p.contentHeight - m.maxHeight;
    if (m.maxHeight <= 0 || over <= 0 || m.lineHeight <= 0)
        return p;
    // Too tall: whole lines that fit, with a scroll bar beside them that
    // the text makes room for.
    if (m.textWidth + m.scrollWidth > widest)
        m.textWidth = m.flowText(std::max(widest - m.scrollWidth, 1)).width;
    const int step = m.lineHeight + 2;
    // Rounded down to whole lines: a text height of 200 that is 50 over, with lines of 18, keeps
    // 150 / 18 = 8 lines, or 144. One line stays even when that is still too tall.
    m.textHeight = std::max((m.textHeight - over) / step, 1) * step;
    p = Arrange(m, m.scrollWidth);
    p.textScrolls = true;
    return p;
}

} // namespace kel
