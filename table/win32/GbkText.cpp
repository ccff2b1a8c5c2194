#include "table/win32/GbkText.h"
#include "base/win32/AnsiText.h"

namespace {

constexpr UINT kGbk = 936;

}  // namespace

std::wstring GbkToWide(const char* text)
{
    return kel::WideFromAnsi(text, kGbk);
}

int DrawGbkText(HDC dc, const char* text, RECT* rect, UINT format)
{
    const std::wstring wide = GbkToWide(text);
    return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

HFONT CreateTableFont(int height, int weight, int width)
{
    return CreateFontW(-height, width, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"WenQuanYi Zen Hei");
}
