#include "odctrls/controls/win32/ODTooltip.h"

#include <commctrl.h>

#include "graphics/win32/GdiHandles.h"
#include "odctrls/win32/ODInit.h"
#include "odctrls/paint/win32/ODResourceNames.h"
#include "odctrls/controls/win32/ODTipDcSurface.h"
#include "odctrls/controls/ODTipPlacement.h"
#include "odctrls/controls/ODTipTexture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kClassName = "CODTooltip";
constexpr const char* kSection = "ODToolTip";
constexpr std::uintptr_t kToolTipTag = 0x1008;
constexpr COLORREF kBasicColors[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xC0C0C0, 0xFFFFFF};
constexpr const char* kThemeKeys[9] = {"ColorFg",   "ColorBkBegin", "ColorBkMid",    "ColorBkEnd", "ColorLink",
                                       "ColorVisited", "ColorHover", "ColorShadow", "ColorBorder"};

const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ToolTip, &CODTooltip::LoadTheme);

bool IsRectEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

// The colour (from * 64 + i * (to - from)) / 64 of band i, per channel.
COLORREF BandColor(COLORREF from, COLORREF to, int i)
{
    auto channel = [i](int a, int b) { return (a * 64 + i * (b - a)) / 64; };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

} // namespace

COLORREF CODTooltip::s_crTheme[9] = {
    ::GetSysColor(COLOR_INFOTEXT), ::GetSysColor(COLOR_INFOBK), ::GetSysColor(COLOR_INFOBK),
    ::GetSysColor(COLOR_INFOBK),   0xEE0000,                    0x8B1A55,
    0x0000FF,                      ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_INFOTEXT)};

BEGIN_MESSAGE_MAP(CODTooltip, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CODTooltip::CODTooltip()
{
    (void)g_loaderRegistered;
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    std::fill(std::begin(m_bColorSet), std::end(m_bColorSet), FALSE);
    SetDefaultColors(FALSE);
    SetDefaultSizes(TRUE);
    WNDCLASSA wc = {};
    const HINSTANCE instance = AfxGetInstanceHandle();
    if (!::GetClassInfoA(instance, kClassName, &wc)) {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        if (!::RegisterClassA(&wc))
            AfxThrowResourceException();
    }
}

CODTooltip::~CODTooltip()
{
    RemoveAllTools();
    RemoveAllImages();
    if (m_hTipRgn)
        ::DeleteObject(m_hTipRgn);
    if (m_hShadowRgn)
        ::DeleteObject(m_hShadowRgn);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    if (m_hImageList != nullptr)
        ::ImageList_Destroy(m_hImageList);
}

BOOL CODTooltip::Create(CWnd* pOwner, BOOL bBalloon)
{
    m_pOwner = pOwner;
    const HWND parent = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr))
        return FALSE;
    m_nDefBehaviour = kBehaviourRepeat;
    SetDefaultFont();
    SetDefaultSizes(bBalloon);
    ODTagWindow(GetSafeHwnd(), "ODToolTip", kToolTipTag);
    return TRUE;
}

// --- the tools table ---------------------------------------------------

ODTOOLINFO* CODTooltip::ToolOrNull(int nIndex)
{
    return IsValidTool(nIndex) ? &m_tools[static_cast<std::size_t>(nIndex)] : nullptr;
}

const ODTOOLINFO* CODTooltip::ToolOrNull(int nIndex) const
{
    return IsValidTool(nIndex) ? &m_tools[static_cast<std::size_t>(nIndex)] : nullptr;
}

CString CODTooltip::LoadText(UINT nID) const
{
    CString text;
    if (nID != 0)
        text.LoadString(GetODResourceHandle(), nID);
    return text;
}

BOOL CODTooltip::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRect, UINT nIDTool)
{
    return AddToolEx(pWnd, CString(lpszText), nullptr, lpRect, nIDTool, nullptr);
}

BOOL CODTooltip::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRect, UINT nIDTool)
{
    return AddToolEx(pWnd, LoadText(nIDText), nullptr, lpRect, nIDTool, nullptr);
}

BOOL CODTooltip::AddTool(CWnd* pWnd, UINT nIDText, HICON hIcon, LPCRECT lpRect, UINT nIDTool, HBITMAP hBitmap)
{
    return AddToolEx(pWnd, LoadText(nIDText), hIcon, lpRect, nIDTool, hBitmap);
}

BOOL CODTooltip::AddTool(CWnd* pWnd, CString strText, UINT nIDIcon, int cx, int cy, LPCRECT lpRect, UINT nIDTool,
                         UINT nIDBitmap)
{
    HICON icon = nullptr;
    if (nIDIcon != 0)
        icon = static_cast<HICON>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nIDIcon), IMAGE_ICON, cx, cy, 0));
    HBITMAP bitmap = nullptr;
    if (nIDBitmap != 0)
        bitmap = static_cast<HBITMAP>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nIDBitmap), IMAGE_BITMAP, 0, 0, 0));
    return AddToolEx(pWnd, strText, icon, lpRect, nIDTool, bitmap);
}

