/*
 * Skins an MFC dialog by taking over its non-client area. OnInitDialog and the theme message both
 * run ApplyTheme, which loads the images, then MeasureFrame, which turns their sizes into m_Frame,
 * then a SetWindowPos that makes OnNcCalcSize cut the client area to fit. OnNcPaint draws frame
 * and caption, OnEraseBkgnd the client background, and non-client mouse messages go through the
 * caption's hit test to m_Buttons. Static values hold the theme for all dialogs; each dialog has
 * copies, and client colours and mode set on it survive a theme change.
 */
#include "odctrls/dialog/win32/ODDialog.h"

#include <cstring>

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODButton.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/controls/win32/ODStatic.h"
#include "odctrls/paint/win32/ODBufferDC.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr const char* kSection = "ODDialog";
constexpr std::uintptr_t kDialogTag = 0x1004;
// The client image comes first, then eight edge and eight border keys in the same slot order, so
// one slot number added to kEdgeFirst or kBorderFirst finds either.
constexpr const char* kSpecKeys[17] = {
    "ClientBkImg",       "EdgeLeftImg",        "EdgeRightImg",      "EdgeTopImg",
    "EdgeBottomImg",     "EdgeLeftTopImg",     "EdgeRightTopImg",   "EdgeLeftBottomImg",
    "EdgeRightBottomImg", "BorderLeftImg",     "BorderRightImg",    "BorderTopImg",
    "BorderBottomImg",   "BorderLeftTopImg",   "BorderRightTopImg", "BorderLeftBottomImg",
    "BorderRightBottomImg"};

// The initialiser is there for its side effect: it registers LoadTheme during static
// initialisation, without a call from any dialog.
const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Dialog, &CODDialog::LoadTheme);

} // namespace

char CODDialog::s_szSpecs[kSpecs][128] = {};
COLORREF CODDialog::s_crBorder = 0xFF0000;
COLORREF CODDialog::s_crClientStart = ::GetSysColor(COLOR_BTNFACE);
COLORREF CODDialog::s_crClientEnd = ::GetSysColor(COLOR_BTNFACE);
int CODDialog::s_nClientBkMode = 0;

BEGIN_MESSAGE_MAP(CODDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_NCACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

void CODDialog::LoadTheme()
{
    // Changes only the shared values; existing dialogs keep their copies until ApplyTheme runs.
    for (int i = 0; i < kSpecs; ++i) ODReadSkinText(kSection, kSpecKeys[i], s_szSpecs[i]);
    s_crBorder = ODGetColor(kSection, "BorderColor", s_crBorder);
    s_crClientStart = ODGetColor(kSection, "ClientStartColor", s_crClientStart);
    s_crClientEnd = ODGetColor(kSection, "ClientEndColor", s_crClientEnd);
    s_nClientBkMode = ODGetInt(kSection, "ClientBkMode", s_nClientBkMode);
    CODCaptionBar::LoadCaptionTheme(kSection);
}

CODDialog::CODDialog() { Construct(); }

CODDialog::CODDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) { Construct(); }

void CODDialog::Construct()
{
    std::memcpy(m_szSpecs, s_szSpecs, sizeof(m_szSpecs));
    m_crBorder = s_crBorder;
    m_crClientStart = s_crClientStart;
    m_crClientEnd = s_crClientEnd;
    m_nClientBkMode = s_nClientBkMode;
    m_ClientGradient.SetColors(m_crClientStart, m_crClientEnd);
    const int none[4] = {0, 0, 0, 0};
    SetBorderWidths(nullptr, none);
}

void CODDialog::ApplyTheme()
{
    CODCaptionBar::LoadTheme(kSection);
    for (int i = 0; i < kSpecs; ++i)
        if (!m_bSpecSet[i]) std::memcpy(m_szSpecs[i], s_szSpecs[i], sizeof(m_szSpecs[i]));
    m_crBorder = s_crBorder;
    if (!m_bStartSet) m_crClientStart = s_crClientStart;
    if (!m_bEndSet) m_crClientEnd = s_crClientEnd;
    if (!m_bBkModeSet) m_nClientBkMode = s_nClientBkMode;
    m_ClientGradient.SetColors(m_crClientStart, m_crClientEnd);
    if (m_nClientBkMode == 1) ODLoadImageSpec(m_szSpecs[kClientBkImg], &m_ClientImage);
    else m_ClientImage.Unload();

    const bool caption = m_Frame.HasCaption();
    for (int i = 0; i < 8; ++i) {
        const char* spec = m_szSpecs[kEdgeFirst + i];
        // A dialog without a caption prefers the border image and falls back on the edge image
        // when the border spec is empty: for slot 0, BorderLeftImg, else EdgeLeftImg.
        if (!caption && m_szSpecs[kBorderFirst + i][0] != '\0') spec = m_szSpecs[kBorderFirst + i];
        CODGifImage& image = Image(static_cast<ODFrameSlot>(i));
        image.Unload();
        ODLoadImageSpec(spec, &image);
        // The first four slots are the sides, which repeat to fill any length; the corners are not
        // tiled.
        image.SetDrawMode(i < 4 ? CODGifImage::kTiled : CODGifImage::kNatural);
    }
}

