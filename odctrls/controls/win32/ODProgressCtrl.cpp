/*
 * Draws a progress bar on its own while keeping the native control underneath. WindowProc answers
 * the native messages from the range and position held here; position changes go through MoveTo to
 * StorePosition, which clamps, calls the two hooks and invalidates. PaintWindow then draws
 * background, bar, caption and frame into one buffer. Skin values start in statics, and ApplyTheme
 * brings them into the object at set-up and on a theme change. Images, gradient and frame are
 * derived from those values and must be refreshed when they change.
 */
#include "odctrls/controls/win32/ODProgressCtrl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "odctrls/controls/ODProgressState.h"
#include "odctrls/controls/ODStaticLook.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/paint/win32/ODBufferDC.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr const char* kProgressSection = "ODProgress";
constexpr std::uintptr_t kProgressTag = 0x1002;
constexpr const char* kProgressColorKeys[CODProgressCtrl::kColorCount] = {"BkgndColor", "TextColor", "TextOnBarColor",
                                                                 "BarStartColor", "BarEndColor"};
// Each image gets its own timer id in SetUp, and WM_TIMER uses the id to find the image it belongs
// to.
enum : UINT { kBlockTimer = 1, kBkTimer = 3, kBarTimer = 4, kGrowTimer = 5 };

ODSize SizeOf(const CODGifImage& image)
{
    const SIZE size = image.GetSize();
    return ODSize{size.cx, size.cy};
}

} // namespace

IMPLEMENT_DYNAMIC(CODProgressCtrl, CProgressCtrl)

COLORREF CODProgressCtrl::s_crColors[kColorCount] = {::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT),
                                                     ::GetSysColor(COLOR_CAPTIONTEXT), 0xFF0000, 0xFF0000};
COLORREF CODProgressCtrl::s_crBorder = 0xFFFFFF;
int CODProgressCtrl::s_nBkMode = 0;
int CODProgressCtrl::s_nPrgMode = 0;
int CODProgressCtrl::s_nBorderWidth = 1;
char CODProgressCtrl::s_szBkImg[128] = "";
char CODProgressCtrl::s_szVertBkImg[128] = "";
char CODProgressCtrl::s_szBarImg[128] = "";
char CODProgressCtrl::s_szVertBarImg[128] = "";
char CODProgressCtrl::s_szGrowImg[128] = "";
char CODProgressCtrl::s_szVertGrowImg[128] = "";

namespace {
// The initialiser is here for its side effect: it registers LoadSkinConfig with the theme loaders
// during static initialisation. The bool only gives the call a place to stand.
const bool g_progressLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Progress, &CODProgressCtrl::LoadSkinConfig);
} // namespace

void CODProgressCtrl::LoadSkinConfig()
{
    // Qualified because this class's own LoadSkinConfig hides the base one. Both read the same
    // section.
    CODProgressBlocks::LoadSkinConfig(kProgressSection);
    for (int i = 0; i < kColorCount; ++i)
        s_crColors[i] = ODGetColor(kProgressSection, kProgressColorKeys[i], s_crColors[i]);
    s_nBkMode = ODGetInt(kProgressSection, "BkMode", s_nBkMode);
    s_nPrgMode = ODGetInt(kProgressSection, "PrgMode", s_nPrgMode);
    s_crBorder = ODGetColor(kProgressSection, "BorderColor", s_crBorder);
    s_nBorderWidth = ODGetInt(kProgressSection, "BorderWidth", s_nBorderWidth);
    ODReadSkinText(kProgressSection, "BkImg", s_szBkImg);
    ODReadSkinText(kProgressSection, "VertBkImg", s_szVertBkImg);
    ODReadSkinText(kProgressSection, "BarImg", s_szBarImg);
    ODReadSkinText(kProgressSection, "VertBarImg", s_szVertBarImg);
    ODReadSkinText(kProgressSection, "GrowImg", s_szGrowImg);
    ODReadSkinText(kProgressSection, "VertGrowImg", s_szVertGrowImg);
}

