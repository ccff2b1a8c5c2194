/*
 * Draws a title bar and tells where its parts are, from one set of images, positions and flags.
 * Settings travel in two stages: LoadCaptionTheme fills the static values shared by the bars, and
 * LoadTheme copies them into one bar, except colours and mode that the bar's setters have claimed,
 * and loads its images. Painting, hit testing and the needed width all start from LayoutInput, so
 * the images and the zoomed and iconic flags must be current before they run. The two region
 * methods place the background with the same BackgroundRects that Paint uses.
 */
#include "odctrls/dialog/win32/ODCaptionBar.h"

#include <cstdlib>

#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/paint/win32/ODBufferDC.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"

namespace {

// Indexed by PosIndex, as s_Pos and m_Pos are, so the order must match.
constexpr const char* kPosKeys[CODCaptionBar::kPositions] = {"TitleSyeMenuPos", "TitleMinBtnPos", "TitleMaxBtnPos",
                                                             "TitleExitBtnPos", "TitleTextPos"};
// In ImageIndex order: the first three are the background pieces, the rest the icon and the
// buttons.
constexpr const char* kImageKeys[CODCaptionBar::kImages] = {
    "TitleStartImg",  "TitleCenterImg", "TitleEndImg",     "TitleSyeMenuImg",
    "TitleMinBtnImg", "TitleMaxBtnImg", "TitleExitBtnImg", "TitleZoomBtnImg"};

ODSize FrameSize(const CODGifImage& image)
{
    // An empty image measures 0 by 0, so BackgroundRects gives a missing start or end piece no
    // width and the centre takes its room.
    if (image.IsEmpty()) return {};
    const SIZE size = image.GetSize();
    return ODSize{size.cx, size.cy};
}

} // namespace

POINT CODCaptionBar::s_Pos[kPositions] = {{14, 65535}, {2, 65535}, {2, 65535}, {4, 65535}, {6, 65535}};
COLORREF CODCaptionBar::s_crText = 0xFFFFFF;
COLORREF CODCaptionBar::s_crStart = 0xFF0000;
COLORREF CODCaptionBar::s_crEnd = 0xFF0000;
int CODCaptionBar::s_nBkMode = 0;
int CODCaptionBar::s_nAlign = 0;
char CODCaptionBar::s_szMove[128] = "0.0";
char CODCaptionBar::s_szImages[kImages][128] = {};

void CODCaptionBar::LoadCaptionTheme(const char* section)
{
    ODTxtMov::LoadColors();
    s_crText = ODGetColor(section, "TxtMovNormalColor", s_crText);
    s_crStart = ODGetColor(section, "TitleStartColor", s_crStart);
    s_crEnd = ODGetColor(section, "TitleEndColor", s_crEnd);
    s_nBkMode = ODGetInt(section, "TitleBkMode", s_nBkMode);
    s_nAlign = ODGetInt(section, "TitleAlign", s_nAlign);
    ODReadSkinText(section, "TitleMove", s_szMove);
    for (int i = 0; i < kImages; ++i) ODReadSkinText(section, kImageKeys[i], s_szImages[i]);
    for (int i = 0; i < kPositions; ++i) ODGetPoint(section, kPosKeys[i], &s_Pos[i]);
}

CODCaptionBar::CODCaptionBar()
    : m_crStart(s_crStart), m_crEnd(s_crEnd), m_nTitleBkMode(s_nBkMode)
{
    // No image is loaded here; that waits for LoadTheme or SetTitleBkMode.
    std::copy(std::begin(s_Pos), std::end(s_Pos), m_Pos);
    m_Gradient.SetColors(m_crStart, m_crEnd);
}

void CODCaptionBar::LoadBackgroundImages()
{
    for (int i = kStart; i <= kEnd; ++i) {
        // Only mode 1 loads the pieces. Any other value unloads them, and Paint then finds no
        // centre image and uses the gradient.
        if (m_nTitleBkMode == 1) ODLoadImageSpec(s_szImages[i], &m_Images[i]);
        else m_Images[i].Unload();
    }
}