void CODDialog::MeasureFrame()
{
    auto extent = [&](ODFrameSlot slot, bool width) {
        CODGifImage& image = Image(slot);
        // A missing image counts as 0, so that side gets no border.
        if (image.IsEmpty()) return 0;
        const SIZE size = image.GetSize();
        return static_cast<int>(width ? size.cx : size.cy);
    };
    const int widths[4] = {extent(ODFrameSlot::kLeft, true), extent(ODFrameSlot::kTop, false),
                           extent(ODFrameSlot::kRight, true), extent(ODFrameSlot::kBottom, false)};
    SetBorderWidths(nullptr, widths);
    m_Frame.nLeft = widths[0];
    m_Frame.nTop = widths[1];
    m_Frame.nRight = widths[2];
    m_Frame.nBottom = widths[3];
    CODGifImage& centre = CaptionImage(kCentre);
    // Without a centre image the caption height stays as it was.
    if (!centre.IsEmpty()) m_Frame.nCaptionHeight = centre.GetSize().cy;
}

// EnumChildWindows walks all descendants itself, so this callback does not enumerate further; TRUE
// keeps the walk going.
BOOL CALLBACK ODDialogBroadcastChildProc(HWND wnd, LPARAM param)
{
    ODDeliverTagged(wnd, "ODDialog", kDialogTag, reinterpret_cast<const ODBroadcastParam*>(param));
    return TRUE;
}

BOOL CALLBACK ODDialogBroadcast(HWND wnd, LPARAM param)
{
    ODDeliverTagged(wnd, "ODDialog", kDialogTag, reinterpret_cast<const ODBroadcastParam*>(param));
    ::EnumChildWindows(wnd, ODDialogBroadcastChildProc, param);
    return TRUE;
}

BOOL CODDialog::OnInitDialog()
{
    if (!CDialog::OnInitDialog()) return FALSE;
    ::SetPropA(m_hWnd, "ODCtrl", ODTagValue(kODCtrlTag));
    ::SetPropA(m_hWnd, "ODDialog", ODTagValue(kDialogTag));

    // Timer ids are 60001 to 60003 for the background pieces and 60006 to 60010 for the icon and
    // buttons: kSysMenu is 3, and 60001 + 3 + 2 = 60006. OnTimer undoes the same sums, so change
    // both together.
    for (int i = kStart; i < kImages; ++i) CaptionImage(i).SetOwner(this, static_cast<UINT>(60001 + (i < 3 ? i : i + 2)), FALSE);
    m_ClientImage.SetOwner(this, kClientImageTimer, TRUE);
    // The frame lies outside the client area: its images repaint it
    // through WM_NCPAINT, not by invalidating the client.
    for (int i = 0; i < 8; ++i) Image(static_cast<ODFrameSlot>(i)).SetOwner(this, static_cast<UINT>(kFrameTimerFirst + i), FALSE);
    Title().SetOwner(this, kTitleTimer, 0);
    Title().SetVerticalAlign(1);

    // Stored before ApplyTheme, which asks m_Frame whether there is a caption when it chooses the
    // images.
    m_Frame.nStyle = static_cast<std::uint32_t>(CWnd::GetStyle());
    CString text;
    GetWindowText(text);
    // Setting the window's own text again sends WM_SETTEXT, and OnSetText passes it to the title.
    SetWindowText(text);
    ApplyTheme();
    MeasureFrame();

    // The caption gets the style as it was, before the next line takes WS_SYSMENU off the window.
    SetStyle(m_Frame.nStyle);
    ModifyStyle(WS_SYSMENU, 0);

    // Sizes the window around the client area that Windows itself would have given, so the
    // controls keep their room inside the skin's borders. It must come before the SetWindowPos
    // below, whose WM_NCCALCSIZE overwrites m_DefaultClient.
    const ODSize size = m_Frame.WindowSize(m_DefaultClient);
    if (const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))) {
        LOGFONT log{};
        ::GetObjectA(font, sizeof(log), &log);
        Title().SetFont(&log);
    }
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        // FromHandlePermanent finds only windows that already have a C++ object, so plain controls
        // give null and are passed over.
        auto* button = dynamic_cast<CODButton*>(CWnd::FromHandlePermanent(child->GetSafeHwnd()));
        if (!button) continue;
        const DWORD style = button->GetStyle();
        // BS_AUTORADIOBUTTON is 9, which lacks bit 0x02, so it is tested on its own.
        if ((style & 0x02) || (style & 0x0F) == BS_AUTORADIOBUTTON) button->SetTransparent(FALSE);
    }
    // SWP_FRAMECHANGED forces WM_NCCALCSIZE even at an unchanged size, which is how the measured
    // borders reach the client area.
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return TRUE;
}