BOOL CODTooltip::AddToolEx(CWnd* pWnd, CString strText, HICON hIcon, LPCRECT lpRect, UINT nIDTool,
                           HBITMAP hBitmap)
{
    ODTOOLINFO ti;
    ti.hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    ti.nIDTool = nIDTool;
    if (lpRect != nullptr)
        ti.rect = *lpRect;
    ti.hIcon = hIcon;
    ti.hBitmap = hBitmap;
    ti.strText = strText;
    return AddTool(ti);
}

BOOL CODTooltip::AddTool(const ODTOOLINFO& ti)
{
    for (ODTOOLINFO& tool : m_tools) {
        if (tool.hWnd == ti.hWnd) {
            // The replaced record's pictures are not reachable any more.
            if (tool.hIcon != ti.hIcon && tool.hIcon != nullptr)
                ::DestroyIcon(tool.hIcon);
            if (tool.hBitmap != ti.hBitmap && tool.hBitmap != nullptr)
                ::DeleteObject(tool.hBitmap);
            tool = ti;
            return TRUE;
        }
    }
    m_tools.push_back(ti);
    return TRUE;
}

void CODTooltip::UpdateTipText(LPCTSTR lpszText, CWnd*, UINT nIDTool)
{
    const int index = FindToolById(nIDTool);
    if (index >= 0)
        m_tools[static_cast<std::size_t>(index)].strText = lpszText;
}

void CODTooltip::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT nIDTool)
{
    UpdateTipText(LoadText(nIDText), pWnd, nIDTool);
}

void CODTooltip::DestroyToolHandles(ODTOOLINFO& ti)
{
    if (ti.hIcon != nullptr)
        ::DestroyIcon(ti.hIcon);
    if (ti.hBitmap != nullptr)
        ::DeleteObject(ti.hBitmap);
    ti.hIcon = nullptr;
    ti.hBitmap = nullptr;
}

void CODTooltip::RemoveTool(int nIndex)
{
    if (!IsValidTool(nIndex))
        return;
    ODTOOLINFO& tool = m_tools[static_cast<std::size_t>(nIndex)];
    if (m_current.hIcon == tool.hIcon)
        m_current.hIcon = nullptr;
    if (m_current.hBitmap == tool.hBitmap)
        m_current.hBitmap = nullptr;
    DestroyToolHandles(tool);
    m_tools.erase(m_tools.begin() + nIndex);
    if (m_nPendingTool == nIndex || m_nShownTool == nIndex)
        HideTooltip();
    if (m_nPendingTool >= nIndex)
        m_nPendingTool = m_nPendingTool == nIndex ? -1 : m_nPendingTool - 1;
    if (m_nShownTool >= nIndex)
        m_nShownTool = m_nShownTool == nIndex ? -1 : m_nShownTool - 1;
}

void CODTooltip::RemoveAllTools()
{
    while (!m_tools.empty())
        RemoveTool(GetToolCount() - 1);
}

BOOL CODTooltip::GetToolInfo(int nIndex, ODTOOLINFO* pTi) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    if (tool == nullptr || pTi == nullptr)
        return FALSE;
    *pTi = *tool;
    return TRUE;
}

void CODTooltip::SetToolInfo(int nIndex, const ODTOOLINFO* pTi)
{
    ODTOOLINFO* tool = ToolOrNull(nIndex);
    if (tool != nullptr && pTi != nullptr)
        *tool = *pTi;
}

int CODTooltip::FindToolByWindow(CWnd* pWnd) const
{
    const HWND wnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    for (std::size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].hWnd == wnd)
            return static_cast<int>(i);
    return -1;
}

int CODTooltip::FindToolById(UINT nIDTool) const
{
    for (std::size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].nIDTool == nIDTool)
            return static_cast<int>(i);
    return -1;
}

int CODTooltip::ToolFromPoint(POINT* pPoint) const
{
    if (pPoint == nullptr || m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return -1;
    const HWND owner = m_pOwner->GetSafeHwnd();
    POINT screen = *pPoint;
    ::ClientToScreen(owner, &screen);
    HWND candidate = ::WindowFromPoint(screen);
    if (candidate == owner) {
        UINT flags = CWP_SKIPINVISIBLE;
        if ((m_nDefStyles & kStyleDisabledChildren) == 0)
            flags |= CWP_SKIPDISABLED;
        const HWND child = ::ChildWindowFromPointEx(owner, *pPoint, flags);
        if (child != nullptr)
            candidate = child;
    }
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        const ODTOOLINFO& tool = m_tools[i];
        if (tool.hWnd != candidate)
            continue;
        if (IsRectEmptyRect(tool.rect))
            return static_cast<int>(i);
        POINT local = screen;
        ::ScreenToClient(candidate, &local);
        if (::PtInRect(&tool.rect, local))
            return static_cast<int>(i);
    }
    return -1;
}

// --- per tool or default settings -------------------------------------

