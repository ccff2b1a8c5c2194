/*
 * Lays out one child window and two self-drawn bars inside a container and relays messages between
 * them. Create and the subclassing path both end in InitBars, which builds the bars and applies
 * the class-wide theme values. Scrolling and wheel input go down to m_pChild, while commands and
 * the child's notifications go up to the container's parent. OnSize and ShowScrollBar split the
 * client area from the bars' own visible styles and the two thickness fields, and OnPaint fills
 * the corner left between the bars.
 */
#include "odctrls/controls/win32/SBContainerWnd.h"

#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/win32/ODInit.h"
#include "odctrls/ODThemeLoaders.h"
#include "graphics/win32/QVMemBitmap.h"
#include "base/win32/GdiHandles.h"

namespace {

constexpr char kContainerClassName[] = "MFCSBContainerWnd";
constexpr std::uintptr_t kContainerTag = 0x100D;
constexpr UINT kHorzBarId = 0xEA00;
constexpr UINT kVertBarId = 0xEA01;

// A window that is not a container, or a null one, fails the cast and gives null.
CWnd* LookupBar(CWnd* container, int which)
{
    auto* wnd = dynamic_cast<CSBContainerWnd*>(container);
    return wnd != nullptr ? wnd->GetScrollBarObj(which) : nullptr;
}

const bool g_containerLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::SBContainer, &CSBContainerWnd::LoadTheme);
// The comma expression yields true whatever the call returns, so the call can run as a static
// initialiser.
const bool g_lookupInstalled = (ODSetContainerScrollBarLookup(&LookupBar), true);

} // namespace

int CSBContainerWnd::s_nScrollSize = 13;
int CSBContainerWnd::s_nScrollImageID = 0;
int CSBContainerWnd::s_nMinSliderSize = 8;

IMPLEMENT_DYNCREATE(CSBContainerWnd, CODNcMgrWnd)

