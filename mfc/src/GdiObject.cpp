/*
 * Ties GDI handles to the objects that own them. The loading and creating methods here pass their
 * handle to Attach, which records the owner in the shared map and counts the handle. Detach undoes
 * both, and DeleteObject builds on it to free the handle as well.
 */
#include <afxwin.h>

#include "HandleMap.h"
#include "base/win32/GdiCount.h"

namespace {
using GdiMap = kelmfc::HandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;
}

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiMap::FromHandle(hObject); }

void CGdiObject::DeleteTempMap() { GdiMap::DeleteTemp(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A failed GDI create call passes null and so becomes FALSE here.
    if (hObject == nullptr) return FALSE;
    if (m_hObject != nullptr) DeleteObject();
    if (!GdiMap::SetPermanent(hObject, this)) return FALSE;
    m_hObject = hObject;
    m_bCounted = true;
    kel::NoteGdiAcquired();
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h != nullptr) GdiMap::RemovePermanent(h, this);
    m_hObject = nullptr;
    // m_bCounted keeps the count balanced: a handle that was not counted by Attach is not reported
    // as released.
    if (m_bCounted) kel::NoteGdiReleased();
    m_bCounted = false;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    // The map entry goes first, because GDI can reuse a freed handle value for a new object.
    HGDIOBJ h = Detach();
    return h != nullptr && ::DeleteObject(h);
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap != nullptr && Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Tries the resource module first, then the program itself if that is a different module.
    HBITMAP h = ::LoadBitmap(AfxGetResourceHandle(), lpszResourceName);
    if (h == nullptr && AfxGetResourceHandle() != AfxGetInstanceHandle())
        h = ::LoadBitmap(AfxGetInstanceHandle(), lpszResourceName);
    return Attach(h);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC != nullptr && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size{};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}