CODProgressCtrl::CODProgressCtrl()
    : m_BkMode(s_nBkMode), m_PrgMode(s_nPrgMode), m_Border(s_crBorder), m_BorderWidth(s_nBorderWidth)
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i] = ODThemed<COLORREF>(s_crColors[i]);
    m_Gradient.SetColors(m_Colors[kBarStart].Get(), m_Colors[kBarEnd].Get());
    m_Font = ODLibraryLogFont(-12);
}

BOOL CODProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CProgressCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

// MFC calls this both for a window made by Create and for an existing one being attached, such as
// a dialog control, so SetUp runs either way once there is a handle.
void CODProgressCtrl::PreSubclassWindow()
{
    CProgressCtrl::PreSubclassWindow();
    SetUp();
}

void CODProgressCtrl::SetUp()
{
    // Adds the window's bits to those already set through ModifyProgressStyle, so styles chosen
    // before the window existed are kept. ApplyTheme below needs the result, since the direction
    // picks the images.
    m_nStyle |= static_cast<UINT>(GetStyle());
    ODTagWindow(GetSafeHwnd(), "ODProgressCtrl", kProgressTag);
    ApplyTheme();
    BlockImage().SetOwner(this, kBlockTimer, TRUE);
    m_BkImage.SetOwner(this, kBkTimer, TRUE);
    m_BarImage.SetOwner(this, kBarTimer, TRUE);
    m_GrowImage.SetOwner(this, kGrowTimer, TRUE);
    m_BkImage.SetDrawMode(CODGifImage::kTiled);
    LOGFONT font = {};
    ODPickControlFont(GetSafeHwnd(), &font);
    // The picked font replaces the whole LOGFONT, so the angle kept in m_nTextAngle is put back
    // in. lfEscapement counts tenths of a degree: 90 becomes 900.
    font.lfEscapement = m_nTextAngle * 10;
    m_Font = font;
}

ODBarAxis CODProgressCtrl::Axis() const
{
    ODBarAxis axis;
    axis.vertical = (m_nStyle & kODPrgVertical) != 0;
    axis.reversed = (m_nStyle & kODPrgReversed) != 0;
    return axis;
}

// Loads just the picture the bar mode needs and drops the other: mode 1 places a marker image at
// the position, mode 3 builds the bar from three pieces of an image. Has to run again after a
// change of mode or theme.
void CODProgressCtrl::LoadBarImages()
{
    const bool vertical = Axis().vertical;
    if (m_PrgMode.Get() == 1)
        ODLoadImageSpec(vertical ? s_szVertBarImg : s_szBarImg, &m_BarImage);
    else
        m_BarImage.Unload();
    if (m_PrgMode.Get() == 3)
        ODLoadImageSpec(vertical ? s_szVertGrowImg : s_szGrowImg, &m_GrowImage);
    else
        m_GrowImage.Unload();
}

void CODProgressCtrl::TakeImages()
{
    LoadBarImages();
    if (m_BkMode.Get() == 1) {
        ODLoadImageSpec(Axis().vertical ? s_szVertBkImg : s_szBkImg, &m_BkImage);
        m_BkImage.SetDrawMode(CODGifImage::kTiled);
    } else {
        m_BkImage.Unload();
    }
}

