// The theme's ini files: the layout with every section, the animation
// timing and the fonts, from any text, read as the program reads the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/ProfileIniText.h"
#include "graphics/ThemeLayout.h"

using namespace kel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    ProfileIniText ini = ProfileIniText::FromText(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    ThemeLayoutImages images;
    images.callTipWidth = data[0] * 4;
    images.callTipHeight = data[1];
    images.resultWidth = images.helpWidth = 640;
    images.resultHeight = images.helpHeight = 480;
    ThemeLayout layout;
    LoadThemeLayout(ini, images, &layout, [](const std::string&) {});
    CartoonTiming timing;
    LoadCartoonConfig(ini, (data[0] & 1) != 0, &timing);
    ThemeFontSpec fonts[4];
    LoadFontSpecs(ini, (data[1] & 1) != 0, fonts);
    return 0;
}
