/*
 * Replaces the frame, caption and system buttons that Windows would draw for a dialog with ones
 * painted from skin pictures and settings. SetSkinName stores the skin section, OnCreate loads
 * pictures, shape, colours, font and buttons from it, and the painting and mouse handlers work
 * from what it left in the members. The whole window becomes client area, so hit-testing, painting
 * and button placement share coordinates that start at the window's corner. A size change moves
 * the buttons and rebuilds the window region. With no section stored, the skin handlers leave the
 * work to CDialog.
 */
#include "ui/win32/QVDlg.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/GdiUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "base/win32/RectConvert.h"
#include "ui/win32/QVDlgRgnCache.h"

#include <cstdio>
#include <cstring>
#include <string>

// Most of these handlers test IsSkinned() first and fall back to CDialog. OnGetMinMaxInfo and
// OnCopyData do not, so their effects reach plain dialogs as well.
BEGIN_MESSAGE_MAP(CQVDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_GETMINMAXINFO()
    ON_WM_COPYDATA()
    ON_WM_DESTROY()
    ON_COMMAND(kQVDlgCloseCmd, OnSysClose)
    ON_COMMAND(kQVDlgMaxCmd, OnMaxRestore)
END_MESSAGE_MAP()

namespace {

// The text after the first comma, blanks before it removed; the whole
// value when it has no comma.
std::string AfterComma(const std::string& value)
{
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        return value;
    // "5, close.bmp" gives "close.bmp". With the comma last, or only blanks after it, the search
    // finds nothing and the result is empty, which the caller takes as "no file".
    const std::size_t start = value.find_first_not_of(' ', comma + 1);
    return start == std::string::npos ? std::string() : value.substr(start);
}

} // namespace

CQVDlg::CQVDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

// The window must go while this class's members and message map still exist, because OnDestroy
// uses the brush and the font. Left to the base destructor, it would be destroyed after they are
// gone.
CQVDlg::~CQVDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// "Chat" gives section "QVDLG_Chat". A null or empty name still gives "QVDLG_" and so turns
// skinning on; a dialog stays plain only when this is not called. Names too long for the buffer
// are cut.
void CQVDlg::SetSkinName(const char* name)
{
    std::snprintf(m_szSection, sizeof m_szSection, "QVDLG_%s", name != nullptr ? name : "");
}

INT_PTR CQVDlg::DoModal()
{
    // OnCopyData reads this flag while the modal loop runs, so it is set before the loop starts
    // and cleared once it ends.
    m_bModal = 1;
    const INT_PTR result = CDialog::DoModal();
    m_bModal = 0;
    return result;
}

void CQVDlg::GetInnerRect(RECT* out) const
{
    RECT client = {};
    ::GetClientRect(GetSafeHwnd(), &client);
    // A skinned dialog's client area includes the painted border and caption, so they have to be
    // taken off here; a plain dialog's client rectangle is already the inner one.
    if (IsSkinned())
        client = kel::ToWinRect(kel::DlgInnerRect(kel::ToQVRect(client), m_nBorder, m_nCaption, m_bShowTitle != 0));
    *out = client;
}

// The two modes report failure differently. With loose files, a missing active picture returns
// false and OnCreate then refuses the window. With a theme module the result is true whatever was
// loaded, and OnCreate checks the handles itself. cacheName receives the active picture's name,
// under which TakeRegion shares the shape.
bool CQVDlg::LoadBackgrounds(const kel::SkinIni& skin, std::string* cacheName)
{
    if (!skin.DllMode()) {
        const std::string active = skin.Text(m_szSection, "backgrdbmp", true, "dialogBK.jpg");
        const std::string inactive = skin.Text(m_szSection, "backgrdbmpNA", true, "dialogBKNA.jpg");
        if (!m_BmActive.LoadBmpFile(skin.PathOf(active).c_str(), TRUE))
            return false;
        // Without its own inactive look the dialog always shows the active one.
        m_BmInactive.LoadBmpFile(skin.PathOf(inactive).c_str(), TRUE);
        *cacheName = active;
        return true;
    }
    // Theme module: each picture from the dialog's own section, else from
    // the common one, whichever loads.
    m_BmActive.AttachBitmap(skin.LoadPairImage(m_szSection, "backgrdbmp", cacheName));
    m_BmInactive.AttachBitmap(skin.LoadPairImage(m_szSection, "backgrdbmpNA"));
    return true;
}

// Building a region from a bitmap is slow, so dialogs with the same background share one through
// the cache. m_hShapeRgn is a plain handle that this class does not delete; its owner is the cache
// or m_hOwnShape.
void CQVDlg::TakeRegion(const std::string& cacheName)
{
    CQVDlgRgnCache& cache = CQVDlgRgnCache::Instance();
    m_hShapeRgn = cache.Find(cacheName.c_str());
    if (m_hShapeRgn != nullptr)
        return;
    kel::RegionHandle built(BitmapToRegionByKey(m_BmActive.Handle(), 0, 0));
    // Taken before the cache is offered the region, since built may no longer hold it afterwards.
    m_hShapeRgn = built.Get();
    // Not shared when the cache cannot take it: this dialog keeps it.
    if (built && !cache.Add(cacheName.c_str(), built))
        m_hOwnShape = std::move(built);
}

void CQVDlg::PlaceCaptionButtons(const kel::SkinIni& skin)
{
    const int right = skin.IntCommonFirst(m_szSection, "SysBtnRight", 6);
    const int top = skin.IntCommonFirst(m_szSection, "SysBtnTop", 3);
    RECT row = {};
    m_Buttons.GetRowRect(&row);
    CRect window;
    GetWindowRect(&window);
    // The row is aligned to the right edge: in a window 400 wide, a row 40 wide with a right
    // margin of 6 starts at x = 354. The result depends on the window width, so OnSize repeats the
    // call.
    m_Buttons.SetRowPos(window.Width() - (row.right - row.left) - right, top);
}

int CQVDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!IsSkinned())
        return 0;
    const kel::SkinIni skin = Skin();

    std::string cacheName;
    // Returning -1 from WM_CREATE makes Windows destroy the window, so creating the dialog fails
    // as a whole.
    if (!LoadBackgrounds(skin, &cacheName))
        return -1;
    // With either module picture absent the window is still created, but set-up ends here: no
    // caption buttons are added, and border and caption keep their defaults of 4 and 20.
    if (skin.DllMode() && (m_BmActive.GetSafeHandle() == nullptr || m_BmInactive.GetSafeHandle() == nullptr))
        return 0;
    SIZE bg = {};
    m_BmActive.GetSize(&bg);
    // One cell of the 3 x 3 grid, used to cut the shape in BuildWindowRgn. A 300 x 150 picture
    // gives cells of 100 x 50; a remainder is dropped, so 301 wide also gives 100.
    m_nCellW = bg.cx / 3;
    m_nCellH = bg.cy / 3;

    m_bShaped = skin.IntCommonFirst(m_szSection, "AnomalyFrame", 1);
    m_bResize = skin.Int(m_szSection, "Resize", 0);
    m_bMaxButton = skin.IntCommonFirst(m_szSection, "usetitlemax", 0);
    // Needs the active picture and its cache name, so it has to follow LoadBackgrounds.
    if (m_bShaped)
        TakeRegion(cacheName);

    m_hCtrlBrush.Reset(::CreateSolidBrush(skin.ColorCommonFirst(m_szSection, "ctrlcolor", RGB(128, 128, 128))));
    m_crCtrlText = skin.ColorCommonFirst(m_szSection, "ctrltextcolor", RGB(255, 255, 255));
    m_nBorder = skin.IntCommonFirst(m_szSection, "BorderWidth", 4);
    m_nCaption = skin.IntCommonFirst(m_szSection, "CaptionHeight", 20);

    const std::string title = skin.Text(m_szSection, "title", true);
    // A title in the skin replaces the template's caption; without one the template's text stays.
    if (!title.empty())
        SetWindowText(title.c_str());
    char face[LF_FACESIZE] = {};
    ::LoadStringA(AfxGetResourceHandle(), 29931, face, sizeof face);
    const std::string fontName = skin.Text(m_szSection, "titlefont", true, face);
    m_TitleFont.CreateFont(12, 6, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, fontName.c_str());
    m_crTitle = skin.ColorCommonFirst(m_szSection, "titlecolor", RGB(255, 255, 255));

    m_Buttons.SetOwner(this);
    // Added before the close button, so it is the first item, in line with m_nMaxIndex staying 0.
    // Adding another button ahead of it would make the later picture swaps hit the wrong one.
    if (m_bMaxButton && m_Buttons.AddItem(kQVDlgMaxCmd, m_szSection, "titlemax", this, kel::kHitMaxButton, skin)) {
        if (skin.DllMode()) {
            int id = 0;
            int type = 0;
            HBITMAP restore = nullptr;
            if (skin.Pair(kel::kCommonSkinSection, "titlerestore", false, &id, &type))
                restore = QVLoadTypedImage(skin.Dll(), static_cast<UINT>(id), type);
            if (restore == nullptr)
                return 0;
            m_Buttons.SetAltImage(restore, m_nMaxIndex);
        } else {
            const std::string value = skin.Text(kel::kCommonSkinSection, "titlerestore", false);
            const std::string file = AfterComma(value);
            // Without a file name the button keeps its ordinary picture in both states.
            if (!file.empty())
                m_Buttons.SetAltImageFile(skin.PathOf(file).c_str(), m_nMaxIndex);
        }
    }
    if (!m_Buttons.AddItem(kQVDlgCloseCmd, m_szSection, "titleclose", this, kel::kHitClose, skin))
        return -1;
    PlaceCaptionButtons(skin);

    ::SetWindowLongPtrA(GetSafeHwnd(), GWLP_USERDATA, kQVDlgUserData);
    return 0;
}

