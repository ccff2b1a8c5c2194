// The tooltip markup: the reader's tokens, and both layout passes over a
// surface that measures every run by its length.
#include <cstdint>
#include <string>

#include "odctrls/controls/ODTipMarkupLayout.h"

namespace {
// Answers the layout's questions without a window or device: the drawing calls do nothing and each
// measure depends on its arguments alone, so one input gives the same sizes in every run.
class CountingSurface : public ODTipMarkupSurface
{
public:
    // Bytes are counted, not characters: a two-byte GBK character measures 14. The 7 and 14 match
    // the font set up below.
    ODTipSize TextExtent(const std::string& run) override { return {std::int32_t(run.size()) * 7, 14}; }
    void DrawText(std::int32_t, std::int32_t, const std::string&) override {}
    void SelectTipFont(std::int32_t, bool, bool, bool) override {}
    void SetTextColor(std::uint32_t) override {}
    void SetTextBack(std::uint32_t, bool) override {}
    std::uint32_t TableColor(std::uint32_t index) override { return index * 0x010101u; }
    ODTipSize Image(const ODTipToken& tag, std::int32_t, std::int32_t, std::int32_t, bool) override
    {
        // The mask holds each side within 0..1023 whatever number the tag carries: 1025 becomes 1.
        return {std::int32_t(tag.AttributeNumber("width", 16) & 0x3FF), std::int32_t(tag.AttributeNumber("height", 16) & 0x3FF)};
    }
    void DrawHLine(std::int32_t, std::int32_t, std::int32_t) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input has no terminating zero, so its size must go along with the pointer.
    const char* text = reinterpret_cast<const char*>(data);
    CountingSurface surface;
    ODTipFontBase font;
    font.height = 14;
    font.aveCharWidth = 7;
    ODTipLines lines;
    ODLayoutTipMarkup(text, size, 4, 4, 300, true, font, lines, surface);
    ODLayoutTipMarkup(text, size, 4, 4, 300, false, font, lines, surface);
    return 0;
}