BEGIN_MESSAGE_MAP(CSBContainerWnd, CODNcMgrWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CSBContainerWnd::CSBContainerWnd()
{
    (void)g_containerLoaderRegistered;
    (void)g_lookupInstalled;
    // Setting the lookup again puts it in place for a container built before the static
    // initialisers above have run.
    ODSetContainerScrollBarLookup(&LookupBar);
    RegisterClass();
    SetArrowSizes(13, 13);
}

// The bars are members and go before the base part does, so their windows are closed here while
// the bar objects are still whole. IsWindow skips a handle whose window has already gone.
CSBContainerWnd::~CSBContainerWnd()
{
    if (m_wndVertBar.GetSafeHwnd() != nullptr && ::IsWindow(m_wndVertBar.GetSafeHwnd()))
        m_wndVertBar.DestroyWindow();
    if (m_wndHorzBar.GetSafeHwnd() != nullptr && ::IsWindow(m_wndHorzBar.GetSafeHwnd()))
        m_wndHorzBar.DestroyWindow();
}

void CSBContainerWnd::RegisterClass()
{
    ODRegisterControlClass(kContainerClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

// Changes only the values shared by all containers; a live container shows them once ApplyLook
// runs on it.
void CSBContainerWnd::LoadTheme()
{
    s_nScrollSize = ODGetInt("SBContainer", "ScrollSize", s_nScrollSize);
    s_nScrollImageID = ODGetInt("SBContainer", "ScrollImageID", s_nScrollImageID);
    s_nMinSliderSize = ODGetInt("SBContainer", "MinSliderSize", s_nMinSliderSize);
}

// One size serves as arrow length, bar thickness and all four skin metrics, so a ScrollSize of 13
// gives 13-pixel bars with 13-pixel arrows. SetScrollSizes may move the bars and the child on the
// way.
void CSBContainerWnd::ApplyLook()
{
    SetMinSliderSizes(s_nMinSliderSize, s_nMinSliderSize);
    SetArrowSizes(s_nScrollSize, s_nScrollSize);
    SetScrollSizes(s_nScrollSize, s_nScrollSize);
    SetSkinMetrics(kBothBars, s_nScrollSize, s_nScrollSize, s_nScrollSize, s_nScrollSize);
    SetSkinBitmap(kBothBars, ODGetImage(s_nScrollImageID, "QVImage"));
}

void CSBContainerWnd::ApplyTheme()
{
    CODNcMgrWnd::ApplyTheme();
    ApplyLook();
}

BOOL CSBContainerWnd::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    // Must be set before CWnd::Create, because MFC calls PreSubclassWindow while the window is
    // being created. Without it the bars would be built there and then a second time below.
    m_bCreatedByCreate = TRUE;
    if (!CWnd::Create(kContainerClassName, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    return InitBars();
}

void CSBContainerWnd::PreSubclassWindow()
{
    CODNcMgrWnd::PreSubclassWindow();
    // Reached for a window not made by Create, such as a subclassed dialog control. The function
    // returns nothing, so failure to build the bars can only be reported by throwing.
    if (!m_bCreatedByCreate && !InitBars())
        AfxThrowMemoryException();
}

BOOL CSBContainerWnd::InitBars()
{
    // Keeps the container's own painting from drawing over the child and the bars.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // The bars start with no area; OnSize or ShowScrollBar gives them their places later.
    const RECT empty{};
    if (!m_wndHorzBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, empty, this, kHorzBarId))
        return FALSE;
    if (!m_wndVertBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, kVertBarId))
        return FALSE;
    for (CODScrollBarCtrl* bar : {&m_wndHorzBar, &m_wndVertBar}) {
        bar->SetThumbColor(0xFFD7C6);
        bar->SetHotThumbColor(0xFFB694, 0, TRUE);
        bar->SetTrackColor(0xBBAAAA);
        bar->SetSpareFlag(1);
    }
    ApplyLook();
    return TRUE;
}

// Null for kBothBars and for unknown numbers, which the per-bar getters and setters turn into 0,
// FALSE or no action. It is virtual, so callers test the result even for the two valid numbers.
CODScrollBarCtrl* CSBContainerWnd::GetScrollBarObj(int nBar)
{
    if (nBar == kHorzBar)
        return &m_wndHorzBar;
    if (nBar == kVertBar)
        return &m_wndVertBar;
    return nullptr;
}

int CSBContainerWnd::GetScrollPos(int nBar)
{
    CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
    return bar != nullptr ? bar->GetScrollPos() : 0;
}

int CSBContainerWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
    return bar != nullptr ? bar->SetScrollPos(nPos, bRedraw) : 0;
}

// For a bad bar number the two outputs are left untouched, so the caller should set them
// beforehand.
void CSBContainerWnd::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax)
{
    if (CODScrollBarCtrl* bar = GetScrollBarObj(nBar))
        bar->GetScrollRange(lpMin, lpMax);
}

void CSBContainerWnd::SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw)
{
    if (CODScrollBarCtrl* bar = GetScrollBarObj(nBar))
        bar->SetScrollRange(nMin, nMax, bRedraw);
}

BOOL CSBContainerWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpInfo, BOOL bRedraw)
{
    CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
    return bar != nullptr ? bar->SetScrollInfo(lpInfo, bRedraw) : FALSE;
}

BOOL CSBContainerWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpInfo, UINT nMask)
{
    CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
    return bar != nullptr ? bar->GetScrollInfo(lpInfo, nMask) : FALSE;
}

int CSBContainerWnd::GetScrollLimit(int nBar)
{
    CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
    return bar != nullptr ? bar->GetScrollLimit() : 0;
}

BOOL CSBContainerWnd::IsShown(CODScrollBarCtrl* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0;
}

// IsWindowVisible also needs every ancestor to be visible, so this is FALSE for a shown bar in a
// hidden container. Layout uses IsShown instead, so that a container sized while hidden still
// leaves room for its bars.
BOOL CSBContainerWnd::IsHorzBarVisible()
{
    CODScrollBarCtrl* bar = GetScrollBarObj(kHorzBar);
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsWindowVisible();
}

