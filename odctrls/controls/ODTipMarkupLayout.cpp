#include "odctrls/controls/ODTipMarkupLayout.h"

#include <algorithm>
#include <cstdlib>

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

class Layout
{
public:
    Layout(std::int32_t left, std::int32_t top, std::int32_t right, bool measure, const ODTipFontBase& font,
           ODTipLines& lines, ODTipMarkupSurface& surface)
        : m_left(left), m_top(top), m_right(right), m_measure(measure), m_font(font), m_lines(lines),
          m_surface(surface), m_x(left), m_y(top)
    {
        if (m_measure) {
            m_lines.widths.clear();
            m_lines.heights.clear();
        }
        m_percent.push_back(0);
        m_lineHeight = StartHeight();
        m_weight = font.weight;
        m_italic = font.italic;
        m_underline = font.underline;
        m_strikeOut = font.strikeOut;
    }

    void Item(const ODTipToken& token);
    ODTipSize Finish();

private:
    std::int32_t StoredHeight(std::size_t line) const
    {
        return line < m_lines.heights.size() ? m_lines.heights[line] : m_font.height;
    }
    std::int32_t StoredWidth(std::size_t line) const
    {
        return line < m_lines.widths.size() ? m_lines.widths[line] : 0;
    }
    std::int32_t StartHeight() const { return m_measure ? m_font.height : StoredHeight(m_line); }
    void StartItem();
    void Font() { m_surface.SelectFont(m_weight, m_italic, m_underline, m_strikeOut); }
    void Tag(const ODTipToken& token);
    void Tab(std::uint32_t count);
    void Break(std::uint32_t count);
    void Rule(const ODTipToken& token);

    const std::int32_t m_left, m_top, m_right;
    const bool m_measure;
    const ODTipFontBase& m_font;
    ODTipLines& m_lines;
    ODTipMarkupSurface& m_surface;
    std::int32_t m_x, m_y;
    std::size_t m_line = 0;
    std::int32_t m_lineHeight = 0;
    bool m_lineStart = true;
    int m_align = 0;
    std::int32_t m_widest = 0;
    std::vector<std::int32_t> m_percent;
    std::int32_t m_weight;
    bool m_italic, m_underline, m_strikeOut;
};

void Layout::StartItem()
{
    if (!m_lineStart)
        return;
    m_lineStart = false;
    if (m_measure)
        return;
    const std::int32_t width = StoredWidth(m_line);
    if (m_align == 1)
        m_x = m_left + (m_right - m_left - width) / 2;
    else if (m_align == 2)
        m_x = m_right - width;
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
    const ODTipSize size = m_surface.TextExtent(token.text);
    if (m_measure)
        m_lineHeight = std::max(m_lineHeight, size.cy);
    else
        m_surface.DrawText(m_x, m_y + m_lineHeight - m_font.height, token.text);
    m_x = Held(std::int64_t{m_x} + size.cx);
}

void Layout::Tab(std::uint32_t count)
{
    const std::int32_t step = 4 * m_font.aveCharWidth;
    if (step <= 0)
        return;
    std::int32_t n = static_cast<std::int32_t>(count);
    const std::int32_t offset = m_x - m_left;
    if (offset % step != 0) {
        m_x = m_left + (offset / step + (offset > 0 ? 1 : 0)) * step;
        --n;
    }
    m_x = Held(std::int64_t{m_x} + std::int64_t{n} * step);
}

void Layout::Break(std::uint32_t count)
{
    std::int32_t height = m_lineHeight;
    const std::int32_t width = m_x - m_left;
    m_widest = std::max(m_widest, width);
    if (m_measure) {
        m_lines.widths.push_back(width);
        m_lines.heights.push_back(m_lineHeight);
    } else {
        height = StoredHeight(m_line);
    }
    m_y = Held(std::int64_t{m_y} + std::int64_t{height} * count);
    ++m_line;
    m_percent.push_back(0);
    // Drawing keeps each line's measured height, so items on later lines
    // sit where the measure put them.
    m_lineHeight = StartHeight();
    m_x = m_left;
    m_lineStart = true;
}

