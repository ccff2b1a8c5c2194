/*
 * Sizes a tip bubble for its text, positions its body by an anchor and works out where the tail
 * leaves the body. The setters only store values, so a new look reaches the geometry through
 * Measure, which turns text into a body size, and then Place, which reads that size, limits the
 * body corner and rebuilds m_Tail. TextRect combines the results of both. WrapTipText breaks lines
 * with the same BreakTipLines as Measure. ShiftTo reuses the last placement when the bubble merely
 * moves.
 */
#include "ui/TipBubbleModel.h"

#include <algorithm>

#include "base/GbkText.h"

namespace kel {

namespace {

// Cuts `piece` (no newline in it) into lines of at most cpl bytes.
void BreakPiece(std::string_view piece, std::size_t cpl, std::int32_t fitWidth, const TipTextMetrics& metrics,
                std::vector<std::string_view>& out)
{
    // An empty piece gives no line, so blank lines vanish: "a\n\nb" comes out as two lines.
    if (piece.empty())
        return;
    // The measured extent is tried before the byte count, so a piece of narrow letters may stay
    // whole with more than cpl bytes.
    if (metrics.Extent(piece).x <= fitWidth) {
        out.push_back(piece);
        return;
    }
    while (piece.size() > cpl) {
        std::size_t cut = GbkPrefix(piece.data(), piece.size(), cpl);
        if (cut == 0) // a line narrower than one character still takes one
            cut = GbkCharBytes(piece.data(), 0, piece.size());
        out.push_back(piece.substr(0, cut));
        piece.remove_prefix(cut);
    }
    // The remainder is at most cpl bytes but is not measured again, so it can still be wider than
    // fitWidth.
    if (!piece.empty())
        out.push_back(piece);
}

} // namespace

// The returned views point into `text`, so its buffer must outlive them.
std::vector<std::string_view> BreakTipLines(std::string_view text, std::int32_t cpl, std::int32_t fitWidth,
                                            const TipTextMetrics& metrics)
{
    std::vector<std::string_view> lines;
    // A width smaller than one average character gives cpl 0, and a negative one would turn into a
    // huge size_t; both become one byte per line.
    const std::size_t lineBytes = static_cast<std::size_t>(std::max<std::int32_t>(cpl, 1));
    // A newline byte is never the second byte of a double-byte character.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        // Without a newline nl is npos, and substr then takes all that is left.
        BreakPiece(text.substr(0, nl), lineBytes, fitWidth, metrics, lines);
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

std::vector<TipDrawLine> WrapTipText(std::string_view text, const QVRect& rc, std::int32_t spacing,
                                     const TipTextMetrics& metrics)
{
    std::vector<TipDrawLine> out;
    const std::int32_t avg = metrics.AverageWidth();
    // The extent of the whole text is taken for its height, which serves as the height of each
    // line.
    const QVPoint ext = metrics.Extent(text);
    if (avg <= 0 || ext.x == 0 || ext.y == 0)
        return out;
    const std::vector<std::string_view> lines = BreakTipLines(text, rc.Width() / avg, rc.Width(), metrics);
    std::int32_t y = rc.top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The string is a copy, so the result does not depend on the life of `text`. Each
        // rectangle reaches down to rc.bottom, not just to the end of its own line.
        TipDrawLine line{QVRect{rc.left, y, rc.right, rc.bottom}, std::string(lines[i])};
        y += ext.y + spacing;
        const bool more = i + 1 < lines.size();
        // y is already the top of the next line here. With rc from 0 to 40, height 12 and spacing
        // 2, lines start at 0, 14 and 28; after the third y is 42, so a fourth line turns the
        // third into the shortened one. The first line is kept even if it does not fit itself.
        if (more && rc.bottom - y < ext.y) {
            const std::size_t len = line.text.size();
            // A 10-byte line keeps at most 6 bytes and gets 4 back, so it does not grow in bytes.
            // A line of 4 bytes or fewer becomes just " ...".
            const std::size_t keep = len > 4 ? GbkPrefix(line.text.data(), len, len - 4) : 0;
            line.text.resize(keep);
            line.text += " ...";
            out.push_back(std::move(line));
            break;
        }
        out.push_back(std::move(line));
    }
    return out;
}

QVPoint TipBodyCorner(std::int32_t anchorX, std::int32_t anchorY, std::int32_t mode, std::int32_t w,
                      std::int32_t h)
{
    switch (mode) {
    case 0:
        return {anchorX, anchorY};
    case 1:
        // The anchor is a pixel of the body, hence the + 1: anchor 100 with width 50 gives left
        // 51, and the body covers 51 to 100. Modes 2 and 3 do the same with the height.
        return {anchorX - w + 1, anchorY};
    case 2:
        return {anchorX, anchorY - h + 1};
    case 3:
        return {anchorX - w + 1, anchorY - h + 1};
    default:
        return {0, 0};
    }
}

QVPoint TipBodyCornerWithin(QVPoint corner, std::int32_t w, std::int32_t h, const QVRect& bounds)
{
    if (bounds.IsEmpty())
        return corner;
    // The max must stay outermost. In bounds 0 to 100 a body 150 wide gives min -50, which max
    // brings back to 0; std::clamp would not allow a lower limit above the upper one.
    corner.x = std::max(std::min(corner.x, bounds.right - w), bounds.left);
    corner.y = std::max(std::min(corner.y, bounds.bottom - h), bounds.top);
    return corner;
}

// Compares the tip with the four sides of the body, then moves everything into window coordinates.
// For a body at (100, 100) of 80 x 40 and a tip at (90, 70), dx is 10 and dy 30, so placement 0 is
// chosen; the origin is (90, 70), the body starts at (10, 30) and the tip is (0, 0).
TipTail PlaceTipTail(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, std::int32_t tx,
                     std::int32_t ty, std::int32_t tailWidth, std::int32_t tailOffset)
{
    const bool leftOf = tx < left;
    const bool rightOf = tx > left + w;
    const bool above = ty < top;
    const bool below = ty > top + h;
    // dx and dy are distances only when the tip lies outside on that axis; the choices below read
    // them in no other case.
    const std::int32_t dx = leftOf ? left - tx : tx - (left + w);
    const std::int32_t dy = above ? top - ty : ty - (top + h);

    TipTail t;
    // For a tip off a corner the larger distance picks the edge: dy at least dx takes the top or
    // bottom edge, otherwise the side edge.
    if (leftOf)
        t.nPlacement = above ? (dx <= dy ? 0 : 3) : below ? (dx <= dy ? 6 : 5) : 4;
    else if (rightOf)
        t.nPlacement = above ? (dx <= dy ? 2 : 9) : below ? (dx <= dy ? 8 : 11) : 10;
    else
        t.nPlacement = above ? 1 : 7;

    // The window starts at the smaller of body and tip on each axis, so body and tip offsets are
    // not negative.
    t.ptOrigin = {std::min(left, tx), std::min(top, ty)};
    const std::int32_t bx = leftOf ? left - tx : 0;
    const std::int32_t by = above ? top - ty : 0;
    t.rcBody = QVRect{bx, by, bx + w, by + h};
    t.ptTip = {tx - t.ptOrigin.x, ty - t.ptOrigin.y};

    const std::int32_t tw = tailWidth;
    const std::int32_t to = tailOffset;
    const std::int32_t hw = static_cast<std::int32_t>(static_cast<std::uint32_t>(tw) / 2);
    const std::int32_t W = w, H = h;
    // W and H stand without bx or by where the placement implies that shift is 0: a tail on the
    // right has bx 0, and one below or centred on a side has by 0. A new placement must keep this
    // or add the shift.
    switch (t.nPlacement) {
    case 0: t.ptBase1 = {bx + to, by}; t.ptBase2 = {bx + to + tw, by}; break;
    case 1: t.ptBase1 = {W / 2 - hw + to, by}; t.ptBase2 = {W / 2 + hw + to, by}; break;
    case 2: t.ptBase1 = {W - to, by}; t.ptBase2 = {W - tw - to, by}; break;
    case 3: t.ptBase1 = {bx, by + to}; t.ptBase2 = {bx, by + to + tw}; break;
    case 4: t.ptBase1 = {bx, H / 2 - hw + to}; t.ptBase2 = {bx, H / 2 + hw + to}; break;
    case 5: t.ptBase1 = {bx, H - to}; t.ptBase2 = {bx, H - tw - to}; break;
    case 6: t.ptBase1 = {bx + to, H - 1}; t.ptBase2 = {bx + to + tw, H - 1}; break;
    case 7: t.ptBase1 = {W / 2 - hw + to, H - 1}; t.ptBase2 = {W / 2 + hw + to, H - 1}; break;
    case 8: t.ptBase1 = {W - tw - to, H - 1}; t.ptBase2 = {W - to, H - 1}; break;
    case 9: t.ptBase1 = {W - 1, by + to + tw}; t.ptBase2 = {W - 1, by + to}; break;
    case 10: t.ptBase1 = {W - 1, H / 2 - hw + to}; t.ptBase2 = {W - 1, H / 2 + hw + to}; break;
    default: t.ptBase1 = {W - 1, H - tw - to}; t.ptBase2 = {W - 1, H - to}; break;
    }
    return t;
}

TipBubbleModel::TipBubbleModel()
{
    // Until the first text is measured the body is its minimum size.
    m_nBodyWidth = m_Look.nMinWidth;
    m_nBodyHeight = m_Look.nMinHeight;
    // Same shape as Measure gives a single line, in step with m_bSingleLine starting at 1.
    m_rcText = QVRect{0, 0, m_nBodyWidth, m_nBodyHeight};
}

bool TipBubbleModel::SetTransparency(std::uint32_t percent)
{
    // The parameter is unsigned, so a negative argument arrives as a huge number and is refused
    // too. The stored value is opacity: 100 gives alpha 255.
    if (percent > 100)
        return false;
    m_nOpacity = static_cast<std::int32_t>(percent);
    return true;
}

void TipBubbleModel::SetStyle(std::int32_t tailWidth, std::int32_t tailOffset)
{
    // Zero keeps the current tail width, while the offset is taken as it is, zero included.
    if (tailWidth != 0)
        m_Look.nTailWidth = tailWidth;
    m_Look.nTailOffset = tailOffset;
}

int TipBubbleModel::SetWidth(std::int32_t width, std::int32_t maxHeight)
{
    if (width < 1 || maxHeight < -1)
        return 0;
    // Limits come from the minimum size in force at this call, so SetMinSize belongs before it.
    // With both minimums at 20, width 5 and maxHeight 0 are stored as 20 and 20.
    m_Look.nWidth = std::max(width, m_Look.nMinWidth);
    m_Look.nMaxHeight = maxHeight == -1 ? -1 : std::max(maxHeight, m_Look.nMinHeight);
    return 1;
}

void TipBubbleModel::SetMinSize(std::int32_t minWidth, std::int32_t minHeight)
{
    if (minWidth > 0)
        m_Look.nMinWidth = minWidth;
    if (minHeight > 0)
        m_Look.nMinHeight = minHeight;
}

void TipBubbleModel::SetMargins(std::int32_t x, std::int32_t y)
{
    // Zero means keep the current margin.
    if (x != 0)
        m_Look.nMarginX = x;
    if (y != 0)
        m_Look.nMarginY = y;
}

void TipBubbleModel::SetCorners(std::int32_t w, std::int32_t h)
{
    if (w != 0)
        m_Look.nCornerWidth = w;
    if (h != 0)
        m_Look.nCornerHeight = h;
}

void TipBubbleModel::SetShadow(std::int32_t x, std::int32_t y, std::int32_t darkness)
{
    m_Look.nShadowOffsetX = x;
    m_Look.nShadowOffsetY = y;
    m_Look.nShadowDarkness = darkness;
}

void TipBubbleModel::SetBorder(std::uint32_t color, std::int32_t width)
{
    m_Look.crBorder = color;
    m_Look.nBorderWidth = width;
}

std::int32_t TipBubbleModel::ShadowGrey() const
{
    // 255 * (100 - darkness) / 100, rounded to the nearest level.
    const std::int64_t num = 255LL * (100 - m_Look.nShadowDarkness);
    // Division truncates toward zero, so each sign adds its half separately. Darkness 25 gives
    // 19125 and then 191; darkness above 100 makes num negative and ends at 0 after the clamp.
    const std::int64_t g = num >= 0 ? (num + 50) / 100 : -((-num + 50) / 100);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(g, 0, 255));
}

