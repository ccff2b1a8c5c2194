// The rich tooltip's tools: adding, finding and removing them, their text,
// and the styles, effect, colours, direction and behaviour each may set for
// itself (or the defaults for all).
#include "odctrls/controls/win32/ODTooltip.h"

#include <commctrl.h>

#include "odctrls/paint/win32/ODResourceNames.h"

namespace {

// A rectangle without width or height counts as empty, and so does an inverted one: left 5 and
// right 5 gives true. ToolFromPoint takes such a rectangle to mean the tool's whole window.
bool IsRectEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

// The pointer leads into m_Tools, so adding or removing a tool can leave it dangling: use it at
// once and do not keep it. The style, effect, colour, direction and behaviour methods read null as
// a request for the defaults.
ODTOOLINFO* CODTooltip::ToolOrNull(int nIndex)
{
    return IsValidTool(nIndex) ? &m_Tools[static_cast<std::size_t>(nIndex)] : nullptr;
}

const ODTOOLINFO* CODTooltip::ToolOrNull(int nIndex) const
{
    return IsValidTool(nIndex) ? &m_Tools[static_cast<std::size_t>(nIndex)] : nullptr;
}

// ID 0 stands for no text and gives an empty string without a resource lookup.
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
    // Loaded without LR_SHARED, so the icon is the tool's own and DestroyToolHandles can destroy
    // it. ID 0 leaves the handle null.
    if (nIDIcon != 0)
        icon = static_cast<HICON>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nIDIcon), IMAGE_ICON, cx, cy, 0));
    HBITMAP bitmap = nullptr;
    // A size of 0 by 0 without LR_DEFAULTSIZE loads the bitmap at its own size.
    if (nIDBitmap != 0)
        bitmap = static_cast<HBITMAP>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nIDBitmap), IMAGE_BITMAP, 0, 0, 0));
    return AddToolEx(pWnd, strText, icon, lpRect, nIDTool, bitmap);
}

BOOL CODTooltip::AddTool(CWnd* pWnd, UINT nIDText, UINT nIDIcon, int cx, int cy, LPCRECT lpRect, UINT nIDTool,
                         UINT nIDBitmap)
{
    return AddTool(pWnd, LoadText(nIDText), nIDIcon, cx, cy, lpRect, nIDTool, nIDBitmap);
}

// The tooltip takes over both handles: replacing or removing the tool destroys them. The caller
// must not destroy them afterwards or give the same handle to two tools.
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

// Tools are matched by window handle alone. The first record with the same handle is overwritten
// in place, even if its rectangle or ID differs, and keeps its index; otherwise the tool goes to
// the end.
BOOL CODTooltip::AddTool(const ODTOOLINFO& ti)
{
    for (ODTOOLINFO& tool : m_Tools) {
        if (tool.hWnd == ti.hWnd) {
            // The replaced record's pictures are not reachable any more.
            ODTOOLINFO replaced = tool;
            // A picture that the new record uses again must survive. Adding a tool again with the
            // same icon and new text nulls the icon in the copy, so only the old bitmap can be
            // destroyed below.
            if (replaced.hIcon == ti.hIcon)
                replaced.hIcon = nullptr;
            if (replaced.hBitmap == ti.hBitmap)
                replaced.hBitmap = nullptr;
            // This has to come before the handles are destroyed, because it compares them with
            // m_Current and DestroyToolHandles nulls them.
            ForgetCurrentPictures(replaced);
            DestroyToolHandles(replaced);
            tool = ti;
            return TRUE;
        }
    }
    m_Tools.push_back(ti);
    return TRUE;
}

// The first call creates the tip window and its tool. Once the window exists, a call only changes
// the text of the first tool with ID 0, and nMaxTipWidth is not applied.
BOOL CODTooltip::SetOwnerTip(CWnd* pOwner, LPCTSTR lpszText, int nMaxTipWidth)
{
    if (GetSafeHwnd() != nullptr) {
        UpdateTipText(lpszText, pOwner, 0);
        return TRUE;
    }
    if (!Create(pOwner, FALSE))
        return FALSE;
    AddTool(pOwner, lpszText);
    Activate(TRUE);
    if (nMaxTipWidth > 0)
        SendMessage(TTM_SETMAXTIPWIDTH, 0, nMaxTipWidth);
    return TRUE;
}

// The tool is found by ID alone, the first match winning; an unknown ID changes nothing.
void CODTooltip::UpdateTipText(LPCTSTR lpszText, CWnd*, UINT nIDTool)
{
    const int index = FindToolById(nIDTool);
    if (index >= 0)
        m_Tools[static_cast<std::size_t>(index)].strText = lpszText;
}

void CODTooltip::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT nIDTool)
{
    UpdateTipText(LoadText(nIDText), pWnd, nIDTool);
}