BOOL CSBContainerWnd::IsVertBarVisible()
{
    CODScrollBarCtrl* bar = GetScrollBarObj(kVertBar);
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsWindowVisible();
}

// The pointer can outlast its window, so the handle is checked with Windows as well.
BOOL CSBContainerWnd::HasLiveChild() const
{
    return m_pChild != nullptr && m_pChild->GetSafeHwnd() != nullptr && ::IsWindow(m_pChild->GetSafeHwnd());
}

// Before the window exists there is no extended style to read, and the right side is assumed.
BOOL CSBContainerWnd::IsRightScrollBar()
{
    return GetSafeHwnd() == nullptr || (GetExStyle() & WS_EX_LEFTSCROLLBAR) == 0;
}

// Switches the bars first and then lays everything out again, since each bar's visibility changes
// the room left for the other bar and the child.
void CSBContainerWnd::ShowScrollBar(int nBar, BOOL bShow)
{
    CODScrollBarCtrl* horz = GetScrollBarObj(kHorzBar);
    CODScrollBarCtrl* vert = GetScrollBarObj(kVertBar);
    if ((nBar == kHorzBar || nBar == kBothBars) && horz != nullptr)
        horz->ShowScrollBar(bShow);
    if ((nBar == kVertBar || nBar == kBothBars) && vert != nullptr)
        vert->ShowScrollBar(bShow);
    // With no child to fit, the bars keep their present rectangles until a later layout.
    if (GetSafeHwnd() == nullptr || !HasLiveChild())
        return;
    const BOOL horzShown = IsShown(horz);
    const BOOL vertShown = IsShown(vert);
    const BOOL right = IsRightScrollBar();
    CRect c;
    GetClientRect(&c);
    // Takes the shown bars' room out of c, which ends up as the child's rectangle. With a 200 by
    // 100 client, both bars 13 thick and the vertical one on the left, c becomes 13, 0, 200, 87.
    if (horzShown)
        c.bottom -= m_nHorzHeight;
    if (vertShown) {
        if (right)
            c.right -= m_nVertWidth;
        else
            c.left += m_nVertWidth;
    }
    // Hidden bars are moved too. A hidden horizontal bar has taken no room, so c.bottom is still
    // the client's bottom and the bar waits just below it.
    if (horz != nullptr && horz->GetSafeHwnd() != nullptr)
        horz->MoveWindow(c.left, c.bottom, c.Width(), m_nHorzHeight, TRUE);
    // On the left, c.left has already moved right by the bar's width, so subtracting the width
    // returns to the client's edge: 13 - 13 = 0.
    if (vert != nullptr && vert->GetSafeHwnd() != nullptr)
        vert->MoveWindow(right ? c.right : c.left - m_nVertWidth, c.top, m_nVertWidth, c.Height(), TRUE);
    m_pChild->MoveWindow(&c, TRUE);
}

// Both fields are stored before any layout, because each ShowScrollBar call uses both. Passing a
// bar's current shown state back changes no visibility and only repeats the layout.
void CSBContainerWnd::SetScrollSizes(int nVertWidth, int nHorzHeight)
{
    if (nVertWidth == m_nVertWidth && nHorzHeight == m_nHorzHeight)
        return;
    m_nVertWidth = nVertWidth;
    m_nHorzHeight = nHorzHeight;
    ShowScrollBar(kHorzBar, IsShown(GetScrollBarObj(kHorzBar)));
    ShowScrollBar(kVertBar, IsShown(GetScrollBarObj(kVertBar)));
}

void CSBContainerWnd::SetArrowSizes(int nHorz, int nVert)
{
    m_nHorzArrow = nHorz;
    m_nVertArrow = nVert;
    if (CODScrollBarCtrl* bar = GetScrollBarObj(kHorzBar))
        bar->SetArrowSize(nHorz);
    if (CODScrollBarCtrl* bar = GetScrollBarObj(kVertBar))
        bar->SetArrowSize(nVert);
}