void CODTooltip::SetToolStyles(UINT nStyles, int nIndex)
{
    if (ODTOOLINFO* tool = ToolOrNull(nIndex)) {
        tool->nStyles = nStyles;
        tool->nMask |= kMaskStyles;
    } else {
        m_nDefStyles = nStyles;
    }
}

void CODTooltip::ModifyToolStyles(UINT nAdd, UINT nRemove, int nIndex)
{
    SetToolStyles((GetToolStyles(nIndex) & ~nRemove) | nAdd, nIndex);
}

UINT CODTooltip::GetToolStyles(int nIndex) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    return tool != nullptr && (tool->nMask & kMaskStyles) ? tool->nStyles : m_nDefStyles;
}

void CODTooltip::SetToolEffect(UINT nEffect, UINT nGranularity, int nIndex)
{
    if (ODTOOLINFO* tool = ToolOrNull(nIndex)) {
        tool->nEffect = nEffect;
        tool->nGranularity = nGranularity;
        tool->nMask |= kMaskEffect;
    } else {
        m_nDefEffect = nEffect;
        m_nDefGranularity = nGranularity;
    }
}

UINT CODTooltip::GetToolEffect(int nIndex, UINT* pGranularity) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    const bool own = tool != nullptr && (tool->nMask & kMaskEffect);
    if (pGranularity != nullptr)
        *pGranularity = own ? tool->nGranularity : m_nDefGranularity;
    return own ? tool->nEffect : m_nDefEffect;
}

void CODTooltip::SetToolColors(COLORREF crBegin, COLORREF crMid, COLORREF crEnd, int nIndex)
{
    if (ODTOOLINFO* tool = ToolOrNull(nIndex)) {
        tool->crBegin = crBegin;
        tool->crMid = crMid;
        tool->crEnd = crEnd;
        tool->nMask |= kMaskColors;
    } else {
        SetColor(kColorBkBegin, crBegin);
        SetColor(kColorBkMid, crMid);
        SetColor(kColorBkEnd, crEnd);
    }
}

void CODTooltip::GetToolColors(int nIndex, COLORREF* pBegin, COLORREF* pMid, COLORREF* pEnd) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    const bool own = tool != nullptr && (tool->nMask & kMaskColors);
    if (pBegin != nullptr)
        *pBegin = own ? tool->crBegin : m_crColors[kColorBkBegin];
    if (pMid != nullptr)
        *pMid = own ? tool->crMid : m_crColors[kColorBkMid];
    if (pEnd != nullptr)
        *pEnd = own ? tool->crEnd : m_crColors[kColorBkEnd];
}

void CODTooltip::SetToolDirection(UINT nDirection, int nIndex)
{
    if (nDirection > 3)
        return;
    if (ODTOOLINFO* tool = ToolOrNull(nIndex)) {
        tool->nDirection = nDirection;
        tool->nMask |= kMaskDirection;
    } else {
        m_nDefDirection = nDirection;
    }
}

UINT CODTooltip::GetToolDirection(int nIndex) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    return tool != nullptr && (tool->nMask & kMaskDirection) ? tool->nDirection : m_nDefDirection;
}

void CODTooltip::SetToolBehaviour(UINT nBehaviour, int nIndex)
{
    if (ODTOOLINFO* tool = ToolOrNull(nIndex)) {
        tool->nBehaviour = nBehaviour;
        tool->nMask |= kMaskBehaviour;
    } else {
        m_nDefBehaviour = nBehaviour;
    }
}

UINT CODTooltip::GetToolBehaviour(int nIndex) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    return tool != nullptr && (tool->nMask & kMaskBehaviour) ? tool->nBehaviour : m_nDefBehaviour;
}

void CODTooltip::ModifyToolMask(UINT nAdd, UINT nRemove, int nIndex)
{
    if (ODTOOLINFO* tool = ToolOrNull(nIndex))
        tool->nMask = (tool->nMask & ~nRemove) | nAdd;
}

UINT CODTooltip::GetToolMask(int nIndex) const
{
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    return tool != nullptr ? tool->nMask : 0;
}

// --- appearance ---------------------------------------------------------

void CODTooltip::SetColor(int nIndex, COLORREF color)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return;
    m_crColors[nIndex] = color;
    m_bColorSet[nIndex] = TRUE;
}

COLORREF CODTooltip::GetColor(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kColorCount)
        nIndex = kColorText;
    return m_crColors[nIndex];
}

void CODTooltip::SetDefaultColors(BOOL bFixed)
{
    std::copy(std::begin(kBasicColors), std::end(kBasicColors), m_crColors);
    for (int i = 0; i < 9; ++i) {
        m_crColors[kColorText + i] = s_crTheme[i];
        m_bColorSet[kColorText + i] = bFixed;
    }
}

void CODTooltip::SetSize(int nIndex, int nValue)
{
    if (nIndex >= 0 && nIndex < kSizeCount)
        m_nSizes[nIndex] = nValue;
}