// Example: a 306 x 228 window whose style implies a frame of 6 x 28 has a template client area of
// 300 x 200. With border 4 and caption 20 the window becomes 308 x 224, and a control at (10, 10)
// moves to (14, 30). A second call would shift and resize everything again.
void CQVDlg::LayInsideFrame()
{
    if (!IsSkinned() || GetSafeHwnd() == nullptr)
        return;
    // The frame the template's style would have had: the skin draws its
    // own, so the template's client area starts at the window's corner.
    RECT system = {0, 0, 0, 0};
    ::AdjustWindowRectEx(&system, GetStyle(), FALSE, GetExStyle());
    CRect window;
    GetWindowRect(&window);
    // Adjusting an empty rectangle leaves the frame's left and top negative and its right and
    // bottom positive, so the differences are the frame's total width and height.
    const int clientW = window.Width() - (system.right - system.left);
    const int clientH = window.Height() - (system.bottom - system.top);
    if (clientW <= 0 || clientH <= 0)
        return;
    // SWP_NOZORDER matters to the loop too: it walks the children in z-order, which must not
    // change on the way.
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        child->SetWindowPos(nullptr, r.left + m_nBorder, r.top + m_nCaption, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(nullptr, 0, 0, clientW + 2 * m_nBorder, clientH + m_nCaption + m_nBorder,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CPoint CQVDlg::ToClient(CPoint screen) const
{
    ::ScreenToClient(GetSafeHwnd(), &screen);
    return screen;
}

// The window already has its new size when this message arrives. The zones are worked out before
// the base call, because that call leads to WM_SIZE.
void CQVDlg::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (IsSkinned()) {
        CRect window;
        GetWindowRect(&window);
        m_Zones.Compute(window.Width(), window.Height(), m_nBorder, m_nCaption);
    }
    CDialog::OnWindowPosChanged(lpwndpos);
}

// The order sets the priority: resize edges win over a button they overlap, and buttons win over
// the caption they lie in. The code returned here comes back as nHitTest in the non-client mouse
// handlers. A maximised dialog offers no resize edges.
LRESULT CQVDlg::OnNcHitTest(CPoint point)
{
    if (!IsSkinned())
        return CDialog::OnNcHitTest(point);
    const CPoint pt = ToClient(point);
    if (m_bResize && !IsZoomed()) {
        const int hit = m_Zones.HitResize(pt.x, pt.y);
        if (hit != kel::kHitNowhere)
            return hit;
    }
    const int button = m_Buttons.HitTest(pt.x, pt.y);
    if (button != CQVSkinButtonSet::kNoHit)
        return button;
    if (m_Zones.InCaption(pt.x, pt.y))
        return HTCAPTION;
    return CDialog::OnNcHitTest(point);
}

void CQVDlg::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (IsSkinned()) {
        const CPoint pt = ToClient(point);
        if (m_Buttons.OnMouseMove(static_cast<int>(nHitTest), pt.x, pt.y))
            return;
    }
    CDialog::OnNcMouseMove(nHitTest, point);
}

void CQVDlg::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (IsSkinned()) {
        // Passing this press on would start the system's move loop, so it stops here.
        if (nHitTest == HTCAPTION && IsZoomed()) {
            // A maximised dialog does not move; the press only activates it.
            SetActiveWindow();
            return;
        }
        const CPoint pt = ToClient(point);
        if (m_Buttons.OnLButtonDown(static_cast<int>(nHitTest), pt.x, pt.y))
            return;
    }
    CDialog::OnNcLButtonDown(nHitTest, point);
}