void TipBubbleModel::Measure(std::string_view text, const TipTextMetrics& metrics)
{
    const std::int32_t avg = metrics.AverageWidth();
    if (avg <= 0)
        return;
    const QVPoint ext = metrics.Extent(text);
    const TipBubbleLook& k = m_Look;
    // With the default look this is 150 - 16 = 134, and an average width of 7 then allows 19 bytes
    // per line.
    const std::int32_t usable = k.nWidth - 2 * k.nMarginX;
    const std::vector<std::string_view> lines = BreakTipLines(text, usable / avg, usable, metrics);
    // Text made of newlines alone also ends here and keeps the previous size.
    if (lines.empty())
        return;
    if (lines.size() == 1) {
        // A single line wider than the usable width (wide characters in few
        // bytes) still gets a body that holds it.
        m_nBodyWidth = ext.x <= k.nMinWidth - 2 * k.nMarginX ? k.nMinWidth : ext.x + 2 * k.nMarginX;
        m_nBodyHeight = std::max(ext.y + 2 * k.nMarginY, k.nMinHeight);
        m_bSingleLine = 1;
        // The rectangle spans the whole body, as the margins are already counted in its size; the
        // multi-line case below takes them off instead.
        m_rcText = QVRect{0, 0, m_nBodyWidth, m_nBodyHeight};
        return;
    }
    std::size_t longest = 0;
    for (std::string_view line : lines)
        longest = std::max(longest, line.size());
    const std::int32_t k2 = static_cast<std::int32_t>(lines.size());
    // Three lines of height 12 with spacing 2 and margins of 8 need 14 * 3 + 16 = 58. The maximum
    // is applied last and so wins over the minimum.
    std::int32_t h = std::max((ext.y + k.nLineSpacing) * k2 + 2 * k.nMarginY, k.nMinHeight);
    if (k.nMaxHeight != -1)
        h = std::min(h, k.nMaxHeight);
    m_nBodyHeight = h;
    // Width is estimated from bytes, not measured: 19 bytes at 7 plus 16 give 149.
    m_nBodyWidth = static_cast<std::int32_t>(longest) * avg + 2 * k.nMarginX;
    m_bSingleLine = 0;
    m_rcText = QVRect{k.nMarginX, k.nMarginY, m_nBodyWidth - k.nMarginX, m_nBodyHeight - k.nMarginY};
}