int CODTooltip::GetSize(int nIndex) const
{
    return nIndex >= 0 && nIndex < kSizeCount ? m_nSizes[nIndex] : 0;
}

void CODTooltip::SetDefaultSizes(BOOL bBalloon)
{
    static constexpr int kBalloon[kSizeCount] = {16, 16, 12, 12, 4, 4, 12, 16, 16, 1, 1};
    static constexpr int kPlain[kSizeCount] = {0, 0, 3, 1, 0, 0, 0, 0, 0, 1, 1};
    std::copy_n(bBalloon ? kBalloon : kPlain, kSizeCount, m_nSizes);
}

void CODTooltip::SetFont(CFont* pFont)
{
    LOGFONT lf;
    if (pFont != nullptr && ::GetObject(pFont->GetSafeHandle(), sizeof(lf), &lf) != 0)
        m_logFont = lf;
}

void CODTooltip::SetFont(const LOGFONT* pLogFont)
{
    if (pLogFont != nullptr)
        m_logFont = *pLogFont;
}

void CODTooltip::SetFont(LPCTSTR lpszFace, int nPoints, BYTE bUnderline, BOOL bBold, BYTE bStrikeOut,
                         BYTE bItalic)
{
    LOGFONT lf = m_logFont;
    kel::WindowDC screen(GetSafeHwnd());
    lf.lfHeight = -::MulDiv(nPoints, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = bStrikeOut;
    lf.lfItalic = bItalic;
    if (lpszFace != nullptr) {
        std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    m_logFont = lf;
}

void CODTooltip::SetDefaultFont()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_logFont = metrics.lfStatusFont;
}

void CODTooltip::GetFont(CFont* pFont) const
{
    if (pFont != nullptr)
        pFont->CreateFontIndirect(&m_logFont);
}

void CODTooltip::GetFont(LOGFONT* pLogFont) const
{
    if (pLogFont != nullptr)
        *pLogFont = m_logFont;
}

void CODTooltip::SetDelayTime(DWORD dwWhich, UINT nMilliseconds)
{
    if (dwWhich == 3)
        m_nInitialDelay = nMilliseconds;
    else if (dwWhich == 2)
        m_nAutoPopDelay = nMilliseconds;
}

UINT CODTooltip::GetDelayTime(DWORD dwWhich) const
{
    if (dwWhich == 3)
        return m_nInitialDelay;
    if (dwWhich == 2)
        return m_nAutoPopDelay;
    return 0;
}

void CODTooltip::SetNotify(BOOL bNotify)
{
    m_hNotify = bNotify && m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr;
}

BOOL CODTooltip::SetImageList(UINT nBitmapId, int cx, int cy, int nCount, COLORREF crMask)
{
    kel::BitmapHandle bitmap(static_cast<HBITMAP>(
        ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nBitmapId), IMAGE_BITMAP, 0, 0, 0)));
    return SetImageList(bitmap.Get(), cx, cy, nCount, crMask);
}

BOOL CODTooltip::SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask)
{
    if (m_hImageList != nullptr)
        ::ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    m_szImageList = SIZE{0, 0};
    if (hBitmap == nullptr || cx <= 0 || cy <= 0)
        return FALSE;
    m_hImageList = ::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, std::max(nCount, 0), 1);
    if (m_hImageList == nullptr)
        return FALSE;
    ::ImageList_AddMasked(m_hImageList, hBitmap, crMask);
    m_szImageList = SIZE{cx, cy};
    return TRUE;
}

HIMAGELIST CODTooltip::GetImageList(SIZE* pSize) const
{
    if (pSize != nullptr)
        *pSize = m_szImageList;
    return m_hImageList;
}

BOOL CODTooltip::AddImage(CString strName, UINT nResourceId, BYTE nKind, COLORREF crMask)
{
    if (strName.IsEmpty() || nResourceId == 0 || nKind >= 3)
        return FALSE;
    ODTIPIMAGE image;
    image.strName = strName;
    image.nResourceId = nResourceId;
    image.nKind = nKind;
    image.crMask = crMask;
    m_images.push_back(image);
    return TRUE;
}

int CODTooltip::FindImage(const CString& strName) const
{
    for (std::size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].strName.CompareNoCase(strName) == 0)
            return static_cast<int>(i);
    return -1;
}

int CODTooltip::FindImage(UINT nResourceId) const
{
    for (std::size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].nResourceId == nResourceId)
            return static_cast<int>(i);
    return -1;
}

const ODTIPIMAGE* CODTooltip::GetImage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_images.size()))
        return nullptr;
    return &m_images[static_cast<std::size_t>(nIndex)];
}

void CODTooltip::RemoveImage(int nIndex)
{
    if (nIndex >= 0 && nIndex < static_cast<int>(m_images.size()))
        m_images.erase(m_images.begin() + nIndex);
}

void CODTooltip::LoadTheme()
{
    for (int i = 0; i < 9; ++i)
        s_crTheme[i] = ODGetColor(kSection, kThemeKeys[i], s_crTheme[i]);
}

