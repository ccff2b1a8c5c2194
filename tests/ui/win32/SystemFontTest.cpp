// The Chinese text of the client's windows, drawn with 宋体 at every size
// the themes and windows ask for: each glyph is whole, its top strokes
// inked, and it lies inside the text cell the font reports, so a text
// rectangle one cell high shows all of it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 48;
constexpr int kTop = 12;

// The ink of one text drawn black on white: a row of flags a pixel row.
struct Ink
{
    std::vector<std::vector<bool>> rows;
    int cellHeight = 0;

    int FirstRow() const
    {
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (bool b : rows[y])
                if (b)
                    return static_cast<int>(y);
        return -1;
    }
    int LastRow() const
    {
        for (std::size_t y = rows.size(); y-- > 0;)
            for (bool b : rows[y])
                if (b)
                    return static_cast<int>(y);
        return -1;
    }
    // The longest run of inked pixels on a row.
    int LongestRun(int y) const
    {
        int best = 0, run = 0;
        for (bool b : rows[static_cast<std::size_t>(y)]) {
            run = b ? run + 1 : 0;
            best = run > best ? run : best;
        }
        return best;
    }
    int InkWidth() const
    {
        int left = kWidth, right = -1;
        for (const auto& row : rows)
            for (int x = 0; x < kWidth; ++x)
                if (row[static_cast<std::size_t>(x)]) {
                    left = x < left ? x : left;
                    right = x > right ? x : right;
                }
        return right < left ? 0 : right - left + 1;
    }
};

// Draws text with DrawText at kTop into a rectangle clipped to the font's
// cell (clipToCell) or into the whole picture.
Ink Draw(int height, const char* text, bool clipToCell)
{
    Ink ink;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP picture = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
    if (picture != nullptr && font != nullptr) {
        HGDIOBJ oldPicture = ::SelectObject(dc, picture);
        HGDIOBJ oldFont = ::SelectObject(dc, font);
        RECT all = {0, 0, kWidth, kHeight};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        TEXTMETRICA metrics = {};
        ::GetTextMetricsA(dc, &metrics);
        ink.cellHeight = metrics.tmHeight;
        RECT rc = {2, kTop, kWidth, clipToCell ? kTop + metrics.tmHeight : kHeight};
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::DrawTextA(dc, text, -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
        ::GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (int y = 0; y < kHeight; ++y) {
            std::vector<bool> row;
            for (int x = 0; x < kWidth; ++x)
                row.push_back((pixels[y * kWidth + x] & 0xFF) < 128);
            ink.rows.push_back(row);
        }
        ::SelectObject(dc, oldFont);
        ::SelectObject(dc, oldPicture);
    }
    if (font != nullptr)
        ::DeleteObject(font);
    if (picture != nullptr)
        ::DeleteObject(picture);
    ::DeleteDC(dc);
    return ink;
}

// The heights the themes' fonts and the windows' own fonts ask for: cell
// heights (positive) and character heights (negative).
const int kHeights[] = {12, 13, 14, 15, 16, -12, -14};

TEST(SystemFont, EveryTextSizeInksTheTopStrokesOfItsGlyphs)
{
    // 电 and 目 open with a horizontal stroke across the glyph (the one
    // under 电's short stem): lost, they read as 屯 and 日.
    const char* glyphs[] = {"电", "目"};
    for (int height : kHeights)
        for (const char* glyph : glyphs) {
            SCOPED_TRACE("height " + std::to_string(height) + ", glyph " + std::string(glyph == glyphs[0] ? "dian" : "mu"));
            const Ink ink = Draw(height, glyph, false);
            const int first = ink.FirstRow();
            const int last = ink.LastRow();
            ASSERT_GE(first, 0) << "nothing drawn";
            const int tall = last - first + 1;
            EXPECT_GE(tall * 10, std::abs(height) * 7) << "the glyph is cut short";
            bool topStroke = false;
            for (int y = first; y < first + (tall + 2) / 3; ++y)
                topStroke = topStroke || ink.LongestRun(y) * 2 >= ink.InkWidth();
            EXPECT_TRUE(topStroke) << "no stroke across the top third of the glyph";
        }
}

TEST(SystemFont, GlyphsLieInsideTheirTextCell)
{
    // A text rectangle one cell high, placed at the cell's top, shows every
    // row the glyphs ink without it.
    for (int height : kHeights) {
        SCOPED_TRACE("height " + std::to_string(height));
        const Ink free = Draw(height, "电脑门前清", false);
        const Ink clipped = Draw(height, "电脑门前清", true);
        EXPECT_GE(free.FirstRow(), kTop);
        EXPECT_LT(free.LastRow(), kTop + free.cellHeight);
        EXPECT_EQ(free.rows, clipped.rows);
    }
}

}  // namespace