void CQVDlg::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (IsSkinned()) {
        const CPoint pt = ToClient(point);
        if (m_Buttons.OnLButtonUp(static_cast<int>(nHitTest), pt.x, pt.y))
            return;
    }
    CDialog::OnNcLButtonUp(nHitTest, point);
}

void CQVDlg::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!IsSkinned()) {
        CDialog::OnNcLButtonDblClk(nHitTest, point);
        return;
    }
    // Other double clicks on a skinned dialog are swallowed. The button picture is not changed
    // here; OnSize does that after the toggle.
    if (nHitTest == HTCAPTION && m_bMaxButton)
        ToggleMaximised();
}

// The system-wide window animation is switched off for the change and put back afterwards, because
// it would animate a standard caption this window does not show. If the query fails, animation
// stays FALSE and the setting is left alone.
void CQVDlg::ToggleMaximised()
{
    if (!m_bMaxButton)
        return;
    BOOL animation = FALSE;
    ANIMATIONINFO info = {sizeof info, 0};
    if (::SystemParametersInfoA(SPI_GETANIMATION, sizeof info, &info, 0)) {
        animation = info.iMinAnimate;
        info.iMinAnimate = 0;
        ::SystemParametersInfoA(SPI_SETANIMATION, sizeof info, &info, 0);
    }
    const int show = IsZoomed() ? SW_RESTORE : SW_MAXIMIZE;
    ShowWindow(show);
    // Keeps the application's show command in step with the state just chosen.
    if (CWinApp* app = AfxGetApp())
        app->m_nCmdShow = show;
    if (animation) {
        info.iMinAnimate = animation;
        ::SystemParametersInfoA(SPI_SETANIMATION, sizeof info, &info, 0);
    }
}