void CSBContainerWnd::SetMinSliderSizes(int nHorz, int nVert)
{
    if (CODScrollBarCtrl* bar = GetScrollBarObj(kHorzBar))
        bar->SetMinThumbSize(nHorz);
    if (CODScrollBarCtrl* bar = GetScrollBarObj(kVertBar))
        bar->SetMinThumbSize(nVert);
}

// A bar number that is neither of the two nor kBothBars matches no pass of the loop and changes
// nothing.
void CSBContainerWnd::SetSkinMetrics(int nBar, int a, int b, int c, int d)
{
    for (int which : {kHorzBar, kVertBar})
        if (nBar == which || nBar == kBothBars)
            if (CODScrollBarCtrl* bar = GetScrollBarObj(which))
                bar->SetSkinMetrics(a, b, c, d);
}

// Takes ownership of the bitmap in every case. For a bad bar number Release is never called, so
// the handle object still holds the bitmap on return. With kBothBars the result is 0 whether or
// not the skin was set.
int CSBContainerWnd::SetSkinBitmap(int nBar, HBITMAP bitmap)
{
    kel::BitmapHandle given(bitmap);  // the bars take it; what they leave goes here
    if (nBar != kBothBars) {
        CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
        return bar != nullptr ? bar->SetSkinImage(TRUE, given.Release()) : 0;
    }
    CODScrollBarCtrl* horz = GetScrollBarObj(kHorzBar);
    CODScrollBarCtrl* vert = GetScrollBarObj(kVertBar);
    // The copy is taken before the horizontal bar deletes the bitmap.
    CQVMemBitmap copy;
    if (given)
        copy.CreateFromBitmap(given.Get());
    // The horizontal bar's result decides for both: the vertical bar gets its own bitmap from the
    // copy only after the first one succeeded.
    const int made = horz != nullptr ? horz->SetSkinImage(TRUE, given.Release()) : 0;
    if (made && vert != nullptr && !copy.IsEmpty())
        vert->SetSkinImage(TRUE, copy.CreateHBitmap());
    else if (!made)
        DropVertSkin();
    return 0;
}

int CSBContainerWnd::DropVertSkin()
{
    // The two bars never show different skins: when the horizontal bar has
    // lost its picture, the vertical one lets its old one go too.
    if (CODScrollBarCtrl* vert = GetScrollBarObj(kVertBar))
        vert->SetSkinImage(TRUE, nullptr);
    return 0;
}

// An id can be loaded once per bar, so no copy is needed here. The horizontal bar goes first; if
// it fails, the vertical skin is dropped and 0 returned, otherwise the vertical bar's result is
// returned.
int CSBContainerWnd::SetSkinBitmapId(int nBar, UINT id)
{
    if (nBar != kBothBars) {
        CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
        return bar != nullptr ? bar->SetSkinImageId(id) : 0;
    }
    if (!m_wndHorzBar.SetSkinImageId(id))
        return DropVertSkin();
    return m_wndVertBar.SetSkinImageId(id);
}

// For both bars this follows the same order and failure rule as SetSkinBitmapId.
int CSBContainerWnd::SetSkinBitmapFromResource(int nBar, UINT id, const char* typeName, int typeIndex,
                                               WORD language)
{
    if (nBar != kBothBars) {
        CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
        return bar != nullptr ? bar->SetSkinImageFromResource(id, typeName, typeIndex, language) : 0;
    }
    if (!m_wndHorzBar.SetSkinImageFromResource(id, typeName, typeIndex, language))
        return DropVertSkin();
    return m_wndVertBar.SetSkinImageFromResource(id, typeName, typeIndex, language);
}