void CODDialog::OnPaint()
{
    // The constructor calls BeginPaint, which has a pending WM_ERASEBKGND sent, where the drawing
    // is done, and validates the area; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
}

void CODDialog::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The default handler overwrites rgrc[0] with its client rectangle, so the window rectangle is
    // kept first.
    const RECT window = params->rgrc[0];
    CDialog::OnNcCalcSize(bCalcValidRects, params);
    m_DefaultClient = ODSize{params->rgrc[0].right - params->rgrc[0].left, params->rgrc[0].bottom - params->rgrc[0].top};
    const kel::QVRect client = m_Frame.ClientRect(kel::ToQVRect(window));
    params->rgrc[0] = kel::ToWinRect(client);
}

RECT CODDialog::CaptionRect() const
{
    CRect window;
    GetWindowRect(&window);
    return RECT{0, 0, window.Width(), m_Frame.nCaptionHeight};
}

POINT CODDialog::ToWindow(CPoint screen) const
{
    CRect window;
    GetWindowRect(&window);
    // Non-client mouse messages bring screen points: with the window at (200, 100), (215, 110)
    // becomes (15, 10).
    return POINT{screen.x - window.left, screen.y - window.top};
}

void CODDialog::OnNcPaint()
{
    // The base handler is not called, so a dialog with neither caption nor border gets no frame
    // painting at all.
    CRect window;
    GetWindowRect(&window);
    const RECT whole{0, 0, window.Width(), window.Height()};
    kel::WindowDC dc = kel::WindowDC::WholeWindow(m_hWnd);
    CDC* pDC = CDC::FromHandle(dc.Get());
    if (m_Frame.HasCaption()) {
        if (::IsIconic(m_hWnd)) {
            CODBufferDC buffer(pDC, &whole);
            CODCaptionBar::Paint(&buffer, RECT{0, 0, whole.right, m_Frame.nCaptionHeight});
            return;
        }
        ::ExcludeClipRect(dc.Get(), m_Frame.nLeft, m_Frame.nCaptionHeight, whole.right - m_Frame.nRight,
                          whole.bottom - m_Frame.nBottom);
        // The client area is clipped out by now, so the frame skin does not paint over the
        // controls. The caption goes after the skin and lies on top where they overlap.
        CODBufferDC buffer(pDC, &whole);
        CODFrameSkin::Paint(&buffer, &whole);
        CODCaptionBar::Paint(&buffer, RECT{0, 0, whole.right, m_Frame.nCaptionHeight});
    } else if (m_Frame.HasBorderOnly()) {
        ::ExcludeClipRect(dc.Get(), m_Frame.nLeft, m_Frame.nTop, whole.right - m_Frame.nRight,
                          whole.bottom - m_Frame.nBottom);
        CODBufferDC buffer(pDC, &whole);
        CODFrameSkin::Paint(&buffer, &whole);
    }
}

void CODDialog::RepaintFrame()
{
    // A wParam of 1 stands for the whole frame; the message is sent, not posted, so the painting
    // is done on return.
    SendMessage(WM_NCPAINT, 1, 0);
}