void CQVDlg::OnMaxRestore()
{
    if (!m_bMaxButton)
        return;
    ToggleMaximised();
    m_Buttons.SetItemAltImage(IsZoomed(), m_nMaxIndex);
}

void CQVDlg::OnSysClose()
{
    // Posted rather than sent, so the button's click handling finishes before the dialog can be
    // destroyed.
    PostMessage(WM_CLOSE, 0, 0);
}

void CQVDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int workH = work.bottom - work.top;
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    lpMMI->ptMaxSize.x = work.right - work.left;
    // A maximised window stays at least one pixel short of the screen height. On a 1080-line
    // screen, a work area of 1040 is used as it is, while one of 1080 is cut to 1079.
    lpMMI->ptMaxSize.y = workH < screenH ? workH : screenH;
    lpMMI->ptMaxPosition.x = work.left;
    lpMMI->ptMaxPosition.y = work.top;
    lpMMI->ptMinTrackSize.x = 0;
    lpMMI->ptMinTrackSize.y = 0;
}

void CQVDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (!IsSkinned())
        return;
    PlaceCaptionButtons(Skin());
    kel::GiveWindowRegion(GetSafeHwnd(), BuildWindowRgn(), true);
    if (m_bMaxButton)
        m_Buttons.SetItemAltImage(IsZoomed(), m_nMaxIndex);
    Invalidate(TRUE);
}

