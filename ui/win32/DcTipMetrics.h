// Font metrics of a DC for the portable text measuring of the tips: the
// advance of 'a' and the extent of a text in the DC's current font.
#pragma once

#include <windows.h>

#include "ui/TipBubbleModel.h"

namespace kel {

class DcTipMetrics : public TipTextMetrics {
public:
    explicit DcTipMetrics(HDC dc) : m_hDC(dc) {}
    std::int32_t AverageWidth() const override
    {
        SIZE s{};
        return ::GetTextExtentPoint32A(m_hDC, "a", 1, &s) ? s.cx : 0;
    }
    QVPoint Extent(std::string_view text) const override
    {
        SIZE s{};
        if (!::GetTextExtentPoint32A(m_hDC, text.data(), static_cast<int>(text.size()), &s))
            return {};
        return {s.cx, s.cy};
    }

private:
    HDC m_hDC;
};

} // namespace kel