// The file is given to each bar separately, the horizontal one first, and its failure clears the
// vertical skin.
int CSBContainerWnd::SetSkinBitmapFromFile(int nBar, const char* path)
{
    if (nBar != kBothBars) {
        CODScrollBarCtrl* bar = GetScrollBarObj(nBar);
        return bar != nullptr ? bar->SetSkinImageFromFile(path) : 0;
    }
    if (!m_wndHorzBar.SetSkinImageFromFile(path))
        return DropVertSkin();
    return m_wndVertBar.SetSkinImageFromFile(path);
}

void CSBContainerWnd::EnableBarDrawing(BOOL bEnable)
{
    m_wndHorzBar.EnableDraw(bEnable);
    m_wndVertBar.EnableDraw(bEnable);
}

LRESULT CSBContainerWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a call, so it is compared here at run time. The shared values
    // must be reloaded before ApplyLook copies them to this container's bars, and the message
    // still goes on to the base.
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyLook();
    }
    // The base reloads and repaints its own part of the look.
    return CODNcMgrWnd::DefWindowProc(message, wParam, lParam);
}

int CSBContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 makes Windows abandon the creation, so the tag is set only on a window that
    // will live.
    if (CODNcMgrWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ODTagWindow(GetSafeHwnd(), "SBContainer", kContainerTag);
    return 0;
}

// With a child set, every command goes to the parent with its parameters unchanged, so the
// sender's handle is still the child's. It counts as handled even when there is no parent; without
// a child, normal routing applies.
BOOL CSBContainerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_pChild == nullptr)
        return CODNcMgrWnd::OnCommand(wParam, lParam);
    const HWND parent = ::GetParent(GetSafeHwnd());
    if (parent != nullptr)
        ::SendMessage(parent, WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CSBContainerWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the child's own notifications are passed up; those from other windows, such as the
    // bars, take the base route.
    if (header != nullptr && m_pChild != nullptr && m_pChild->GetSafeHwnd() != nullptr &&
        header->hwndFrom == m_pChild->GetSafeHwnd()) {
        const HWND parent = ::GetParent(GetSafeHwnd());
        // The parent's answer is handed back through pResult, because some notifications act on
        // the returned value.
        const LRESULT result = parent != nullptr ? ::SendMessage(parent, WM_NOTIFY, wParam, lParam) : 0;
        if (pResult != nullptr)
            *pResult = result;
        return TRUE;
    }
    return CODNcMgrWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CSBContainerWnd::OnEraseBkgnd(CDC* pDC)
{
    // The child, the bars and the painted corner cover the client area, so erasing it first would
    // only flicker. TRUE tells Windows that the background is done.
    if (m_pChild != nullptr)
        return TRUE;
    return CODNcMgrWnd::OnEraseBkgnd(pDC);
}

// The zero lParam is what a window receives from its own standard scroll bar, so the child need
// not know about the separate bar. The position travels in 16 bits: 70000 would arrive as 4464,
// and larger ranges must be read through GetScrollInfo.
void CSBContainerWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_pChild != nullptr && m_pChild->GetSafeHwnd() != nullptr)
        ::SendMessage(m_pChild->GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    Default();
}

void CSBContainerWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_pChild != nullptr && m_pChild->GetSafeHwnd() != nullptr)
        ::SendMessage(m_pChild->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    Default();
}

