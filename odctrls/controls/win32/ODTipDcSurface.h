// Measures and draws tooltip markup on a device context: fonts made from
// the tip's base LOGFONT, text colours, rules, and the icons, bitmaps and
// named images that the markup inserts.
#pragma once

#include <afxwin.h>

#include <optional>

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/ODTipMarkupLayout.h"

class CODTooltip;

class ODTipDcSurface : public ODTipMarkupSurface
{
public:
    ODTipDcSurface(HDC dc, const CODTooltip& tip, const LOGFONT& baseFont);
    ~ODTipDcSurface() override;
    ODTipDcSurface(const ODTipDcSurface&) = delete;
    ODTipDcSurface& operator=(const ODTipDcSurface&) = delete;

    // The base font's text height, average width and attributes.
    ODTipFontBase Metrics() const;

    ODTipSize TextExtent(const std::string& run) override;
    void DrawText(std::int32_t x, std::int32_t y, const std::string& run) override;
    void SelectTipFont(std::int32_t weight, bool italic, bool underline, bool strikeOut) override;
    void SetTextColor(std::uint32_t color) override;
    void SetTextBack(std::uint32_t color, bool opaque) override;
    std::uint32_t TableColor(std::uint32_t index) override;
    ODTipSize Image(const ODTipToken& tag, std::int32_t x, std::int32_t lineTop, std::int32_t lineHeight,
                    bool measure) override;
    void DrawHLine(std::int32_t left, std::int32_t right, std::int32_t y) override;

private:
    // Each gives the item's size and, unless measuring, draws it; icons,
    // bitmaps and named images sit on the line's bottom, image-list images
    // on its top.
    ODTipSize DrawIcon(UINT id, int cx, int cy, std::int32_t x, std::int32_t bottom, bool measure);
    ODTipSize DrawBitmap(UINT id, int cx, int cy, bool masked, COLORREF mask, std::int32_t x, std::int32_t bottom,
                         bool measure);
    ODTipSize DrawNamedImage(const ODTipToken& tag, int cx, int cy, std::int32_t x, std::int32_t bottom,
                             bool measure);
    ODTipSize DrawImageListImage(std::uint32_t index, std::int32_t x, std::int32_t lineTop, bool measure);

    HDC m_Dc;
    const CODTooltip& m_Tip;
    LOGFONT m_Base;
    kel::FontHandle m_Font;
    // Puts the DC's own font back before the one selected goes.
    std::optional<kel::SelectGuard> m_Restore;
};