LRESULT CODTooltip::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        for (int i = 0; i < 9; ++i)
            if (!m_bColorSet[kColorText + i])
                m_crColors[kColorText + i] = s_crTheme[i];
        Invalidate();
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// --- mouse, timers and showing ----------------------------------------

BOOL CODTooltip::PreTranslateMessage(MSG* pMsg)
{
    RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CODTooltip::IsCursorOverTip() const
{
    POINT cursor;
    return ::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == GetSafeHwnd();
}

void CODTooltip::RelayEvent(MSG* pMsg)
{
    if (pMsg == nullptr || GetSafeHwnd() == nullptr)
        return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE: {
        if (SamePoint(pMsg->pt, m_ptLast))
            return;
        if (m_nPendingTool == kHelpTip || m_nShownTool == kHelpTip)
            return;
        if ((m_nDefStyles & kStyleShowInactive) == 0 && ::GetActiveWindow() == nullptr)
            return;
        m_ptLast = pMsg->pt;
        if (m_pOwner == nullptr)
            return;
        POINT client = m_ptLast;
        m_pOwner->ScreenToClient(&client);
        const int tool = ToolFromPoint(&client);
        const BOOL visible = IsWindowVisible();
        if (tool < 0) {
            if (visible && IsCursorOverTip() && (m_current.nBehaviour & kBehaviourStayOverTip))
                return;
            HideTooltip();
            m_nPendingTool = -1;
            m_nShownTool = -1;
            return;
        }
        if (tool == m_nShownTool) {
            if (visible && (m_current.nBehaviour & kBehaviourStayOverTip))
                return;
            if ((m_current.nBehaviour & kBehaviourRepeat) == 0) {
                HideTooltip(); // the shown tool stays: no tip until the mouse leaves it
                return;
            }
            StartTool(tool, TRUE);
            return;
        }
        StartTool(tool, !visible);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideTooltip();
        return;
    default:
        return;
    }
}

void CODTooltip::StartTool(int nIndex, BOOL bDelay)
{
    m_nShownTool = -1;
    HideTooltip();
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    if (tool == nullptr)
        return;
    m_current = *tool;
    m_nPendingTool = nIndex;
    if (bDelay)
        SetTimer(kShowTimer, m_nInitialDelay, nullptr);
    else
        OnShowTimer();
}

void CODTooltip::HideTooltip()
{
    if (m_nShownTool == kHelpTip)
        m_nShownTool = -1;
    if (GetSafeHwnd() == nullptr)
        return;
    KillTimer(kShowTimer);
    KillTimer(kPopTimer);
    ShowWindow(SW_HIDE);
}

void CODTooltip::ShowHelpTooltip(POINT* pPoint, CString strText, HICON hIcon)
{
    if (pPoint == nullptr || m_pOwner == nullptr || GetSafeHwnd() == nullptr)
        return;
    HideTooltip();
    m_current = ODTOOLINFO();
    m_current.strText = strText;
    m_current.hIcon = hIcon;
    POINT screen = *pPoint;
    m_pOwner->ClientToScreen(&screen);
    m_ptLast = screen;
    m_nPendingTool = kHelpTip;
    OnShowTimer();
}

void CODTooltip::ShowHelpTooltip(POINT* pPoint, UINT nIDText, HICON hIcon)
{
    ShowHelpTooltip(pPoint, LoadText(nIDText), hIcon);
}

void CODTooltip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer) {
        OnShowTimer();
    } else if (nIDEvent == kPopTimer) {
        if (!(IsWindowVisible() && IsCursorOverTip() && (m_current.nBehaviour & kBehaviourNoPopOverTip)))
            HideTooltip();
    }
    CWnd::OnTimer(nIDEvent);
}

void CODTooltip::OnShowTimer()
{
    HideTooltip();
    POINT point = m_ptLast;
    if (m_nPendingTool != kHelpTip) {
        POINT cursor;
        if (!::GetCursorPos(&cursor) || m_pOwner == nullptr)
            return;
        POINT client = cursor;
        m_pOwner->ScreenToClient(&client);
        if (ToolFromPoint(&client) != m_nPendingTool)
            return;
        if (!SamePoint(cursor, m_ptLast) || !IsValidTool(m_nPendingTool))
            return;
        point = cursor;
    }
    const UINT direction = m_nPendingTool == kHelpTip ? m_nDefDirection : GetToolDirection(m_nPendingTool);
    if (direction >= 2)
        point.y += 20;
    Show(point);
    if (m_nAutoPopDelay != 0 && (m_current.nBehaviour & kBehaviourNoAutoPop) == 0)
        SetTimer(kPopTimer, m_nAutoPopDelay, nullptr);
}