// Follow changes only values the program has not set. What depends on them is then rebuilt in
// turn: gradient, block look, frame, images and, last, the captured parent pixels, which may still
// show the old theme.
void CODProgressCtrl::ApplyTheme()
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i].Follow(s_crColors[i]);
    m_BkMode.Follow(s_nBkMode);
    m_PrgMode.Follow(s_nPrgMode);
    m_Border.Follow(s_crBorder);
    m_BorderWidth.Follow(s_nBorderWidth);
    m_Gradient.SetColors(m_Colors[kBarStart].Get(), m_Colors[kBarEnd].Get());
    CODProgressBlocks::ApplyTheme(Axis().vertical);
    m_Frame.SetColor(m_Border.Get(), 0);
    const int widths[4] = {m_BorderWidth.Get(), m_BorderWidth.Get(), m_BorderWidth.Get(), m_BorderWidth.Get()};
    m_Frame.SetBorderWidths(nullptr, widths);
    TakeImages();
    m_Background.Reset();
    // With mode 2 a reset is not enough: the parent must repaint first, or the next capture would
    // pick up its old look.
    if (m_BkMode.Get() == 2)
        m_Background.InvalidateUnder(GetSafeHwnd(), 0);
}

void CODProgressCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

// The stored position is run through the new range at once: at 80, a change to 0..50 moves it to
// 50 and calls the hooks. A repaint is asked for even if the position stays, because the same
// position is now a different fraction.
void CODProgressCtrl::SetRange32(int nLower, int nUpper)
{
    m_Range = ODProgressRange::Ordered(nLower, nUpper);
    StorePosition(m_nPos);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_Range.lower;
    nUpper = m_Range.upper;
}