// A shaped window cannot simply stretch its region, as the corners would distort. The corner cells
// are cut from the picture's shape and moved to their places, and plain rectangles fill the space
// between. The result is empty when the dialog should be shaped but has no shape region.
kel::RegionHandle CQVDlg::BuildWindowRgn()
{
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    if (!m_bShaped)
        return kel::RegionHandle(::CreateRectRgn(0, 0, w, h));
    if (m_hShapeRgn == nullptr)
        return kel::RegionHandle();
    const kel::DlgRegionPlan plan = kel::PlanDlgRegion(w, h, m_nCellW, m_nCellH);
    // CombineRgn needs an existing region as its target, so the union starts from an empty one.
    kel::RegionHandle result(::CreateRectRgn(0, 0, 0, 0));
    // The cutting and moving are done on part, never on m_hShapeRgn, which other dialogs may share
    // through the cache.
    for (const kel::RegionPiece& piece : plan.corners) {
        kel::RegionHandle part(::CreateRectRgn(piece.cell.left, piece.cell.top, piece.cell.right, piece.cell.bottom));
        ::CombineRgn(part.Get(), part.Get(), m_hShapeRgn, RGN_AND);
        ::OffsetRgn(part.Get(), piece.dx, piece.dy);
        ::CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR);
    }
    for (const kel::QVRect& bar : plan.bars) {
        kel::RegionHandle part(::CreateRectRgn(bar.left, bar.top, bar.right, bar.bottom));
        ::CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR);
    }
    return result;
}