void CODDialog::OnTimer(UINT_PTR nIDEvent)
{
    // Each branch turns an id back into its image: 60007 gives 60007 - 60006 + 3 = 4, which is
    // kMinimize.
    if (nIDEvent == kTitleTimer) Title().Step();
    else if (nIDEvent == kClientImageTimer) m_ClientImage.ThreadLoop();
    else if (nIDEvent >= 60001 && nIDEvent <= 60003) CaptionImage(static_cast<int>(nIDEvent - 60001)).ThreadLoop();
    else if (nIDEvent >= 60006 && nIDEvent <= 60010) CaptionImage(static_cast<int>(nIDEvent - 60006 + kSysMenu)).ThreadLoop();
    else if (nIDEvent >= kFrameTimerFirst && nIDEvent < kFrameTimerFirst + 8)
        Image(static_cast<ODFrameSlot>(nIDEvent - kFrameTimerFirst)).ThreadLoop();
    CDialog::OnTimer(nIDEvent);
}

void CODDialog::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (!m_Frame.HasCaption()) {
        CDialog::OnNcLButtonDown(nHitTest, point);
        return;
    }
    const int hit = HitTest(CaptionRect(), ToWindow(point));
    m_Buttons.Press(static_cast<ODCaptionPart>(hit));
    // Only a press off the caption's parts reaches the default handler, which can start a move or
    // resize; a press on a button must not.
    if (hit == ODCaptionNone) {
        if (::IsZoomed(m_hWnd)) return; // a maximised dialog stays put
        CDialog::OnNcLButtonDown(nHitTest, point);
    }
    RepaintFrame();
}

void CODDialog::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (m_Frame.HasCaption() && m_Buttons.Hover(static_cast<ODCaptionPart>(HitTest(CaptionRect(), ToWindow(point)))))
        RepaintFrame();
    else
        CDialog::OnNcMouseMove(nHitTest, point);
}

void CODDialog::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (!m_Frame.HasCaption()) {
        CDialog::OnNcLButtonUp(nHitTest, point);
        return;
    }
    const int hit = HitTest(CaptionRect(), ToWindow(point));
    switch (m_Buttons.Release(static_cast<ODCaptionPart>(hit))) {
    case ODCaptionClose:
        // Posted, so that this handler and its repaint finish before the dialog handles the close.
        PostMessage(WM_CLOSE);
        break;
    case ODCaptionMaximize:
        ShowWindow(::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
        // The state is read back from the window, not assumed from the command.
        SetZoomed(::IsZoomed(m_hWnd));
        break;
    case ODCaptionMinimize:
        ShowWindow(::IsIconic(m_hWnd) ? SW_RESTORE : SW_MINIMIZE);
        SetIconic(::IsIconic(m_hWnd));
        break;
    default:
        if (hit == ODCaptionNone) CDialog::OnNcLButtonUp(nHitTest, point);
        break;
    }
    RepaintFrame();
}

void CODDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    // Over the client area no non-client moves arrive, so the caption's hover has to be ended from
    // here.
    if (m_Frame.HasCaption() && m_Buttons.Leave()) RepaintFrame();
    CDialog::OnMouseMove(nFlags, point);
}

BOOL CODDialog::OnNcActivate(BOOL)
{
    // The base handler would draw the system's own caption over the skin; TRUE still lets the
    // activation change go through.
    return TRUE;
}

void CODDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Both flags are set before the repaint, since the caption layout reads them.
    SetIconic(nType == SIZE_MINIMIZED);
    SetZoomed(nType == SIZE_MAXIMIZED);
    RepaintFrame();
    BuildWindowRegion();
}

void CODDialog::BuildWindowRegion()
{
    if (!m_Frame.HasCaption() && !m_Frame.HasBorderOnly()) return;
    CRect window;
    GetWindowRect(&window);
    const RECT whole{0, 0, window.Width(), window.Height()};
    // Starts as the full window rectangle, from which the transparent parts are subtracted.
    // SetWindowRgn takes ownership at the end, hence the Release there.
    kel::RegionHandle region(::CreateRectRgnIndirect(&whole));
    if (m_Frame.HasCaption()) {
        if (kel::RegionHandle caption(GetTransparentRegion(RECT{0, 0, whole.right, m_Frame.nCaptionHeight})); caption)
            ::CombineRgn(region.Get(), region.Get(), caption.Get(), RGN_DIFF);
        if (kel::RegionHandle frame(BuildRegionEx(&whole)); frame) {
            // Inside the caption strip only the caption's images shape the window, so the frame's
            // part is limited to what lies below: with a caption 25 high, rows 0 to 24 are left
            // alone.
            kel::RegionHandle below(::CreateRectRgn(0, m_Frame.nCaptionHeight, whole.right, whole.bottom));
            ::CombineRgn(frame.Get(), frame.Get(), below.Get(), RGN_AND);
            ::CombineRgn(region.Get(), region.Get(), frame.Get(), RGN_DIFF);
        }
    } else if (kel::RegionHandle frame(BuildRegionEx(&whole)); frame) {
        ::CombineRgn(region.Get(), region.Get(), frame.Get(), RGN_DIFF);
    }
    ::SetWindowRgn(m_hWnd, region.Release(), TRUE);
}