void CODCaptionBar::LoadTheme(const char*)
{
    // Positions have no "set" flag, so the shared ones replace them on each load.
    std::copy(std::begin(s_Pos), std::end(s_Pos), m_Pos);
    if (!m_bStartSet) m_crStart = s_crStart;
    if (!m_bEndSet) m_crEnd = s_crEnd;
    // The mode is settled before LoadBackgroundImages, which reads it to choose between loading
    // and unloading.
    if (!m_bBkModeSet) m_nTitleBkMode = s_nBkMode;
    LoadBackgroundImages();
    for (int i = kSysMenu; i < kImages; ++i) {
        // Unloading first keeps an image of the former theme from staying on when the new spec
        // loads nothing.
        m_Images[i].Unload();
        ODLoadImageSpec(s_szImages[i], &m_Images[i]);
    }
    m_Gradient.SetColors(m_crStart, m_crEnd);
    m_Title.SetColor(s_crText, 0);
    m_Title.SetAlign(s_nAlign);
    // Text that does not start with a number reads as 0.0, which turns the moving off.
    const double speed = std::atof(s_szMove);
    m_Title.SetDefaultStep(static_cast<float>(speed));
    m_Title.EnableMoving(speed != 0.0);
}

void CODCaptionBar::SetTitleColors(COLORREF start, COLORREF end)
{
    // A start of -1 keeps the start colour and leaves it to the theme; the
    // end is always the dialog's own.
    if (start != static_cast<COLORREF>(-1)) {
        m_crStart = start;
        m_bStartSet = TRUE;
    }
    // A start given alone serves as the end too, which makes a one-colour bar.
    m_crEnd = end == static_cast<COLORREF>(-1) ? start : end;
    m_bEndSet = TRUE;
    m_Gradient.SetColors(m_crStart, m_crEnd);
}

void CODCaptionBar::GetTitleColors(COLORREF* start, COLORREF* end) const
{
    if (start) *start = m_crStart;
    if (end) *end = m_crEnd;
}

int CODCaptionBar::SetTitleBkMode(int mode)
{
    const int old = m_nTitleBkMode;
    m_nTitleBkMode = mode;
    m_bBkModeSet = TRUE;
    // The images change at once; repainting is left to the caller.
    LoadBackgroundImages();
    return old;
}

DWORD CODCaptionBar::SetStyle(DWORD style)
{
    return std::exchange(m_dwStyle, style);
}

ODCaptionInput CODCaptionBar::LayoutInput() const
{
    ODCaptionInput in;
    in.nStyle = m_dwStyle;
    in.bZoomed = m_bZoomed != FALSE;
    in.bIconic = m_bIconic != FALSE;
    in.sysMenu = FrameSize(m_Images[kSysMenu]);
    in.minimize = FrameSize(m_Images[kMinimize]);
    in.maximize = FrameSize(m_Images[kMaximize]);
    in.close = FrameSize(m_Images[kClose]);
    in.restore = FrameSize(m_Images[kRestore]);
    // These pointers follow PosIndex order, since the loop pairs them with m_Pos by number.
    ODCaptionPos* positions[kPositions] = {&in.sysMenuPos, &in.minimizePos, &in.maximizePos, &in.closePos,
                                           &in.textPos};
    for (int i = 0; i < kPositions; ++i) *positions[i] = ODCaptionPos{m_Pos[i].x, m_Pos[i].y};
    return in;
}

ODCaptionLayout CODCaptionBar::Layout(const RECT& caption) const
{
    // Nothing is cached, so a new image or flag counts from the next call.
    return ODCaptionLayout::Compute(kel::ToQVRect(caption),
                                    LayoutInput());
}

void CODCaptionBar::BackgroundRects(const RECT& caption, RECT* start, RECT* centre, RECT* end) const
{
    // In a caption from 0 to 300, a start 40 wide and an end 60 wide leave the centre 40 to 240.
    const ODSize s = FrameSize(m_Images[kStart]);
    const ODSize e = FrameSize(m_Images[kEnd]);
    *start = RECT{caption.left, caption.top, caption.left + s.cx, caption.top + s.cy};
    *end = RECT{caption.right - e.cx, caption.top, caption.right, caption.top + e.cy};
    *centre = RECT{start->right, caption.top, end->left, caption.bottom};
}

