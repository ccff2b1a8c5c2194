/*
 * Draws a one-pixel coloured frame over a window's standard border and keeps a background picture
 * for DrawBackImage to paint on request. Both WM_NCPAINT and SetBorderColor end in PaintBorder,
 * which lets Windows draw first and then adds its own rectangle. The colour follows the shared
 * theme value until SetBorderColor gives the window its own. A theme message reloads the shared
 * colour and then applies it to the window. SetRedraw also reaches a container's scroll bars, but
 * only once ODSetContainerScrollBarLookup has installed a lookup.
 */
#include "odctrls/controls/win32/ODNcMgrWnd.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "odctrls/paint/win32/ODBitmapDraw.h"
#include "odctrls/paint/win32/ODResourceNames.h"
#include "odctrls/win32/ODInit.h"
#include "graphics/win32/QVMemBitmap.h"

#include <cstring>

namespace {

constexpr std::uintptr_t kNcMgrWndTag = 0x1007;

ODContainerScrollBarLookup g_scrollBarLookup = nullptr;

const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::NcMgrWnd, &CODNcMgrWnd::LoadTheme);

} // namespace

COLORREF CODNcMgrWnd::s_crBorder = RGB(0, 0, 255);

IMPLEMENT_DYNAMIC(CODNcMgrWnd, CWnd)

BEGIN_MESSAGE_MAP(CODNcMgrWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_NCPAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CODNcMgrWnd::CODNcMgrWnd() : m_crBorder(s_crBorder), m_pBackImage(std::make_unique<CQVMemBitmap>())
{
    (void)g_loaderRegistered;
}

// Defined here because unique_ptr needs the complete CQVMemBitmap to delete it.
CODNcMgrWnd::~CODNcMgrWnd() = default;

void CODNcMgrWnd::LoadTheme()
{
    s_crBorder = ODGetColor("ODNcMgrWnd", "ColorBorder", s_crBorder);
}

void CODNcMgrWnd::ApplyTheme()
{
    // A colour set through SetBorderColor survives theme changes.
    if (!m_bOwnColor)
        m_crBorder = s_crBorder;
    // Posted, not sent, so a call from OnCreate does not paint in the middle of creation.
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_NCPAINT, 0, 0);
}

int CODNcMgrWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplyTheme();
    ODTagWindow(GetSafeHwnd(), "ODNcMgrWnd", kNcMgrWndTag);
    return 0;
}

// The properties are removed while the window handle is still valid.
void CODNcMgrWnd::OnDestroy()
{
    ::RemovePropA(GetSafeHwnd(), "ODCtrl");
    ::RemovePropA(GetSafeHwnd(), "ODNcMgrWnd");
    CWnd::OnDestroy();
}

void CODNcMgrWnd::OnNcPaint()
{
    const MSG* current = GetCurrentMessage();
    // WM_NCPAINT carries the update region in wParam; 1 stands for the whole frame and serves when
    // some other message is being handled.
    PaintBorder(current != nullptr && current->message == WM_NCPAINT ? current->wParam : 1);
}

