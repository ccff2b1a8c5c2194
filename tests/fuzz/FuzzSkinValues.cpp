// The owner-draw skin's value texts: colours, points, image specifications,
// hexadecimal numbers and field lists.
#include <cstdint>
#include <string>
#include <vector>

#include "odctrls/ODThemeValues.h"
#include "odctrls/paint/ODHexText.h"
#include "odctrls/paint/ODImageSpec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* value = text.c_str();  // cut at the first NUL, as an ini value is
    ODParseColorValue(value, 0x123456);
    std::int32_t x = 0, y = 0;
    ODParsePoint(value, x, y);
    ODImageSpec spec;
    ODParseImageSpec(value, &spec);
    ODTrimBlanks(text);
    std::vector<char> writable(value, value + std::char_traits<char>::length(value) + 1);
    ODHexToInt(writable.data());
    // Each field buffer is as large as the whole text, as callers size them.
    std::vector<char> a(writable.size()), b(writable.size()), c(writable.size());
    SplitString(',', value, 3, a.data(), b.data(), c.data());
    return 0;
}