void CODCaptionBar::Paint(CDC* pDC, RECT caption)
{
    const int backFrame = m_bInactive ? 1 : 0;
    if (m_nTitleBkMode != 0 && !m_Images[kCentre].IsEmpty()) {
        RECT start, centre, end;
        BackgroundRects(caption, &start, &centre, &end);
        m_Images[kCentre].SetDrawMode(CODGifImage::kStretched);
        m_Images[kStart].Draw(pDC, &start, backFrame);
        m_Images[kCentre].Draw(pDC, &centre, backFrame);
        m_Images[kEnd].Draw(pDC, &end, backFrame);
    } else {
        m_Gradient.Paint(pDC, caption, 0, -1, 0);
    }

    const ODCaptionLayout layout = Layout(caption);
    auto drawButton = [&](const kel::QVRect& r, CODGifImage& image, UINT state) {
        if (r.IsEmpty()) return;
        const RECT rect = kel::ToWinRect(r);
        // The state doubles as the frame number. Frame 3 replaces only the normal state of an
        // inactive window, so a button in another state keeps its own frame there.
        const int frame = state == ODCaptionButtonNormal && m_bInactive ? 3 : static_cast<int>(state);
        image.Draw(pDC, &rect, frame);
    };
    if (!layout.sysMenu.IsEmpty()) {
        const RECT rect = kel::ToWinRect(layout.sysMenu);
        m_Images[kSysMenu].Draw(pDC, &rect, 0);
    }
    drawButton(layout.close, m_Images[kClose], m_Buttons.GetState(0));
    drawButton(layout.maximize, m_Images[layout.bMaximizeRestores ? kRestore : kMaximize], m_Buttons.GetState(1));
    drawButton(layout.minimize, m_Images[layout.bMinimizeRestores ? kRestore : kMinimize], m_Buttons.GetState(2));

    const RECT title = kel::ToWinRect(layout.title);
    if (title.right > title.left) {
        CODBufferDC buffer(pDC, &title, TRUE);
        m_Title.Draw(&buffer, &title);
    }
}

int CODCaptionBar::HitTest(RECT caption, POINT point)
{
    return Layout(caption).HitTest(point.x, point.y);
}

int CODCaptionBar::GetNeededWidth(CDC* pDC)
{
    // Without a DC the text counts as zero wide.
    const SIZE text = pDC ? m_Title.Measure(pDC) : SIZE{0, 0};
    return ODCaptionNeededWidth(LayoutInput(), text.cx);
}

HRGN CODCaptionBar::GetImageRegion(RECT caption)
{
    if (m_nTitleBkMode == 0 || m_Images[kCentre].IsEmpty()) return nullptr;
    RECT rects[3];
    BackgroundRects(caption, &rects[0], &rects[1], &rects[2]);
    // The same draw mode as in Paint, so the region matches the stretched centre that is shown.
    m_Images[kCentre].SetDrawMode(CODGifImage::kStretched);
    kel::RegionHandle all(::CreateRectRgn(0, 0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        if (::IsRectEmpty(&rects[i])) continue;
        const kel::RegionHandle part(m_Images[kStart + i].GetRegion(&rects[i], 0));
        ::CombineRgn(all.Get(), all.Get(), part.Get(), RGN_OR);
    }
    // Release hands the region over: the caller owns it and must delete it.
    return all.Release();
}

HRGN CODCaptionBar::GetTransparentRegion(RECT caption)
{
    if (m_nTitleBkMode == 0 || m_Images[kCentre].IsEmpty()) return nullptr;
    RECT rects[3];
    BackgroundRects(caption, &rects[0], &rects[1], &rects[2]);
    kel::RegionHandle all(::CreateRectRgn(0, 0, 0, 0));
    // The union starts as a valid but empty region, so this flag records whether a piece added to
    // it; if none did, the caller gets null.
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const kel::RegionHandle part(m_Images[kStart + i].GetTransparentRegion(&rects[i], 0));
        if (!part) continue;
        ::CombineRgn(all.Get(), all.Get(), part.Get(), RGN_OR);
        any = true;
    }
    return any ? all.Release() : nullptr;
}
