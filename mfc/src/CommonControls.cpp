/*
 * Wraps image lists and tooltip windows of the common controls library. A CImageList registers
 * itself in a handle map when it attaches a handle and leaves the map on Detach, so FromHandle can
 * lead back from a handle to its object. The tooltip methods describe a tool through ToolInfo, and
 * adding a tool and changing its text must build the same identity for it.
 */
#include <afxcmn.h>

#include "HandleMap.h"

namespace {
using ImageListMap = kelmfc::HandleMap<CImageList, HIMAGELIST, &CImageList::m_hImageList>;
}

IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) { return ImageListMap::FromHandle(hImageList); }

void CImageList::DeleteTempMap() { ImageListMap::DeleteTemp(); }

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // One object holds at most one handle. The null test also turns a failed creation in the
    // Create methods into FALSE.
    if (hImageList == nullptr || m_hImageList != nullptr) return FALSE;
    if (!ImageListMap::SetPermanent(hImageList, this)) return FALSE;
    // The handle is stored only after the map has accepted it, so a refused Attach leaves the
    // object empty.
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h != nullptr) ImageListMap::RemovePermanent(h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    // Detaching first takes the handle out of the map before it is destroyed, so the map does not
    // keep an entry for a dead handle. An empty object gives FALSE.
    HIMAGELIST h = Detach();
    return h != nullptr && ImageList_Destroy(h);
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr,
                         pbmMask != nullptr ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList,
                               pbmImage != nullptr ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr, crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, kelmfc::SafeHwnd(pParentWnd), nullptr);
}

namespace {

// An nIDTool of 0 makes the whole window the tool: its handle becomes the ID, its parent the
// owner, and the tooltip subclasses it to see the mouse. Any other value names a tool inside pWnd.
TTTOOLINFOA ToolInfo(CWnd* pWnd, UINT_PTR nIDTool, LPCTSTR lpszText)
{
    TTTOOLINFOA ti{};
    // The V2 size leaves out the last reserved member, which older versions of the common controls
    // do not accept.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = nIDTool == 0 ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
    ti.uId = nIDTool == 0 ? reinterpret_cast<UINT_PTR>(pWnd->m_hWnd) : nIDTool;
    if (nIDTool == 0) ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // A window without a parent becomes its own owner.
    if (ti.hwnd == nullptr) ti.hwnd = pWnd->m_hWnd;
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return ti;
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr) return FALSE;
    // Without a text the tooltip asks the owner window for it each time it is about to show.
    TTTOOLINFOA ti = ToolInfo(pWnd, nIDTool, lpszText != nullptr ? lpszText : LPSTR_TEXTCALLBACKA);
    if (lpRectTool != nullptr) ti.rect = *lpRectTool;
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr) return;
    // The tooltip finds the tool by owner and ID, so pWnd and nIDTool must be the ones given to
    // AddTool.
    TTTOOLINFOA ti = ToolInfo(pWnd, nIDTool, lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}