void TipBubbleModel::Place(std::int32_t anchorX, std::int32_t anchorY, std::int32_t tipX, std::int32_t tipY,
                           std::int32_t mode)
{
    m_nAnchorX = anchorX;
    m_nAnchorY = anchorY;
    m_nAnchorMode = mode;
    m_nTipX = tipX;
    m_nTipY = tipY;
    // Uses the size from the last Measure and the current m_rcBounds, so both must be up to date
    // before this call.
    const QVPoint corner = TipBodyCornerWithin(TipBodyCorner(anchorX, anchorY, mode, m_nBodyWidth, m_nBodyHeight),
                                               m_nBodyWidth, m_nBodyHeight, m_rcBounds);
    m_nBodyLeft = corner.x;
    m_nBodyTop = corner.y;
    m_Tail = PlaceTipTail(corner.x, corner.y, m_nBodyWidth, m_nBodyHeight, tipX, tipY, m_Look.nTailWidth,
                          m_Look.nTailOffset);
}

QVRect TipBubbleModel::TextRect() const
{
    // m_rcText is relative to the body, and rcBody's corner is the room the tail takes at left and
    // top. Before Place that corner does not belong to the current text.
    return QVRect{m_rcText.left + m_Tail.rcBody.left, m_rcText.top + m_Tail.rcBody.top,
                  m_rcText.right + m_Tail.rcBody.left, m_rcText.bottom + m_Tail.rcBody.top};
}

