// Lays out tooltip markup in two passes over the same text: a measuring
// pass that records each line's width and height, and a drawing pass that
// uses them to align lines. What is measured or drawn goes through a
// surface, so the arithmetic stays apart from any device.
#pragma once

#include "odctrls/controls/ODTipMarkupReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ODTipSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

class ODTipMarkupSurface
{
public:
    virtual ~ODTipMarkupSurface() = default;
    virtual ODTipSize TextExtent(const std::string& run) = 0;
    virtual void DrawText(std::int32_t x, std::int32_t y, const std::string& run) = 0;
    // Replaces the current font by one with these attributes.
    virtual void SelectTipFont(std::int32_t weight, bool italic, bool underline, bool strikeOut) = 0;
    virtual void SetTextColor(std::uint32_t color) = 0;
    virtual void SetTextBack(std::uint32_t color, bool opaque) = 0;
    // Colour table entry; the caller has checked the index.
    virtual std::uint32_t TableColor(std::uint32_t index) = 0;
    // An image tag ("img", "ilst", "icon", "bmp"): its size; when not
    // measuring it is also drawn on the line starting at lineTop.
    virtual ODTipSize Image(const ODTipToken& tag, std::int32_t x, std::int32_t lineTop, std::int32_t lineHeight,
                            bool measure) = 0;
    virtual void DrawHLine(std::int32_t left, std::int32_t right, std::int32_t y) = 0;
};

struct ODTipFontBase
{
    std::int32_t height = 0;       // text height of the base font
    std::int32_t aveCharWidth = 0; // its average character width
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct ODTipLines
{
    std::vector<std::int32_t> widths;
    std::vector<std::int32_t> heights;
    std::int32_t widest = 0; // the measured width, before any percentage rule
};

// Number of colour table entries.
constexpr std::uint32_t kODTipColorCount = 25;
// Repeat counts of line breaks and tab steps are held to this, so a wild
// count cannot overflow the layout.
constexpr std::uint32_t kODTipMaxRepeat = 256;
// Positions and widths of the layout are held within this distance of the
// origin, however many tags add to them.
constexpr std::int32_t kODTipMaxExtent = 1 << 20;

std::int32_t ODMulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

// Measures (filling lines) or draws (reading them) the text inside the
// rectangle's left, top and right edges; returns the widest line and the
// total height.
ODTipSize ODLayoutTipMarkup(const char* text, std::size_t length, std::int32_t left, std::int32_t top,
                            std::int32_t right, bool measure, const ODTipFontBase& font, ODTipLines& lines,
                            ODTipMarkupSurface& surface);