void CODNcMgrWnd::PaintBorder(WPARAM updateRegion)
{
    const HWND wnd = GetSafeHwnd();
    if (wnd == nullptr || !::IsWindowVisible(wnd) || !m_bRedraw)
        return;
    // The frame Windows draws, asked for by name: a repaint started by a
    // setter runs inside some other message, which must not be replayed.
    CWnd::DefWindowProc(WM_NCPAINT, updateRegion, 0);
    if ((GetStyle() & WS_BORDER) == 0)
        return;
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It answers
    // ERROR when the window has no region; a window shaped by one gets no rectangular frame.
    kel::RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(wnd, region.Get()) != ERROR)
        return;
    RECT rect{};
    ::GetWindowRect(wnd, &rect);
    const kel::WindowDC windowDC = kel::WindowDC::WholeWindow(wnd);
    if (!windowDC)
        return;
    kel::PenHandle pen(::CreatePen(PS_SOLID, 1, m_crBorder));
    kel::SelectGuard selectPen(windowDC.Get(), pen.Get());
    // The null brush keeps Rectangle from filling the interior. The coordinates start at the
    // window's own corner: a window from (100, 50) to (300, 150) gives 0, 0, 200, 100, and the
    // line's last column is 199.
    kel::SelectGuard selectBrush(windowDC.Get(), ::GetStockObject(NULL_BRUSH));
    ::Rectangle(windowDC.Get(), 0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

LRESULT CODNcMgrWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message still goes on to the base class after the new theme is applied.
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CODNcMgrWnd::SetBorderColor(COLORREF color, BOOL bRepaint)
{
    // Set before the comparison, so that choosing the colour already in use also detaches the
    // window from the theme.
    m_bOwnColor = TRUE;
    if (color == m_crBorder)
        return;
    m_crBorder = color;
    if (bRepaint)
        PaintBorder(1);
}

void CODNcMgrWnd::SetRedraw(BOOL bRedraw)
{
    // Stored even without a window, since PaintBorder checks it as well.
    m_bRedraw = bRedraw;
    const HWND wnd = GetSafeHwnd();
    if (wnd == nullptr)
        return;
    ::SendMessage(wnd, WM_SETREDRAW, bRedraw, 0);
    CWnd* parent = GetParent();
    // The lookup is asked for bars 0 and 1 and may answer null for either.
    if (parent != nullptr && IsSBContainerWnd(parent) && g_scrollBarLookup != nullptr)
        for (int which = 0; which < 2; ++which)
            if (CWnd* bar = g_scrollBarLookup(parent, which); bar != nullptr && bar->GetSafeHwnd() != nullptr)
                ::SendMessage(bar->GetSafeHwnd(), WM_SETREDRAW, bRedraw, 0);
    // WM_SETREDRAW does not repaint by itself, so whatever changed meanwhile is invalidated and
    // painted at once.
    if (bRedraw) {
        ::InvalidateRect(wnd, nullptr, TRUE);
        ::UpdateWindow(wnd);
    }
}

int CODNcMgrWnd::SetBackImage(BOOL bDeleteBitmap, HBITMAP bitmap, int mode, BOOL bRepaint)
{
    // With bDeleteBitmap set the caller gives the bitmap up, even when the copy fails.
    const kel::BitmapHandle given(bDeleteBitmap ? bitmap : nullptr);  // goes once it is copied
    m_pBackImage->Free();
    // The old picture is already gone here, so a null bitmap leaves none and the result is 0.
    const int made = bitmap != nullptr ? m_pBackImage->CreateFromBitmap(bitmap) : 0;
    m_nBackMode = mode;
    if (bRepaint && GetSafeHwnd() != nullptr && made)
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    return made;
}

int CODNcMgrWnd::SetBackImageFromId(UINT id, int mode, BOOL bRepaint)
{
    // TRUE hands over the bitmap just loaded, which is deleted after copying; the two loaders
    // below do the same.
    return SetBackImage(TRUE, ODLoadBitmapId(id), mode, bRepaint);
}

int CODNcMgrWnd::SetBackImageFromResource(UINT id, int mode, const char* type, int typeIndex, WORD language,
                                          BOOL bRepaint)
{
    return SetBackImage(TRUE, ODLoadResourceBitmap(id, type, typeIndex, language), mode, bRepaint);
}

int CODNcMgrWnd::SetBackImageFromFile(const char* path, int mode, BOOL bRepaint)
{
    return SetBackImage(TRUE, ODLoadBitmapFile(path), mode, bRepaint);
}

BOOL CODNcMgrWnd::HasBackImage() const
{
    return !m_pBackImage->IsEmpty();
}

void CODNcMgrWnd::DrawBackImage(CDC* pDC, const RECT* rect)
{
    if (m_pBackImage->IsEmpty())
        return;
    // A fresh bitmap is made for each call and released on return, while the stored picture stays
    // as it is.
    kel::BitmapHandle bitmap(m_pBackImage->CreateHBitmap());
    DrawBitmapMode(pDC, rect, bitmap.Get(), m_nBackMode);
}

BOOL IsSBContainerWnd(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return FALSE;
    // Compares the exact runtime class name, so a class derived from CSBContainerWnd with a
    // runtime name of its own does not match.
    const CRuntimeClass* info = pWnd->GetRuntimeClass();
    return info != nullptr && info->m_lpszClassName != nullptr &&
           std::strcmp(info->m_lpszClassName, "CSBContainerWnd") == 0;
}

void ODSetContainerScrollBarLookup(ODContainerScrollBarLookup lookup)
{
    // Passing null turns the scroll bar step in SetRedraw off again.
    g_scrollBarLookup = lookup;
}