// A value that is unchanged after clamping returns early, so neither hook runs: with a range of
// 0..100 and the bar at 100, setting 150 does nothing. OnPosChanging runs while m_nPos still holds
// the old value, OnPosChanged after the new one is in.
void CODProgressCtrl::StorePosition(int nPos)
{
    const int clamped = m_Range.Clamp(nPos);
    if (clamped == m_nPos)
        return;
    OnPosChanging(m_nPos, clamped);
    m_nPos = clamped;
    OnPosChanged(clamped);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

int CODProgressCtrl::MoveTo(int nValue, bool bRelative)
{
    const int previous = m_nPos;
    if (m_nStyle & kODPrgMarquee) {
        const ODMarqueeMove move = ODMarqueeStep(m_nPos, m_nTail, m_Range, m_nMarqueeLength, nValue, bRelative);
        // Flips the direction bit: if it is set, the first argument removes it and the second is
        // 0; if it is clear, the first is 0 and the second adds it.
        if (move.reverse)
            ModifyProgressStyle(kODPrgReversed & m_nStyle, kODPrgReversed & ~m_nStyle);
        m_nTail = move.tail;
        StorePosition(move.position);
        // The tail can move while the position stays, and StorePosition would not repaint then.
        if (GetSafeHwnd() != nullptr)
            Invalidate();
        return previous;
    }
    // Summed in 64 bits: from 2,000,000,000 a step of 2,000,000,000 would overflow an int. Here
    // the sum is cut to INT_MAX and then clamped to the range.
    const long long target = bRelative ? static_cast<long long>(m_nPos) + nValue : nValue;
    StorePosition(static_cast<int>(target < INT_MIN ? INT_MIN : target > INT_MAX ? INT_MAX : target));
    return previous;
}

int CODProgressCtrl::SetPos(int nPos)
{
    return MoveTo(nPos, false);
}

int CODProgressCtrl::OffsetPos(int nPos)
{
    return MoveTo(nPos, true);
}

int CODProgressCtrl::StepIt()
{
    return MoveTo(m_nStep, true);
}

int CODProgressCtrl::SetStep(int nStep)
{
    return std::exchange(m_nStep, nStep);
}

void CODProgressCtrl::OnPosChanged(int)
{
    if (m_bTooltipCreated)
        EnsureTooltip();
}

BOOL CODProgressCtrl::OnPosChanging(int, int)
{
    return TRUE;
}

int CODProgressCtrl::SetBkMode(int nMode)
{
    const int previous = m_BkMode.Set(nMode);
    TakeImages();
    if (previous != nMode && GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

int CODProgressCtrl::SetPrgMode(int nMode)
{
    const int previous = m_PrgMode.Set(nMode);
    LoadBarImages();
    if (previous != nMode && GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

// Bits must leave both m_nStyle and the window, because SetUp and DrawBar OR the window style back
// into m_nStyle; a bit removed from the copy alone would return at the next paint.
void CODProgressCtrl::ModifyProgressStyle(UINT nRemove, UINT nAdd)
{
    m_nStyle = (m_nStyle & ~nRemove) | nAdd;
    if (GetSafeHwnd() != nullptr) {
        ModifyStyle(nRemove, nAdd);
        Invalidate();
    }
}

COLORREF CODProgressCtrl::SetColor(COLORREF color, int nIndex)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return CLR_INVALID;
    const COLORREF previous = m_Colors[nIndex].Set(color);
    m_Gradient.SetColors(m_Colors[kBarStart].Get(), m_Colors[kBarEnd].Get());
    if (previous != color && GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

COLORREF CODProgressCtrl::GetColor(int nIndex) const
{
    return nIndex >= 0 && nIndex < kColorCount ? m_Colors[nIndex].Get() : CLR_INVALID;
}

void CODProgressCtrl::SetFont(const LOGFONT* pFont)
{
    if (pFont != nullptr)
        m_Font = *pFont;
}

void CODProgressCtrl::GetFont(LOGFONT* pFont) const
{
    if (pFont != nullptr)
        *pFont = m_Font;
}

void CODProgressCtrl::SetTextAngle(int nDegrees)
{
    m_nTextAngle = nDegrees;
    m_Font.lfEscapement = nDegrees * 10;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODProgressCtrl::SetClipRegion(HRGN hRgn)
{
    m_Clip.Reset();
    if (hRgn == nullptr)
        return;
    // CombineRgn needs an existing region to write to, hence the empty one. The control holds a
    // copy, so the caller keeps ownership of hRgn and may delete it.
    m_Clip.Reset(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(m_Clip.Get(), hRgn, nullptr, RGN_COPY);
}

CString CODProgressCtrl::SetText(const CString& text)
{
    CString previous = std::exchange(m_strText, text);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

void CODProgressCtrl::SetTooltipText(const CString& text, UINT nMode)
{
    m_strTooltip = text;
    m_nTooltipMode = nMode & kODPrgNumberMask;
}

void CODProgressCtrl::SetTooltipText(const CString& text)
{
    m_strTooltip = text;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

UINT CODProgressCtrl::SetTooltipMode(UINT nMode)
{
    const UINT previous = std::exchange(m_nTooltipMode, nMode);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

CString CODProgressCtrl::GetDisplayText() const
{
    return ODProgressDisplayText(static_cast<const char*>(m_strText), m_nStyle & kODPrgNumberMask, m_nPos, m_Range)
        .c_str();
}

// The widths run left, top, right, bottom. A client area of 200 x 20 with borders of 1 gives 1, 1,
// 199, 19.
RECT CODProgressCtrl::ContentRect() const
{
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    int widths[4] = {};
    m_Frame.GetBorderWidths(widths);
    return kel::ToWinRect(ODShrink(kel::ToQVRect(client), ODBorderWidths{widths[0], widths[1], widths[2], widths[3]}));
}

RECT CODProgressCtrl::MarkerRect(const RECT& content, double f) const
{
    return kel::ToWinRect(ODMarkerRect(kel::ToQVRect(content), SizeOf(m_BarImage), f, Axis()));
}

// A picture raises only the size across the bar: content of 200 x 16 with a picture 24 high
// becomes 200 x 24, and borders of 1 bring the window to 202 x 26. In block mode the ideal size
// replaces both sides before the background picture is considered.
void CODProgressCtrl::SizeToContent(SIZE* pSize)
{
    const RECT content = ContentRect();
    SIZE size = {content.right - content.left, content.bottom - content.top};
    const bool vertical = Axis().vertical;
    auto raise = [&](const CODGifImage& image) {
        const SIZE picture = image.GetSize();
        if (vertical)
            size.cx = std::max<LONG>(size.cx, picture.cx);
        else
            size.cy = std::max<LONG>(size.cy, picture.cy);
    };
    if (m_PrgMode.Get() == 1 && !m_BarImage.IsEmpty())
        raise(m_BarImage);
    else if (m_PrgMode.Get() == 3 && !m_GrowImage.IsEmpty())
        raise(m_GrowImage);
    else if (m_PrgMode.Get() == 2)
        size = GetIdealSize(content);
    if (m_BkMode.Get() == 1 && !m_BkImage.IsEmpty())
        raise(m_BkImage);
    int widths[4] = {};
    m_Frame.GetBorderWidths(widths);
    const SIZE outer = {size.cx + widths[0] + widths[2], size.cy + widths[1] + widths[3]};
    if (GetSafeHwnd() != nullptr) {
        SetWindowPos(nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_Background.Reset();
    }
    if (pSize != nullptr)
        *pSize = outer;
}

void CODProgressCtrl::InvalidateMarker(int nOldPos, int nNewPos)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const RECT content = ContentRect();
    const RECT before = MarkerRect(content, ODProgressFraction(nOldPos, m_Range));
    const RECT after = MarkerRect(content, ODProgressFraction(nNewPos, m_Range));
    const RECT joined = kel::ToWinRect(kel::Union(kel::ToQVRect(before), kel::ToQVRect(after)));
    ::InvalidateRect(GetSafeHwnd(), &joined, TRUE);
}

void CODProgressCtrl::RecaptureBackground(CDC* pParentDC)
{
    if (GetSafeHwnd() != nullptr)
        m_Background.Recapture(GetSafeHwnd(), pParentDC, ContentRect());
}

// Keeps the result of SetOwnerTip in m_bTooltipCreated. Once that is set, OnPosChanged and
// PreTranslateMessage call back here to keep the text current.
void CODProgressCtrl::EnsureTooltip()
{
    const CString text =
        ODProgressDisplayText(static_cast<const char*>(m_strTooltip), m_nTooltipMode, m_nPos, m_Range).c_str();
    if (GetSafeHwnd() == nullptr)
        return;
    m_bTooltipCreated = m_Tooltip.SetOwnerTip(this, text, CODTooltip::kControlTipWidth);
}

// Mode 2 needs a parent and mode 1 a loaded image; failing that, the plain colour is used. A
// colour of CLR_INVALID means no fill at all.
void CODProgressCtrl::DrawBackground(CDC* pDC, const RECT& content)
{
    if (m_BkMode.Get() == 2 && ::GetParent(GetSafeHwnd()) != nullptr) {
        m_Background.Draw(GetSafeHwnd(), pDC, content);
        return;
    }
    if (m_BkMode.Get() == 1 && !m_BkImage.IsEmpty()) {
        m_BkImage.Draw(pDC, &content, 0);
        return;
    }
    if (m_Colors[kBkgnd].Get() != CLR_INVALID)
        pDC->FillSolidRect(&content, m_Colors[kBkgnd].Get());
}

void CODProgressCtrl::DrawFrame(CDC* pDC, const RECT& client)
{
    m_Frame.Paint(pDC, &client);
}

void CODProgressCtrl::DrawBar(CDC* pDC, const RECT& content)
{
    // Picks up style bits set on the window directly since the last paint. The direction then goes
    // to the block base, which keeps flags of its own.
    m_nStyle |= static_cast<UINT>(GetStyle());
    const ODBarAxis axis = Axis();
    SetVertical(axis.vertical);
    SetReversed(axis.reversed);
    // A range of no width has no fraction: the bar stands empty.
    const double f = ODProgressFraction(m_nPos, m_Range);
    const kel::QVRect rect = kel::ToQVRect(content);
    if (m_PrgMode.Get() == 1 && !m_BarImage.IsEmpty()) {
        m_BkImage.Draw(pDC, &content, 0);
        const RECT marker = MarkerRect(content, f);
        m_BarImage.Draw(pDC, &marker, 0);
    } else if (m_PrgMode.Get() == 3 && !m_GrowImage.IsEmpty()) {
        // At a fraction of 0 nothing is drawn, not even the end pieces. The loop index below names
        // both the piece and the part of the picture drawn in it.
        if (f > 0.0) {
            const ODGrowPieces pieces = ODGrowRects(rect, SizeOf(m_GrowImage), f, axis);
            for (int i = 0; i < 3; ++i) {
                if (i == 1)
                    m_GrowImage.SetDrawMode(CODGifImage::kTiled);
                const RECT piece = kel::ToWinRect(pieces.piece[i]);
                m_GrowImage.Draw(pDC, &piece, i);
            }
        }
    } else if (m_PrgMode.Get() == 2) {
        CODProgressBlocks::Draw(pDC, content, static_cast<float>(f));
    } else {
        // Also the fallback for modes 1 and 3 when their image is not loaded. An empty rectangle
        // or a span of no length is skipped.
        const ODGradientSpan span = ODGradientBar(rect, m_nStyle, m_Range, m_nPos, m_nTail, m_nShift);
        if (!span.rect.IsEmpty() && span.to > span.from) {
            m_Gradient.SetDirection(span.direction);
            m_Gradient.Paint(pDC, kel::ToWinRect(span.rect), span.from, span.to, span.phase);
        }
    }
    DrawCaption(pDC, content);
}

void CODProgressCtrl::DrawCaption(CDC* pDC, const RECT& content)
{
    const CString text = GetDisplayText();
    if (m_nStyle == 0 || text.IsEmpty())
        return;
    const HDC dc = pDC->GetSafeHdc();
    kel::FontHandle font(::CreateFontIndirectA(&m_Font));
    const kel::SelectGuard selection(dc, font.Get());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // TextOutA now takes its point as the bottom centre of the text, so place.anchor stands for
    // that point.
    const UINT oldAlign = ::SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);

    const kel::QVRect bar = kel::ToQVRect(content);
    const kel::QVRect filled = ODFilledPart(bar, m_nStyle, m_Range, m_nTail, ODProgressFraction(m_nPos, m_Range));
    const ODCaptionPlace place = ODPlaceCaption(bar, filled, m_nStyle, ODSize{extent.cx, extent.cy}, m_Font.lfEscapement);

    // Clip regions are in device units: the window origin of a back buffer
    // moves them with the drawing.
    POINT origin = {0, 0};
    ::LPtoDP(dc, &origin, 1);
    // Draws the whole caption but lets only the part inside clip show. The viewport is moved so
    // that the text goes out at 0, 0, which does not move the clip region. Both are put back, so a
    // second call starts from the same state.
    auto drawClipped = [&](const kel::QVRect& clip, COLORREF color) {
        if (clip.IsEmpty())
            return;
        kel::RegionHandle region(::CreateRectRgn(clip.left + origin.x, clip.top + origin.y, clip.right + origin.x,
                                                 clip.bottom + origin.y));
        ::SelectClipRgn(dc, region.Get());
        ::SetTextColor(dc, color);
        POINT oldViewport;
        ::OffsetViewportOrgEx(dc, place.anchor.x, place.anchor.y, &oldViewport);
        ::TextOutA(dc, 0, 0, text, text.GetLength());
        ::SetViewportOrgEx(dc, oldViewport.x, oldViewport.y, nullptr);
        ::SelectClipRgn(dc, nullptr);
    };
    if (m_nStyle & kODPrgInsideOnly) {
        if (place.fits)
            drawClipped(filled, m_Colors[kTextOnBar].Get());
    } else {
        // Two passes give a two-coloured caption: all of it in the text colour, then the part over
        // the filled bar again in the other. With equal colours the second pass would change
        // nothing and is left out.
        drawClipped(bar, m_Colors[kText].Get());
        if (m_Colors[kTextOnBar].Get() != m_Colors[kText].Get())
            drawClipped(filled, m_Colors[kTextOnBar].Get());
    }
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
}

// BeginPaint and EndPaint have to run even if nothing is visible: BeginPaint clears the update
// region, and without that WM_PAINT would keep coming.
void CODProgressCtrl::PaintWindow()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    if (::RectVisible(dc, &client)) {
        if (m_Clip) {
            kel::RegionHandle clip(::CreateRectRgn(0, 0, 0, 0));
            ::CombineRgn(clip.Get(), m_Clip.Get(), nullptr, RGN_COPY);
            ::OffsetRgn(clip.Get(), client.left, client.top);
            ::SelectClipRgn(dc, clip.Get());
        }
        // The buffer's scope must end before EndPaint releases the DC it was made on. The frame is
        // drawn last, so it lies over the background and the bar.
        CODBufferDC buffer(CDC::FromHandle(dc), &client);
        const RECT content = ContentRect();
        DrawBackground(&buffer, content);
        DrawBar(&buffer, content);
        DrawFrame(&buffer, client);
    }
    ::EndPaint(GetSafeHwnd(), &ps);
}

BOOL CODProgressCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_bTooltipCreated && m_Tooltip.GetSafeHwnd() != nullptr) {
        // The text is refreshed before the message is relayed, so a tip that this message brings
        // up shows the present position.
        EnsureTooltip();
        m_Tooltip.RelayEvent(pMsg);
    }
    return CProgressCtrl::PreTranslateMessage(pMsg);
}

LRESULT CODProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a call at run time, so it cannot be a case label. The message
    // still goes on to the base class.
    if (message == ODGetChangeThemeMsg()) {
        ApplyTheme();
        Invalidate();
        return CProgressCtrl::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        PaintWindow();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased: PaintWindow paints it in the buffer, and erasing on
        // screen first would flicker.
        return 1;
    case WM_TIMER:
        if (wParam == kBlockTimer)
            BlockImage().ThreadLoop();
        else if (wParam == kBkTimer)
            m_BkImage.ThreadLoop();
        else if (wParam == kBarTimer)
            m_BarImage.ThreadLoop();
        else if (wParam == kGrowTimer)
            m_GrowImage.ThreadLoop();
        break;
    case WM_MOUSEMOVE:
        // A TME_LEAVE request is good for one WM_MOUSELEAVE and has to be made again after it, so
        // m_bHovering marks whether one is pending.
        if (!m_bHovering) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, GetSafeHwnd(), 0};
            ::TrackMouseEvent(&track);
            m_bHovering = TRUE;
            Invalidate();
        }
        break;
    case WM_MOUSELEAVE:
        m_bHovering = FALSE;
        Invalidate();
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        // The captured pixels belong to the old place and size.
        m_Background.Reset();
        break;
    // The native control's own messages reach the range and position kept here.
    case PBM_SETRANGE: {
        const int previous = MAKELONG(m_Range.lower, m_Range.upper);
        // The casts to short bring back the sign: a word of 0xFFF6 becomes -10.
        SetRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return previous;
    }
    case PBM_SETRANGE32: {
        // Read before the range changes. MAKELONG keeps 16 bits of each limit, so a lower limit of
        // 100000 is reported as 34464.
        const int previous = MAKELONG(m_Range.lower, m_Range.upper);
        SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
        return previous;
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = m_Range.lower;
            range->iHigh = m_Range.upper;
        }
        // A non-zero wParam asks for the lower limit; the PBRANGE is optional.
        return wParam ? m_Range.lower : m_Range.upper;
    }
    case PBM_SETPOS:
        return SetPos(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        // wParam is unsigned; the cast to int turns a negative offset back into one.
        return OffsetPos(static_cast<int>(wParam));
    case PBM_STEPIT:
        return StepIt();
    case PBM_SETSTEP:
        return SetStep(static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_nPos;
    default:
        break;
    }
    return CProgressCtrl::WindowProc(message, wParam, lParam);
}
