/*
 * Lays out tip markup in a single run over its tokens, used once to measure and once to draw.
 * Measuring records the width and height of each line and the widest line in ODTipLines; drawing
 * reads them back to align lines, place items and return the same size. A drawing call therefore
 * belongs after a measuring call on the same text with the same lines object. Break closes a line,
 * and Finish closes the last one and then settles the percentage rules, which need the widest
 * line.
 */
#include "odctrls/controls/ODTipMarkupLayout.h"

#include <algorithm>
#include <cstdlib>

// Rounds halves away from zero: 5 x 1 / 2 gives 3 and -5 x 1 / 2 gives -3. A zero denominator or a
// result beyond 32 bits gives -1, which a caller cannot tell from a true -1.
std::int32_t ODMulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t half = std::llabs(denominator) / 2;
    if ((product < 0) != (denominator < 0))
        half = -half;
    const std::int64_t result = (product + half) / denominator;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<std::int32_t>(result);
}

namespace {

// A sum of layout distances, held to kODTipMaxExtent.
std::int32_t Held(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kODTipMaxExtent, kODTipMaxExtent));
}

// The state of one pass. It keeps references to the font, the lines and the surface, so these must
// outlive it.
class Layout
{
public:
    Layout(std::int32_t left, std::int32_t top, std::int32_t right, bool measure, const ODTipFontBase& font,
           ODTipLines& lines, ODTipMarkupSurface& surface)
        : m_Left(left), m_Top(top), m_Right(right), m_Measure(measure), m_Font(font), m_Lines(lines),
          m_Surface(surface), m_X(left), m_Y(top)
    {
        if (m_Measure) {
            m_Lines.widths.clear();
            m_Lines.heights.clear();
        }
        // One percentage sum per line: Break adds the next, so back() belongs to the current line.
        m_Percent.push_back(0);
        m_LineHeight = StartHeight();
        m_Weight = font.weight;
        m_Italic = font.italic;
        m_Underline = font.underline;
        m_StrikeOut = font.strikeOut;
    }

    void Item(const ODTipToken& token);
    ODTipSize Finish();

private:
    std::int32_t StoredHeight(std::size_t line) const
    {
        // A line that was not measured falls back to the base font's height.
        return line < m_Lines.heights.size() ? m_Lines.heights[line] : m_Font.height;
    }
    std::int32_t StoredWidth(std::size_t line) const
    {
        return line < m_Lines.widths.size() ? m_Lines.widths[line] : 0;
    }
    std::int32_t StartHeight() const { return m_Measure ? m_Font.height : StoredHeight(m_Line); }
    void StartItem();
    void Font() { m_Surface.SelectTipFont(m_Weight, m_Italic, m_Underline, m_StrikeOut); }
    void Tag(const ODTipToken& token);
    void Tab(std::uint32_t count);
    void Break(std::uint32_t count);
    void Rule(const ODTipToken& token);

    const std::int32_t m_Left, m_Top, m_Right;
    const bool m_Measure;
    const ODTipFontBase& m_Font;
    ODTipLines& m_Lines;
    ODTipMarkupSurface& m_Surface;
    std::int32_t m_X, m_Y;
    std::size_t m_Line = 0;
    std::int32_t m_LineHeight = 0;
    bool m_LineStart = true;
    int m_Align = 0;
    std::int32_t m_Widest = 0;
    std::vector<std::int32_t> m_Percent;
    std::int32_t m_Weight;
    bool m_Italic, m_Underline, m_StrikeOut;
};

void Layout::StartItem()
{
    if (!m_LineStart)
        return;
    m_LineStart = false;
    if (m_Measure)
        return;
    const std::int32_t width = StoredWidth(m_Line);
    if (m_Align == 1)
        m_X = m_Left + (m_Right - m_Left - width) / 2;
    else if (m_Align == 2)
        m_X = m_Right - width;
}

void Layout::Item(const ODTipToken& token)
{
    if (token.kind == ODTipToken::kTag) {
        Tag(token);
        return;
    }
    if (token.text.empty())
        return;
    StartItem();
    const ODTipSize size = m_Surface.TextExtent(token.text);
    if (m_Measure)
        m_LineHeight = std::max(m_LineHeight, size.cy);
    else
        m_Surface.DrawText(m_X, m_Y + m_LineHeight - m_Font.height, token.text);
    m_X = Held(std::int64_t{m_X} + size.cx);
}

void Layout::Tab(std::uint32_t count)
{
    const std::int32_t step = 4 * m_Font.aveCharWidth;
    if (step <= 0)
        return;
    std::int32_t n = static_cast<std::int32_t>(count);
    const std::int32_t offset = m_X - m_Left;
    // Between two stops, the first tab only reaches the next one. With a step of 20, two tabs from
    // offset 30 lead to 40 and then 60. A negative offset needs no extra step, since the division
    // already rounds toward zero.
    if (offset % step != 0) {
        m_X = m_Left + (offset / step + (offset > 0 ? 1 : 0)) * step;
        --n;
    }
    m_X = Held(std::int64_t{m_X} + std::int64_t{n} * step);
}

void Layout::Break(std::uint32_t count)
{
    std::int32_t height = m_LineHeight;
    if (m_Measure) {
        const std::int32_t width = m_X - m_Left;
        m_Widest = std::max(m_Widest, width);
        m_Lines.widths.push_back(width);
        m_Lines.heights.push_back(m_LineHeight);
    } else {
        height = StoredHeight(m_Line);
    }
    // A repeated break adds height but only one line record, so both passes count lines alike.
    m_Y = Held(std::int64_t{m_Y} + std::int64_t{height} * count);
    // Must come before StartHeight, which looks up the height stored for the new line.
    ++m_Line;
    m_Percent.push_back(0);
    // Drawing keeps each line's measured height, so items on later lines
    // sit where the measure put them.
    m_LineHeight = StartHeight();
    m_X = m_Left;
    m_LineStart = true;
}