void Layout::Rule(const ODTipToken& token)
{
    const std::int32_t n = static_cast<std::int32_t>(std::min<std::uint32_t>(token.Number(100), 100000));
    const bool percent = !token.value.empty() && token.value.back() == '%';
    if (m_measure) {
        if (percent)
            m_percent.back() = Held(std::int64_t{m_percent.back()} + n);
        else
            m_x = Held(std::int64_t{m_x} + n);
        return;
    }
    const std::int32_t width = percent ? ODMulDiv(m_right - m_left, n, 100) : n;
    m_surface.DrawHLine(m_x, m_x + width, m_y + m_lineHeight / 2);
    m_x = Held(std::int64_t{m_x} + width);
}

void Layout::Tag(const ODTipToken& t)
{
    const bool open = !t.closing;
    auto count = [&t]() {
        const std::uint32_t n = t.Number(1);
        return n == 0 ? 1u : std::min(n, kODTipMaxRepeat);
    };
    if (t.Is("b")) {
        m_weight = open ? std::min(m_font.weight * 2, 900) : m_font.weight;
        Font();
    } else if (t.Is("i")) {
        m_italic = open;
        Font();
    } else if (t.Is("u")) {
        m_underline = open;
        Font();
    } else if (t.Is("s")) {
        m_strikeOut = open;
        Font();
    } else if (t.Is("br")) {
        Break(count());
    } else if (t.Is("t")) {
        Tab(count());
    } else if (t.Is("ct")) {
        m_surface.SetTextColor(t.value.empty() ? m_surface.TableColor(16) : t.Number(0));
    } else if (t.Is("cti")) {
        const std::uint32_t index = t.Number(16);
        if (index < kODTipColorCount)
            m_surface.SetTextColor(m_surface.TableColor(index));
    } else if (t.Is("cb")) {
        m_surface.SetTextBack(t.value.empty() ? m_surface.TableColor(17) : t.Number(0), open);
    } else if (t.Is("cbi")) {
        const std::uint32_t index = t.Number(17);
        if (index < kODTipColorCount)
            m_surface.SetTextBack(m_surface.TableColor(index), open);
    } else if (t.Is("al") || t.Is("al_l")) {
        m_align = 0;
    } else if (t.Is("al_c")) {
        m_align = 1;
    } else if (t.Is("al_r")) {
        m_align = 2;
    } else if (t.Is("hr")) {
        Rule(t);
    } else if (t.Is("img") || t.Is("ilst") || t.Is("icon") || t.Is("bmp")) {
        StartItem();
        const ODTipSize size = m_surface.Image(t, m_x, m_y, m_lineHeight, m_measure);
        if (m_measure)
            m_lineHeight = std::max(m_lineHeight, size.cy);
        m_x = Held(std::int64_t{m_x} + size.cx);
    }
}

ODTipSize Layout::Finish()
{
    Break(1);
    ODTipSize size;
    size.cx = m_widest;
    size.cy = m_y - m_top;
    if (m_measure) {
        for (std::size_t i = 0; i < m_lines.widths.size() && i < m_percent.size(); ++i)
            if (m_percent[i] != 0)
                m_lines.widths[i] = Held(std::int64_t{m_lines.widths[i]} + ODMulDiv(m_percent[i], m_widest, 100));
    }
    return size;
}

} // namespace

ODTipSize ODLayoutTipMarkup(const char* text, std::size_t length, std::int32_t left, std::int32_t top,
                            std::int32_t right, bool measure, const ODTipFontBase& font, ODTipLines& lines,
                            ODTipMarkupSurface& surface)
{
    if (measure) {
        lines.widths.clear();
        lines.heights.clear();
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