void CODTooltip::FillCurrentDefaults()
{
    ODTOOLINFO& c = m_current;
    if ((c.nMask & kMaskStyles) == 0)
        c.nStyles = m_nDefStyles;
    if ((c.nMask & kMaskDirection) == 0)
        c.nDirection = m_nDefDirection;
    if ((c.nMask & kMaskEffect) == 0) {
        c.nEffect = m_nDefEffect;
        c.nGranularity = m_nDefGranularity;
    }
    if ((c.nMask & kMaskBehaviour) == 0)
        c.nBehaviour = m_nDefBehaviour;
    if ((c.nMask & kMaskColors) == 0) {
        c.crBegin = m_crColors[kColorBkBegin];
        c.crMid = m_crColors[kColorBkMid];
        c.crEnd = m_crColors[kColorBkEnd];
    }
}

void CODTooltip::Show(POINT screenPoint)
{
    if (!m_bActive)
        return;
    FillCurrentDefaults();
    if (m_hNotify != nullptr) {
        ODTOOLINFO copy = m_current;
        if (m_pOwner != nullptr && copy.hWnd != nullptr)
            ::MapWindowPoints(copy.hWnd, m_pOwner->GetSafeHwnd(), reinterpret_cast<POINT*>(&copy.rect), 2);
        POINT point = screenPoint;
        ODTIPNOTIFY notify = {};
        notify.hdr.hwndFrom = GetSafeHwnd();
        notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notify.hdr.code = kShowNotifyCode;
        notify.pPoint = &point;
        notify.pToolInfo = &copy;
        ::SendMessageA(m_hNotify, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
        copy.rect = m_current.rect;
        m_current = copy;
    }
    if (m_current.hIcon == nullptr && m_current.strText.IsEmpty())
        return;

    RECT window;
    GetWindowRect(&window);
    {
        kel::WindowDC screen(nullptr);
        kel::MemoryDC memory(screen.Get());
        ParseMarkup(&m_szText, CDC::FromHandle(memory.Get()), window, m_current.strText, TRUE);
    }
    m_szIcon = SIZE{0, 0};
    if (m_current.hIcon != nullptr) {
        ICONINFO info = {};
        if (::GetIconInfo(m_current.hIcon, &info)) {
            m_szIcon.cx = static_cast<LONG>(info.xHotspot) * 2;
            m_szIcon.cy = static_cast<LONG>(info.yHotspot) * 2;
            if (info.hbmMask)
                ::DeleteObject(info.hbmMask);
            if (info.hbmColor)
                ::DeleteObject(info.hbmColor);
        }
    }
    int contentWidth = m_szText.cx;
    if (m_szIcon.cx != 0)
        contentWidth += m_szIcon.cx + (m_szText.cx != 0 ? m_nSizes[kSizeMarginX] : 0);
    const int contentHeight = std::max(m_szText.cy, m_szIcon.cy);
    int width = contentWidth + 2 * m_nSizes[kSizeMarginX];
    int height = contentHeight + m_nSizes[kSizeTailHeight] + 2 * m_nSizes[kSizeMarginY];
    const bool shadow = (m_current.nStyles & kStyleShadow) != 0;
    if (shadow) {
        width += m_nSizes[kSizeShadowX];
        height += m_nSizes[kSizeShadowY];
    }

    m_texture.Free();
    if (m_current.hBitmap == nullptr && m_current.nEffect >= kODTipFirstTexture &&
        m_current.nEffect <= kODTipLastTexture) {
        ODTipTextureColors colors;
        colors.begin = m_current.crBegin;
        colors.middle = m_current.crMid;
        colors.end = m_current.crEnd;
        colors.tint = m_current.crBegin;
        colors.percent = 5;
        ODBuildTipTexture(m_texture, width, height, m_current.nEffect, m_current.nGranularity, colors,
                          []() { return std::rand() & kODTipRandMax; });
    }

    kel::WindowDC screen(nullptr);
    ODTipPlaceInput in;
    in.x = screenPoint.x;
    in.y = screenPoint.y;
    in.width = width;
    in.height = height;
    in.tailOffset = m_nSizes[kSizeTailOffset];
    in.screenWidth = ::GetDeviceCaps(screen.Get(), HORZRES);
    in.screenHeight = ::GetDeviceCaps(screen.Get(), VERTRES);
    in.direction = m_current.nDirection;
    in.shadow = shadow;
    in.shadowX = m_nSizes[kSizeShadowX];
    in.shadowY = m_nSizes[kSizeShadowY];
    const ODTipPlacement place = ODPlaceTip(in);
    m_nDirection = place.direction;

    POINT local = {screenPoint.x - place.left, screenPoint.y - place.top};
    BuildShape(local, width, height);
    SetWindowPos(nullptr, place.left, place.top, width + 2, height + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
    Invalidate(FALSE);
}

void CODTooltip::BuildShape(POINT point, int width, int height)
{
    if (m_hTipRgn)
        ::DeleteObject(m_hTipRgn);
    if (m_hShadowRgn)
        ::DeleteObject(m_hShadowRgn);
    m_hShadowRgn = nullptr;
    const bool shadow = (m_current.nStyles & kStyleShadow) != 0;
    RECT tip = {0, 0, width, height};
    if (shadow) {
        tip.right -= m_nSizes[kSizeShadowX];
        tip.bottom -= m_nSizes[kSizeShadowY];
    }
    RECT body = tip;
    const bool above = m_nDirection < 2;
    if (above)
        body.bottom -= m_nSizes[kSizeTailHeight];
    else
        body.top += m_nSizes[kSizeTailHeight];
    if (m_current.nStyles & kStyleRounded)
        m_hTipRgn = ::CreateRoundRectRgn(body.left, body.top, body.right + 1, body.bottom + 1,
                                         m_nSizes[kSizeRoundX], m_nSizes[kSizeRoundY]);
    else
        m_hTipRgn = ::CreateRectRgn(body.left, body.top, body.right + 1, body.bottom + 1);
    if (m_current.nStyles & kStyleTail) {
        const int edge = above ? body.bottom : body.top;
        const int m = m_nSizes[kSizeTailOffset];
        const int w = m_nSizes[kSizeTailWidth];
        const bool left = m_nDirection == 0 || m_nDirection == 2;
        POINT triangle[3] = {point, {left ? body.right - m : body.left + m, edge},
                             {left ? body.right - m - w : body.left + m + w, edge}};
        kel::RegionHandle tail(::CreatePolygonRgn(triangle, 3, ALTERNATE));
        if (tail)
            ::CombineRgn(m_hTipRgn, m_hTipRgn, tail.Get(), RGN_OR);
    }
    HRGN window = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(window, m_hTipRgn, nullptr, RGN_COPY);
    if (shadow) {
        m_hShadowRgn = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(m_hShadowRgn, m_hTipRgn, nullptr, RGN_COPY);
        ::OffsetRgn(m_hShadowRgn, m_nSizes[kSizeShadowX], m_nSizes[kSizeShadowY]);
        ::CombineRgn(window, window, m_hShadowRgn, RGN_OR);
    }
    SetWindowRgn(window, FALSE); // the window owns it from here
}

// --- painting -----------------------------------------------------------

BOOL CODTooltip::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CODTooltip::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    HideTooltip();
}

void CODTooltip::OnDestroy()
{
    KillTimer(kShowTimer);
    KillTimer(kPopTimer);
    // The current record's pictures belong to their tool, or to the caller
    // of a help tip: they are not released here.
    m_current.hIcon = nullptr;
    m_current.hBitmap = nullptr;
    CWnd::OnDestroy();
}

void CODTooltip::OnPaint()
{
    CPaintDC dc(this);
    if (!(IsValidTool(m_nPendingTool) || m_nPendingTool == kHelpTip))
        return;
    m_nShownTool = m_nPendingTool;
    m_nPendingTool = -1;
    if (IsWindowVisible() && m_hTipRgn != nullptr) {
        RECT rect;
        GetClientRect(&rect);
        rect.right -= 1;
        rect.bottom -= 1;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width > 0 && height > 0) {
            kel::MemoryDC memory(dc.GetSafeHdc());
            kel::BitmapHandle bitmap(::CreateCompatibleBitmap(dc.GetSafeHdc(), width, height));
            if (memory && bitmap) {
                kel::SelectGuard select(memory.Get(), bitmap.Get());
                ::BitBlt(memory.Get(), 0, 0, width, height, dc.GetSafeHdc(), 0, 0, SRCCOPY);
                PaintTip(CDC::FromHandle(memory.Get()), rect);
                ::BitBlt(dc.GetSafeHdc(), 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
            }
        }
    }
    ::DeleteObject(m_hTipRgn);
    m_hTipRgn = nullptr;
    if (m_hShadowRgn)
        ::DeleteObject(m_hShadowRgn);
    m_hShadowRgn = nullptr;
}

void CODTooltip::FillGradient(CDC* pDC, int left, int top, int right, int bottom, COLORREF crFrom, COLORREF crTo,
                              BOOL bHorizontal)
{
    if (pDC == nullptr)
        return;
    const int start = bHorizontal ? left : top;
    const int extent = bHorizontal ? right - left : bottom - top;
    for (int i = 0; i < 64; ++i) {
        const int from = start + ((extent * i) >> 6);
        const int to = start + ((extent * (i + 1)) >> 6);
        if (from >= to)
            continue;
        const RECT band = bHorizontal ? RECT{from, top, to, bottom} : RECT{left, from, right, to};
        pDC->FillSolidRect(&band, BandColor(crFrom, crTo, i));
    }
}

void CODTooltip::DrawBackground(CDC* pDC, const RECT& r)
{
    const HDC dc = pDC->GetSafeHdc();
    if (m_current.hBitmap != nullptr) {
        BITMAP bm = {};
        ::GetObject(m_current.hBitmap, sizeof(bm), &bm);
        if (m_current.nEffect == 18) {
            kel::BrushHandle brush(::CreatePatternBrush(m_current.hBitmap));
            ::FillRect(dc, &r, brush.Get());
            return;
        }
        kel::MemoryDC source(dc);
        kel::SelectGuard select(source.Get(), m_current.hBitmap);
        if (m_current.nEffect == 16)
            ::BitBlt(dc, r.left, r.top, bm.bmWidth, bm.bmHeight, source.Get(), 0, 0, SRCCOPY);
        else
            ::StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source.Get(), 0, 0, bm.bmWidth,
                         bm.bmHeight, SRCCOPY);
        return;
    }
    const COLORREF begin = m_crColors[kColorBkBegin];
    const COLORREF mid = m_crColors[kColorBkMid];
    const COLORREF end = m_crColors[kColorBkEnd];
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    switch (m_current.nEffect) {
    case 1:
        FillGradient(pDC, r.left, r.top, r.right, r.bottom, begin, end, TRUE);
        break;
    case 2:
        FillGradient(pDC, r.left, r.top, r.right, r.bottom, begin, end, FALSE);
        break;
    case 3:
        FillGradient(pDC, r.left, r.top, midX, r.bottom, begin, end, TRUE);
        FillGradient(pDC, midX, r.top, r.right, r.bottom, end, begin, TRUE);
        break;
    case 4:
        FillGradient(pDC, r.left, r.top, r.right, midY, begin, end, FALSE);
        FillGradient(pDC, r.left, midY, r.right, r.bottom, end, begin, FALSE);
        break;
    case 5:
        FillGradient(pDC, r.left, r.top, midX, r.bottom, begin, mid, TRUE);
        FillGradient(pDC, midX, r.top, r.right, r.bottom, mid, end, TRUE);
        break;
    case 6:
        FillGradient(pDC, r.left, r.top, r.right, midY, begin, mid, FALSE);
        FillGradient(pDC, r.left, midY, r.right, r.bottom, mid, end, FALSE);
        break;
    default:
        if (!m_texture.IsEmpty())
            m_texture.Draw(dc, 0, 0);
        else
            pDC->FillSolidRect(&r, begin);
        break;
    }
}