BOOL CSBContainerWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Wheel turns with Shift or Ctrl held are left to the default handling. The cast keeps the
    // sign bits of the turn: -120 is sent as 0xFF88 and reads as -120 again when taken as a short.
    if (m_pChild != nullptr && m_pChild->GetSafeHwnd() != nullptr && (nFlags & (MK_SHIFT | MK_CONTROL)) == 0) {
        ::SendMessage(m_pChild->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)),
                      MAKELPARAM(pt.x, pt.y));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CSBContainerWnd::OnSize(UINT nType, int cx, int cy)
{
    CODNcMgrWnd::OnSize(nType, cx, cy);
    // The first size is only recorded, since there is no earlier one to measure growth from; no
    // layout happens until the next.
    if (m_nLastWidth == -1 && m_nLastHeight == -1) {
        m_nLastWidth = cx;
        m_nLastHeight = cy;
        return;
    }
    if (m_pChild != nullptr && !HasLiveChild())
        return;
    CODScrollBarCtrl* horz = GetScrollBarObj(kHorzBar);
    CODScrollBarCtrl* vert = GetScrollBarObj(kVertBar);
    if (m_pChild != nullptr && horz != nullptr && vert != nullptr) {
        // The child first grows by the change in size, with bar drawing off: going from 200 to 250
        // wide adds 50 to its right edge. The bars' shown flags are read only afterwards, so a bar
        // that the child shows or hides in response is counted.
        EnableBarDrawing(FALSE);
        CRect child;
        m_pChild->GetWindowRect(&child);
        ScreenToClient(&child);
        child.right += cx - m_nLastWidth;
        child.bottom += cy - m_nLastHeight;
        m_pChild->MoveWindow(&child, TRUE);
        EnableBarDrawing(TRUE);
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;

    CRect c;
    GetClientRect(&c);
    const BOOL right = IsRightScrollBar();
    const BOOL horzShown = IsShown(horz);
    const BOOL vertShown = IsShown(vert);
    // The horizontal bar gives up the corner, and c.bottom then stops the vertical bar above it.
    // For a 300 by 200 client with 13-pixel bars on the bottom and right, the bars get 0, 187,
    // 287, 200 and 287, 0, 300, 187, and the child 0, 0, 287, 187.
    if (horzShown) {
        CRect r = c;
        r.top = r.bottom - m_nHorzHeight;
        if (vertShown) {
            if (right)
                r.right -= m_nVertWidth;
            else
                r.left += m_nVertWidth;
        }
        horz->MoveWindow(&r, TRUE);
        c.bottom = r.top;
    }
    if (vertShown) {
        CRect r = c;
        if (right)
            r.left = r.right - m_nVertWidth;
        else
            r.right = r.left + m_nVertWidth;
        vert->MoveWindow(&r, TRUE);
        if (right)
            c.right = r.left;
        else
            c.left = r.right;
    }
    // When the container is too small to leave any room, the child keeps its last rectangle.
    if (m_pChild != nullptr && !c.IsRectEmpty())
        m_pChild->MoveWindow(&c, TRUE);
}

void CSBContainerWnd::OnPaint()
{
    // Must be constructed before the early return: it validates the update region, and without
    // that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CODScrollBarCtrl* horz = GetScrollBarObj(kHorzBar);
    CODScrollBarCtrl* vert = GetScrollBarObj(kVertBar);
    if (!IsWindowVisible() || horz == nullptr || vert == nullptr || horz->GetSafeHwnd() == nullptr ||
        vert->GetSafeHwnd() == nullptr || !horz->IsWindowVisible() || !vert->IsWindowVisible())
        return;
    CRect h, v;
    horz->GetWindowRect(&h);
    vert->GetWindowRect(&v);
    ScreenToClient(&h);
    ScreenToClient(&v);
    // The corner takes its columns from the vertical bar and its rows from the horizontal one,
    // which works for either side. It exists only while both bars are visible.
    const RECT corner{v.left, h.top, v.right, h.bottom};
    DrawCorner(&dc, &corner);
}

void CSBContainerWnd::DrawCorner(CDC* pDC, const RECT* pRect)
{
    if (pDC == nullptr || pRect == nullptr)
        return;
    CODScrollBarCtrl* vert = GetScrollBarObj(kVertBar);
    if (vert == nullptr) {
        pDC->FillSolidRect(pRect, 0x808080);
        return;
    }
    // With the vertical bar on the left the corner is at the lower left, and the other grip part
    // is drawn.
    const int part = (GetExStyle() & WS_EX_LEFTSCROLLBAR) ? ODSBPart::kSizeGripRight : ODSBPart::kSizeGrip;
    ODSBDRAWITEM item{pDC, *pRect, part, 0};
    if (vert->HasSkin())
        vert->DrawSkinPart(&item);
    else
        vert->DrawClassicPart(&item);
}