// Both handles are nulled afterwards, so a second call on the same record does nothing.
void CODTooltip::DestroyToolHandles(ODTOOLINFO& ti)
{
    if (ti.hIcon != nullptr)
        ::DestroyIcon(ti.hIcon);
    if (ti.hBitmap != nullptr)
        ::DeleteObject(ti.hBitmap);
    ti.hIcon = nullptr;
    ti.hBitmap = nullptr;
}

// Keeps m_Current from holding a handle that is about to be destroyed. It must run while the tool
// still has its handles.
void CODTooltip::ForgetCurrentPictures(const ODTOOLINFO& tool)
{
    if (tool.hIcon != nullptr && m_Current.hIcon == tool.hIcon)
        m_Current.hIcon = nullptr;
    if (tool.hBitmap != nullptr && m_Current.hBitmap == tool.hBitmap)
        m_Current.hBitmap = nullptr;
}

void CODTooltip::RemoveTool(int nIndex)
{
    if (!IsValidTool(nIndex))
        return;
    // The reference is good only until the erase below, so the pictures are dealt with first.
    ODTOOLINFO& tool = m_Tools[static_cast<std::size_t>(nIndex)];
    ForgetCurrentPictures(tool);
    DestroyToolHandles(tool);
    m_Tools.erase(m_Tools.begin() + nIndex);
    if (m_nPendingTool == nIndex || m_nShownTool == nIndex)
        HideTooltip();
    // The erase moved every later tool down one place, so the stored indexes follow. With tool 2
    // removed, a pending 4 becomes 3, a pending 2 becomes -1 and a pending 1 stays.
    if (m_nPendingTool >= nIndex)
        m_nPendingTool = m_nPendingTool == nIndex ? -1 : m_nPendingTool - 1;
    if (m_nShownTool >= nIndex)
        m_nShownTool = m_nShownTool == nIndex ? -1 : m_nShownTool - 1;
}

// Going through RemoveTool releases each tool's pictures and keeps the stored indexes right.
// Taking the last tool first means no records have to move.
void CODTooltip::RemoveAllTools()
{
    while (!m_Tools.empty())
        RemoveTool(GetToolCount() - 1);
}

// The copy carries the same picture handles as the tool, so they stop being valid when the tool is
// removed or replaced.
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

// A null window is searched for as a null handle, so it finds a tool that was added without a
// window. The result is -1 if nothing matches.
int CODTooltip::FindToolByWindow(CWnd* pWnd) const
{
    const HWND wnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    for (std::size_t i = 0; i < m_Tools.size(); ++i)
        if (m_Tools[i].hWnd == wnd)
            return static_cast<int>(i);
    return -1;
}

int CODTooltip::FindToolById(UINT nIDTool) const
{
    for (std::size_t i = 0; i < m_Tools.size(); ++i)
        if (m_Tools[i].nIDTool == nIDTool)
            return static_cast<int>(i);
    return -1;
}

// The point is in the owner's client coordinates. It is turned into a window first, then into the
// first tool of that window whose rectangle holds the point; -1 means no tool.
int CODTooltip::ToolFromPoint(POINT* pPoint) const
{
    if (pPoint == nullptr || m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return -1;
    const HWND owner = m_pOwner->GetSafeHwnd();
    POINT screen = *pPoint;
    ::ClientToScreen(owner, &screen);
    HWND candidate = ::WindowFromPoint(screen);
    // WindowFromPoint passes over disabled windows, so a point on a disabled child yields the
    // owner. The second search can find that child, but skips disabled ones unless the default
    // styles include kStyleDisabledChildren.
    if (candidate == owner) {
        UINT flags = CWP_SKIPINVISIBLE;
        if ((m_nDefStyles & kStyleDisabledChildren) == 0)
            flags |= CWP_SKIPDISABLED;
        const HWND child = ::ChildWindowFromPointEx(owner, *pPoint, flags);
        if (child != nullptr)
            candidate = child;
    }
    for (std::size_t i = 0; i < m_Tools.size(); ++i) {
        const ODTOOLINFO& tool = m_Tools[i];
        if (tool.hWnd != candidate)
            continue;
        if (IsRectEmptyRect(tool.rect))
            return static_cast<int>(i);
        // Tool rectangles are relative to their own window, not to the owner. PtInRect leaves out
        // the right and bottom edges: 0,0,10,10 holds 9,9 but not 10,10.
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

// Starts from the styles in effect, so a tool that used the defaults gets its own copy and stops
// following them. From 0x5, removing 0x1 and adding 0x8 gives 0xC. A bit in both arguments ends up
// set.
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

// One mask bit covers effect and granularity, so both come from the tool or both from the
// defaults. pGranularity may be null.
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

// The three colours switch together on one mask bit. Null pointers are skipped.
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
    // Directions run from 0 to 3. Anything else is ignored and leaves both value and mask as they
    // were.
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

// Clearing a bit sends the matching getter back to the default but keeps the stored value, so
// setting the bit again brings it back. There is no default mask, so an invalid index does
// nothing.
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