void CODTooltip::PaintTip(CDC* pDC, const RECT& client)
{
    const HDC dc = pDC->GetSafeHdc();
    RECT rect = client;
    ::SetBkMode(dc, TRANSPARENT);
    if ((m_current.nStyles & kStyleShadow) && m_hShadowRgn != nullptr) {
        kel::BrushHandle brush(::CreateSolidBrush(m_crColors[kColorShadow]));
        const int rop = ::SetROP2(dc, R2_MASKPEN);
        ::FillRgn(dc, m_hShadowRgn, brush.Get());
        ::SetROP2(dc, rop);
        rect.right -= m_nSizes[kSizeShadowX];
        rect.bottom -= m_nSizes[kSizeShadowY];
    }
    ::SelectClipRgn(dc, m_hTipRgn);
    DrawBackground(pDC, rect);
    ::SelectClipRgn(dc, nullptr);
    {
        kel::BrushHandle border(::CreateSolidBrush(m_crColors[kColorBorder]));
        ::FrameRgn(dc, m_hTipRgn, border.Get(), m_nSizes[kSizeBorderX], m_nSizes[kSizeBorderY]);
    }
    ::InflateRect(&rect, -m_nSizes[kSizeMarginX], -m_nSizes[kSizeMarginY]);
    if (m_nDirection >= 2)
        rect.top += m_nSizes[kSizeTailHeight];
    else
        rect.bottom -= m_nSizes[kSizeTailHeight];

    RECT text = rect;
    if (m_current.hIcon != nullptr && m_szIcon.cx != 0) {
        int y = rect.top;
        if (m_current.nStyles & kStyleIconVCenter)
            y = rect.top + (rect.bottom - rect.top - m_szIcon.cy) / 2;
        else if (m_current.nStyles & kStyleIconBottom)
            y = rect.bottom - m_szIcon.cy;
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_current.hIcon), 0, rect.left, y,
                     m_szIcon.cx, m_szIcon.cy, DST_ICON | DSS_NORMAL);
        text.left = rect.left + m_szIcon.cx + m_nSizes[kSizeMarginX];
    }
    if (m_current.nStyles & kStyleTextBottom)
        text.top = text.bottom - m_szText.cy;
    else if (m_current.nStyles & kStyleTextVCenter)
        text.top = text.top + (text.bottom - text.top - m_szText.cy) / 2;
    SIZE size;
    ParseMarkup(&size, pDC, text, m_current.strText, FALSE);
}

void CODTooltip::ParseMarkup(SIZE* pSize, CDC* pDC, RECT rect, const CString& strText, BOOL bMeasure)
{
    if (pSize == nullptr || pDC == nullptr)
        return;
    ODTipDcSurface surface(pDC->GetSafeHdc(), *this, m_logFont);
    const ODTipFontBase font = surface.Metrics();
    const char* text = strText;
    const ODTipSize size = ODLayoutTipMarkup(text, static_cast<std::size_t>(strText.GetLength()), rect.left,
                                             rect.top, rect.right, bMeasure != FALSE, font, m_lines, surface);
    pSize->cx = size.cx;
    pSize->cy = size.cy;
}
