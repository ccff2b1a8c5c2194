/*
 * Converts GBK text to UTF-16 for drawing and creates the fonts for it, checking a requested face
 * against the system first.
 */
#include "table/win32/GbkText.h"
#include "base/win32/AnsiText.h"

namespace {

constexpr UINT kGbk = 936;
constexpr const wchar_t* kTableFace = L"WenQuanYi Zen Hei";

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Returning zero stops the enumeration, as one match is enough.
    return 0;
}

bool HasFace(HDC dc, const std::wstring& face)
{
    // A name must leave room for its terminating zero, which the zeroed LOGFONTW supplies.
    if (face.empty() || face.size() >= LF_FACESIZE || !dc)
        return false;
    LOGFONTW want{};
    want.lfCharSet = DEFAULT_CHARSET;
    face.copy(want.lfFaceName, face.size());
    bool found = false;
    EnumFontFamiliesExW(dc, &want, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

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
    // A negative height sets the character height; CreateTurnedFont passes its height unchanged,
    // so a positive one there means the cell height.
    return CreateFontW(-height, width, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, kTableFace);
}

HFONT CreateTurnedFont(HDC dc, const char* face, int height, int weight, int escapement)
{
    const std::wstring asked = GbkToWide(face ? face : "");
    // This may point into asked, which therefore has to live until the font is created.
    const wchar_t* use = HasFace(dc, asked) ? asked.c_str() : kTableFace;
    return CreateFontW(height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, use);
}