void Layout::Rule(const ODTipToken& token)
{
    // Capped while still unsigned, so a huge number cannot turn negative in the cast.
    const std::int32_t n = static_cast<std::int32_t>(std::min<std::uint32_t>(token.Number(100), 100000));
    const bool percent = !token.value.empty() && token.value.back() == '%';
    if (m_Measure) {
        // A percentage has no width until the widest line is known, so it is summed apart and m_X
        // stays put.
        if (percent)
            m_Percent.back() = Held(std::int64_t{m_Percent.back()} + n);
        else
            m_X = Held(std::int64_t{m_X} + n);
        return;
    }
    // Here the percentage is of the drawing width; it matches the stored line width when right -
    // left equals the measured widest.
    const std::int32_t width = percent ? ODMulDiv(m_Right - m_Left, n, 100) : n;
    m_Surface.DrawHLine(m_X, m_X + width, m_Y + m_LineHeight / 2);
    m_X = Held(std::int64_t{m_X} + width);
}

void Layout::Tag(const ODTipToken& t)
{
    const bool open = !t.closing;
    // A repeat of 0 counts as 1, and a large one stops at kODTipMaxRepeat.
    auto count = [&t]() {
        const std::uint32_t n = t.Number(1);
        return n == 0 ? 1u : std::min(n, kODTipMaxRepeat);
    };
    if (t.Is("b")) {
        // Bold doubles the base weight up to 900: 400 gives 800, 700 gives 900. Closing returns to
        // the base, so nested bold tags all end at the first closing one.
        m_Weight = open ? std::min(m_Font.weight * 2, 900) : m_Font.weight;
        Font();
    } else if (t.Is("i")) {
        m_Italic = open;
        Font();
    } else if (t.Is("u")) {
        m_Underline = open;
        Font();
    } else if (t.Is("s")) {
        m_StrikeOut = open;
        Font();
    } else if (t.Is("br")) {
        Break(count());
    } else if (t.Is("t")) {
        Tab(count());
    } else if (t.Is("ct")) {
        m_Surface.SetTextColor(t.value.empty() ? m_Surface.TableColor(16) : t.Number(0));
    } else if (t.Is("cti")) {
        const std::uint32_t index = t.Number(16);
        // An index outside the table leaves the colour as it was.
        if (index < kODTipColorCount)
            m_Surface.SetTextColor(m_Surface.TableColor(index));
    } else if (t.Is("cb")) {
        m_Surface.SetTextBack(t.value.empty() ? m_Surface.TableColor(17) : t.Number(0), open);
    } else if (t.Is("cbi")) {
        const std::uint32_t index = t.Number(17);
        if (index < kODTipColorCount)
            m_Surface.SetTextBack(m_Surface.TableColor(index), open);
    } else if (t.Is("al") || t.Is("al_l")) {
        m_Align = 0;
    } else if (t.Is("al_c")) {
        m_Align = 1;
    } else if (t.Is("al_r")) {
        m_Align = 2;
    } else if (t.Is("hr")) {
        Rule(t);
    } else if (t.Is("img") || t.Is("ilst") || t.Is("icon") || t.Is("bmp")) {
        // The line must be aligned before the surface is given m_X. The returned width moves m_X
        // in both passes, so it has to be the same in each for the drawing to match.
        StartItem();
        const ODTipSize size = m_Surface.Image(t, m_X, m_Y, m_LineHeight, m_Measure);
        if (m_Measure)
            m_LineHeight = std::max(m_LineHeight, size.cy);
        m_X = Held(std::int64_t{m_X} + size.cx);
    }
}

ODTipSize Layout::Finish()
{
    // Records the last line even when it is empty, so text ending in a break is one line higher.
    Break(1);
    ODTipSize size;
    // Drawing gives the size the measure found: its lines start where
    // their alignment puts them, which says nothing of their widths.
    size.cx = m_Measure ? m_Widest : m_Lines.widest;
    size.cy = m_Y - m_Top;
    if (m_Measure) {
        m_Lines.widest = m_Widest;
        // Percentages widen only the stored line, for alignment, and not the tip: with a widest
        // line of 200, a 50 per cent rule adds 100 to its own line. Break has left one percentage
        // entry more than there are lines.
        for (std::size_t i = 0; i < m_Lines.widths.size() && i < m_Percent.size(); ++i)
            if (m_Percent[i] != 0)
                m_Lines.widths[i] = Held(std::int64_t{m_Lines.widths[i]} + ODMulDiv(m_Percent[i], m_Widest, 100));
    }
    return size;
}

} // namespace

ODTipSize ODLayoutTipMarkup(const char* text, std::size_t length, std::int32_t left, std::int32_t top,
                            std::int32_t right, bool measure, const ODTipFontBase& font, ODTipLines& lines,
                            ODTipMarkupSurface& surface)
{
    // Cleared before the empty-text return, so measuring empty text leaves no records of an
    // earlier tip.
    if (measure) {
        lines.widths.clear();
        lines.heights.clear();
        lines.widest = 0;
    }
    if (text == nullptr || length == 0)
        return ODTipSize();
    Layout layout(left, top, right, measure, font, lines, surface);
    ODTipMarkupReader reader(text, length);
    ODTipToken token;
    while (reader.Next(token))
        layout.Item(token);
    return layout.Finish();
}
