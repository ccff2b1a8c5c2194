/*
 * Finds the LOGFONT a control should write with. ODChooseFontSource makes the choice, and sees the
 * real windows only through WindowTree, which answers its questions with Windows calls.
 * ODPickControlFont then reads the font of the chosen window or falls back to the icon-title font.
 */
#include "odctrls/controls/win32/ODControlFont.h"

#include <cstring>

#include "odctrls/controls/ODFontSource.h"

namespace {

HWND ToWindow(ODWindowTree::Handle handle)
{
    return reinterpret_cast<HWND>(handle);
}

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
}

// The window tree as Windows has it.
class WindowTree : public ODWindowTree
{
public:
    Handle Parent(Handle window) const override
    {
        return reinterpret_cast<Handle>(::GetParent(ToWindow(window)));
    }
    std::string ClassName(Handle window) const override
    {
        // Longer class names are cut to 15 characters; the dialog class "#32770" fits.
        char name[16] = {};
        ::GetClassNameA(ToWindow(window), name, sizeof(name));
        return name;
    }
    bool HasFont(Handle window) const override { return FontOf(ToWindow(window)) != nullptr; }
};

} // namespace

void ODPickControlFont(HWND control, LOGFONT* font)
{
    if (font == nullptr)
        return;
    const WindowTree tree;
    const ODFontSource source = ODChooseFontSource(tree, reinterpret_cast<ODWindowTree::Handle>(control));
    // The window's font counts only if its whole LOGFONT can be read; otherwise the icon-title
    // font overwrites whatever was filled in.
    if (source.kind == ODFontSource::kWindow &&
        ::GetObjectA(FontOf(ToWindow(source.window)), sizeof(*font), font) == sizeof(*font))
        return;
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(*font), font, 0);
}

LOGFONT ODLibraryLogFont(LONG height)
{
    LOGFONT font;
    // Fields not named below, such as width, angle and italic, stay zero.
    std::memset(&font, 0, sizeof(font));
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    std::strcpy(font.lfFaceName, "宋体");
    return font;
}