bool TipBubbleModel::ShiftTo(std::int32_t anchorX, std::int32_t anchorY, std::int32_t tipX, std::int32_t tipY,
                             std::int32_t mode, QVPoint& delta)
{
    m_nAnchorX = anchorX;
    m_nAnchorY = anchorY;
    m_nAnchorMode = mode;
    const QVPoint corner = TipBodyCornerWithin(TipBodyCorner(anchorX, anchorY, mode, m_nBodyWidth, m_nBodyHeight),
                                               m_nBodyWidth, m_nBodyHeight, m_rcBounds);
    // An equal body-to-tip offset means the window's content stays valid and only its origin
    // moves. If the bounds hold the body back while the tip goes on, the offsets differ and Place
    // must run again; `delta` and the old placement are left untouched.
    if (m_nBodyLeft - m_nTipX != corner.x - tipX || m_nBodyTop - m_nTipY != corner.y - tipY)
        return false;
    // Must be computed before the old corner is overwritten.
    delta = {corner.x - m_nBodyLeft, corner.y - m_nBodyTop};
    m_nBodyLeft = corner.x;
    m_nBodyTop = corner.y;
    m_Tail.ptOrigin.x += delta.x;
    m_Tail.ptOrigin.y += delta.y;
    m_nTipX = tipX;
    m_nTipY = tipY;
    return true;
}

} // namespace kel