BOOL CODDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CODBufferDC buffer(pDC, &client);
    if (m_nClientBkMode != 0 && !m_ClientImage.IsEmpty()) m_ClientImage.Draw(&buffer, &client, 0);
    else m_ClientGradient.Paint(&buffer, client, 0, -1, 0);
    // The children take their patch from the buffer while it still holds the bare background.
    RefreshChildren(&buffer);
    return TRUE;
}

void CODDialog::RefreshChildren(CDC* pBackground)
{
    // The background just painted goes to the library's statics and to the
    // buttons it reaches, so none keeps a patch of the one before it.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CWnd* own = CWnd::FromHandlePermanent(child->GetSafeHwnd());
        if (auto* label = dynamic_cast<CODStatic*>(own)) {
            label->RecaptureBackground(pBackground);
            label->Invalidate(FALSE);
        } else if (auto* button = dynamic_cast<CODButton*>(own)) {
            CRect place;
            button->GetWindowRect(&place);
            ScreenToClient(&place);
            // With no DC, or a place outside the clip area, there are no fresh pixels to capture,
            // so the button keeps what it has.
            if (pBackground == nullptr || !pBackground->RectVisible(&place)) continue;
            button->CaptureBackground(pBackground);
            button->Invalidate(FALSE);
        }
    }
}

LRESULT CODDialog::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    Title().SetText(text ? text : "");
    // Windows must store the text as well, since GetTitleText and GetTitleLength read it from the
    // window.
    Default();
    (void)wParam;
    return 1;
}

BOOL CODDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_Tooltip.GetSafeHwnd()) {
        // The text goes in before the message is relayed, so a tip that this message brings up
        // shows the latest SetTipText value.
        m_Tooltip.UpdateTipText(m_szTipText, this, 0);
        m_Tooltip.RelayEvent(pMsg);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CODDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg() && GetSafeHwnd()) {
        ApplyTheme();
        // New images may be another size: the frame is measured again.
        MeasureFrame();
        CRect window;
        GetWindowRect(&window);
        // The outer size stays the same; the client area takes up any change in the borders.
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

void CODDialog::SetClientColors(COLORREF start, COLORREF end)
{
    if (start != static_cast<COLORREF>(-1)) {
        m_crClientStart = start;
        m_bStartSet = TRUE;
    }
    m_crClientEnd = end == static_cast<COLORREF>(-1) ? start : end;
    // The end is claimed by the dialog on every call, so ApplyTheme no longer replaces it; the
    // start only when one was given.
    m_bEndSet = TRUE;
    m_ClientGradient.SetColors(m_crClientStart, m_crClientEnd);
    if (GetSafeHwnd()) Invalidate();
}

void CODDialog::GetClientColors(COLORREF* start, COLORREF* end) const
{
    if (start) *start = m_crClientStart;
    if (end) *end = m_crClientEnd;
}

int CODDialog::SetClientBkMode(int mode)
{
    const int old = std::exchange(m_nClientBkMode, mode);
    m_bBkModeSet = TRUE;
    if (mode == 1) ODLoadImageSpec(m_szSpecs[kClientBkImg], &m_ClientImage);
    else m_ClientImage.Unload();
    // The image is loaded even before the window exists; only the repaint needs one.
    if (old != mode && GetSafeHwnd()) Invalidate();
    return old;
}

CString CODDialog::SetTipText(CString text)
{
    CString old = m_szTipText;
    m_szTipText = text;
    return old;
}

void CODDialog::EnableTip()
{
    m_Tooltip.SetOwnerTip(this, m_szTipText, 0);
}

int CODDialog::GetTitleText(int maxLength, char* buffer)
{
    CString text;
    GetWindowText(text);
    // Nothing is written without a usable buffer. Otherwise maxLength counts the terminator, so 5
    // leaves room for four characters.
    if (!buffer || maxLength <= 0) return 0;
    ::lstrcpynA(buffer, text, maxLength);
    return std::min(maxLength, text.GetLength());
}

int CODDialog::GetTitleLength()
{
    return GetWindowTextLength();
}
