// The arithmetic of a multi-stop colour gradient: stops with per-segment
// weights (per cent of the length), a scale that spreads it past the
// painted rectangle, a phase that scrolls it, and its breakdown into solid
// bands so painting never works pixel by pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "base/QVRect.h"

struct ODBand
{
    std::uint32_t color = 0;
    std::int32_t length = 0;
    friend bool operator==(const ODBand& a, const ODBand& b) { return a.color == b.color && a.length == b.length; }
};

class ODGradientModel
{
public:
    enum Direction : std::uint32_t { kLeftToRight = 0, kRightToLeft = 1, kTopToBottom = 2, kBottomToTop = 3 };

    ODGradientModel() = default;
    virtual ~ODGradientModel() = default;

    void SetDirection(std::uint32_t direction) { m_nDirection = direction; }
    std::uint32_t GetDirection() const { return m_nDirection; }
    bool IsVertical() const { return m_nDirection == kTopToBottom || m_nDirection == kBottomToTop; }
    // Whether the first colour sits at the right or bottom edge.
    bool StartsAtFarEdge() const { return m_nDirection == kRightToLeft || m_nDirection == kBottomToTop; }

    // Values below 1.0 are stored as 1.0.
    void SetScale(float scale) { m_fScale = scale < 1.0f ? 1.0f : scale; }
    float GetScale() const { return m_fScale; }

    void SetColors(std::uint32_t first, std::uint32_t second);
    void SetStops(const std::uint32_t* colors, int count);
    void AddColor(std::uint32_t color);
    // count must be the colour count - 1; ignored with fewer than two
    // colours, a wrong count or weights that do not sum above 0.
    void SetWeights(const float* weights, int count);
    // Both 0xFFFFFFFF without colours; the first twice with one.
    void GetFirstColors(std::uint32_t* first, std::uint32_t* second) const;
    const std::vector<std::uint32_t>& GetColors() const { return m_Colors; }
    const std::vector<float>& GetWeights() const { return m_Weights; }

    // The gradient's length over an extent: extent × scale, truncated.
    std::int32_t TotalLength(std::int32_t extent) const;

    // Bands of [from, to) of a gradient `total` long starting at `phase`
    // (to -1: up to total).
    virtual std::vector<ODBand> BuildBands(std::int32_t total, std::int32_t from, std::int32_t to,
                                           std::int32_t phase) const;
    // Bands of [from, to) with the first colour at 0 (to -1: up to total).
    virtual std::vector<ODBand> BuildSegmentBands(std::int32_t total, std::int32_t from, std::int32_t to) const;
    // Steps of one segment L long from colour a to colour b, cut to
    // [from, to) (to -1: up to L), appended to out.
    virtual void InterpolateSegment(std::uint32_t a, std::uint32_t b, std::int32_t length, std::int32_t from,
                                    std::int32_t to, std::vector<ODBand>* out) const;

    // Where a band at [position, position + length) along the axis lies in
    // rect, counted from the first colour's edge.
    kel::QVRect BandRect(const kel::QVRect& rect, std::int32_t position, std::int32_t length) const;

private:
    void Rescale();

    std::uint32_t m_nDirection = kLeftToRight;
    std::vector<std::uint32_t> m_Colors;
    float m_fScale = 1.0f;
    std::vector<float> m_Weights;
};