void CQVDlg::OnPaint()
{
    if (!IsSkinned()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    // The background is painted after this hook and would cover what it draws; anything meant to
    // show on top of the skin belongs in OnPostPaint.
    OnPrePaint(&dc);
    PaintSkin(&dc);
    OnPostPaint(&dc);
}

void CQVDlg::OnPrePaint(CDC*) {}

void CQVDlg::OnPostPaint(CDC*) {}

void CQVDlg::DrawGroupFrame(CDC* pDC, int ctrlId, COLORREF textColour, COLORREF darkPen, COLORREF lightPen)
{
    CWnd* ctrl = GetDlgItem(ctrlId);
    if (pDC == nullptr || ctrl == nullptr)
        return;
    HDC dc = pDC->GetSafeHdc();
    RECT r{};
    ::GetWindowRect(ctrl->GetSafeHwnd(), &r);
    ::MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    char text[256] = {};
    ::GetWindowTextA(ctrl->GetSafeHwnd(), text, sizeof text);
    HFONT font = reinterpret_cast<HFONT>(ctrl->SendMessage(WM_GETFONT));
    // A control that was never given a font answers WM_GETFONT with null. The width must be
    // measured in the font the text is drawn in, or the gap would not fit it.
    kel::SelectGuard onFont(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
    // The frame starts 5 pixels below the control's top; its top edge
    // leaves a gap for the text from x + 10 to x + 10 + width + 10.
    const int gapFrom = r.left + 10;
    // With the control at x = 20 and text 50 wide, the gap runs from 30 to 90: the text begins at
    // its left end and leaves 20 pixels free after it.
    const int gapTo = r.left + 10 + extent.cx + 10;
    // Draws one open outline, from the gap's left end round the box to its right end, shifted by d
    // to the right and down.
    auto frame = [&](COLORREF colour, int d) {
        kel::PenHandle pen(::CreatePen(PS_SOLID, 1, colour));
        kel::SelectGuard onPen(dc, pen.Get());
        const int left = r.left + d, top = r.top + 5 + d, right = r.right - 1 + d, bottom = r.bottom - 1 + d;
        ::MoveToEx(dc, gapFrom + d, top, nullptr);
        ::LineTo(dc, left, top);
        ::LineTo(dc, left, bottom);
        ::LineTo(dc, right, bottom);
        ::LineTo(dc, right, top);
        ::LineTo(dc, gapTo + d, top);
    };
    // The light outline, one pixel lower and to the right of the dark one, gives the etched look.
    // It comes second, so it wins where the two cross.
    frame(darkPen, 0);
    frame(lightPen, 1);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColour);
    // From 5 above the control's top to 15 below it, the box centres the text on the frame's top
    // edge at top + 5. It is only 30 wide, but DT_NOCLIP lets longer text run past it.
    RECT box{r.left + 10, r.top - 5, r.left + 40, r.top + 15};
    ::DrawTextA(dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
}

void CQVDlg::PaintSkin(CDC* pDC)
{
    // The order matters: buttons are excluded before the background is drawn and painted after it.
    m_Buttons.ExcludeButtons(pDC);
    const bool active = ::GetActiveWindow() == GetSafeHwnd();
    // The inactive picture is optional with loose files; without it the active one serves both
    // states.
    const CQVBitmap& bg = !active && m_BmInactive.GetSafeHandle() != nullptr ? m_BmInactive : m_BmActive;
    CRect client;
    GetClientRect(&client);
    bg.DrawFramed(pDC, client, 0, TRUE);
    m_Buttons.DrawButtons(pDC);

    if (m_bShowTitle) {
        char text[256] = {};
        ::GetWindowTextA(GetSafeHwnd(), text, sizeof text);
        const HDC dc = pDC->GetSafeHdc();
        kel::SelectGuard font(dc, m_TitleFont.GetSafeHandle());
        const COLORREF oldColor = ::SetTextColor(dc, m_crTitle);
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
        // Centred in the caption and raised one pixel: in a window 400 wide with caption 20, text
        // of 100 x 12 is drawn at (150, 3).
        CRect window;
        GetWindowRect(&window);
        ::TextOutA(dc, (window.Width() - size.cx) / 2, (m_nCaption - size.cy) / 2 - 1, text,
                   static_cast<int>(std::strlen(text)));
        ::SetBkMode(dc, oldMode);
        ::SetTextColor(dc, oldColor);
    }
}

// TRUE tells Windows the background is done. OnPaint covers it anyway, and erasing first would
// flicker.
BOOL CQVDlg::OnEraseBkgnd(CDC* pDC)
{
    return IsSkinned() ? TRUE : CDialog::OnEraseBkgnd(pDC);
}

// Leaving the proposed rectangle untouched makes client and window coordinates coincide. The
// zones, the buttons and the title are placed from the window's size and rely on that.
void CQVDlg::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Skinned: the client area is the whole window.
    if (!IsSkinned())
        CDialog::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQVDlg::OnNcPaint()
{
    if (!IsSkinned())
        CDialog::OnNcPaint();
}

// Nothing is drawn here: PaintSkin asks which window is active when the paint message arrives and
// picks the picture then.
void CQVDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (IsSkinned()) {
        // The frame switches between the active and inactive background.
        for (const kel::DlgZone* zone : {&m_Zones.Left(), &m_Zones.Right(), &m_Zones.Caption()}) {
            const RECT r = kel::ToWinRect(zone->rect);
            ::InvalidateRect(GetSafeHwnd(), &r, TRUE);
        }
    }
    CDialog::OnActivate(nState, pWndOther, bMinimized);
}

HBRUSH CQVDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (!IsSkinned())
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crCtrlText);
    // The null brush keeps Windows from filling over the skin. Controls get the skin's solid
    // brush, which the dialog keeps and frees in OnDestroy.
    if (nCtlColor == CTLCOLOR_DLG)
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    return m_hCtrlBrush.Get();
}

BOOL CQVDlg::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct)
{
    if (pCopyDataStruct == nullptr)
        return FALSE;
    switch (kel::ReadCopyDataCode(pCopyDataStruct->dwData)) {
    case kel::CopyDataAsk::NotOurs:
        return FALSE;
    case kel::CopyDataAsk::Hide:
        m_bWasVisible = (GetStyle() & WS_VISIBLE) != 0;
        ShowWindow(SW_HIDE);
        break;
    case kel::CopyDataAsk::Show:
        // Show brings back only a dialog that was visible when hidden. A modal one is shown in any
        // case, since its owner is disabled and the user would be left with no window to answer.
        if (m_bWasVisible || m_bModal)
            ShowWindow(SW_SHOW);
        break;
    case kel::CopyDataAsk::Other:
        break;
    }
    return TRUE;
}

void CQVDlg::OnDestroy()
{
    m_hCtrlBrush.Reset();
    m_TitleFont.DeleteObject();
    CDialog::OnDestroy();
}
